/*
 * Runs a command bound to a presenter's method and checks two things: that the command keeps the
 * presenter alive, and that the method receives the document given at creation, even a null one.
 * Calls are collected in the presenter's list, and its destructor reports through an external
 * counter.
 */
#include "store/TPdfDocument.h"
#include "store/widgets/TDocumentMethodUserCommand.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

class TPresenter : public TPureObject
{
    PURE_CLASS(TPresenter, TPureObject)
public:
    explicit TPresenter(int* destroyed) : FDestroyed(destroyed) {}
    ~TPresenter() override { ++*FDestroyed; }
    void Export(YGeneralDocument* document) { Exported.append(document); }
    QList<YGeneralDocument*> Exported;

private:
    int* FDestroyed;
};

} // namespace

TEST(TDocumentMethodUserCommand, ForDocumentCallsTheDocumentMethodWithItsDocument)
{
    int destroyed = 0;
    PureRef<TPresenter> presenter = PureNew<TPresenter>(&destroyed);
    TPresenter* raw = presenter.get();
    const PureRef<YGeneralDocument> document = PureNew<TPdfDocument>();
    const PureRef<YUserCommand> command = TDocumentMethodUserCommand::CreateForDocument(
        document, TUserDocumentMethod(raw, &TPresenter::Export), PureRef<YPureObject>(presenter),
        QStringLiteral("Exportovat"), QString(), QString(), true, false);
    // Gives up the test's own reference; from here raw is valid only because command still holds
    // the presenter.
    presenter.Reset();
    EXPECT_EQ(destroyed, 0) << "the command keeps the presenter";
    command->Execute();
    const PureRef<YUserCommand> withoutDocument = TDocumentMethodUserCommand::CreateForDocument(
        nullptr, TUserDocumentMethod(raw, &TPresenter::Export), nullptr, QStringLiteral("Exportovat"), QString(),
        QString(), true, false);
    // This command was given no owner for the presenter, so it depends on the first command being
    // alive. Its null document is still passed on and appended as the second entry.
    withoutDocument->Execute();
    EXPECT_EQ(raw->Exported, (QList<YGeneralDocument*>{document.get(), nullptr}));
}
