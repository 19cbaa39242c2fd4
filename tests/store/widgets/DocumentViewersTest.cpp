/*
 * Looks up a viewer by the document's class name twice: first with nothing registered under that
 * name, which has to throw, then after a registration, which has to succeed. The two halves cannot
 * change places.
 */
#include "store/widgets/DocumentViewers.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

class TUnshownDocument : public TGeneralDocument
{
    PURE_CLASS(TUnshownDocument, TGeneralDocument)
public:
    using TGeneralDocument::TGeneralDocument;
};

} // namespace

TEST(DocumentViewers, TheViewerIsChosenByTheDocumentsStoredClassName)
{
    const PureRef<YGeneralDocument> document = PureNew<TUnshownDocument>(QStringLiteral("a.txt"), nullptr);
    QWidget owner;
    EXPECT_THROW(
        {
            try {
                CreateDocumentViewer(document.get(), &owner);
            } catch (const EPureError& error) {
                EXPECT_EQ(error.Message(), QStringLiteral("No viewer is registered for documents of class TUnshownDocument."));
                // Rethrown because EXPECT_THROW must still see the exception after its message has
                // been compared.
                throw;
            }
        },
        EPureError);

    YGeneralDocument* shown = nullptr;
    // The factory records the document it receives, so the test can tell that the same object was
    // passed on.
    RegisterDocumentViewer(QStringLiteral("TUnshownDocument"), [&shown](YGeneralDocument* viewed, QWidget* parent) {
        shown = viewed;
        return new QWidget(parent);
    });
    QWidget* viewer = CreateDocumentViewer(document.get(), &owner);
    EXPECT_EQ(shown, document.get());
    EXPECT_EQ(viewer->parent(), &owner);
}
