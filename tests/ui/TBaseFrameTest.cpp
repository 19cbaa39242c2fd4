/*
 * Checks how frames pass commands upwards, lock redrawing and live with or without a parent. A
 * command given to a nested frame climbs through the outer frame to the form, which notes it, and
 * runs later from a posted event; a frame without such a parent leaves it to the executor.
 * TRoutingForm and TPaintCountingFrame record what arrives and then call the base class, so the
 * normal behaviour still takes place.
 */
#include "UserCommandFixtures.h"

#include "ui/theme/TAppVisage.h"
#include "ui/windows/TBaseForm.h"
#include "ui/windows/TBaseFrame.h"

#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Notes the commands that reach it before handing them on as a form does.
class TRoutingForm : public TBaseForm
{
    PURE_CLASS(TRoutingForm, TBaseForm)
public:
    using TBaseForm::TBaseForm;

    void ExecuteCommand(QObject* sender, YUserCommand* command) override
    {
        Received.append(command->GetCaption());
        TBaseForm::ExecuteCommand(sender, command);
    }

    QStringList Received;
};

class TPaintCountingFrame : public TBaseFrame
{
    PURE_CLASS(TPaintCountingFrame, TBaseFrame)
public:
    using TBaseFrame::TBaseFrame;
    // Only growth is compared, because the number of paints caused by showing a window is not
    // fixed.
    int Paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++Paints;
        TBaseFrame::paintEvent(event);
    }
};

} // namespace

TEST(TBaseFrame, CommandOfANestedFrameReachesTheFormAndRunsAfterTheClick)
{
    const PureRef<TRoutingForm> form = PureNew<TRoutingForm>(ReferenceCountedOwner());
    // The temporary reference ends here, but the frame lives on as a child of the form, so the raw
    // pointer stays usable.
    TBaseFrame* outer = PureNew<TBaseFrame>(form.get()).get();
    TBaseFrame* inner = PureNew<TBaseFrame>(outer).get();
    QStringList journal;
    // The command's temporary reference ends with this statement while its run comes later, so
    // whatever queues the command must keep it alive.
    inner->ExecuteCommand(inner, PureNew<TJournalCommand>(QStringLiteral("Odeslat"), &journal).get());
    EXPECT_EQ(form->Received, QStringList{QStringLiteral("Odeslat")});
    EXPECT_TRUE(journal.isEmpty()) << "not during the click";
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(journal, QStringList{QStringLiteral("Odeslat")});

    const PureRef<TBaseFrame> loose = PureNew<TBaseFrame>(ReferenceCountedOwner());
    loose->ExecuteCommand(loose.get(), PureNew<TJournalCommand>(QStringLiteral("Volný"), &journal).get());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(journal.last(), QStringLiteral("Volný")) << "without a base parent the executor runs it";
    // Still 1: the loose frame's command did not pass through the form.
    EXPECT_EQ(form->Received.size(), 1);
}

TEST(TBaseFrame, NestedRedrawLockRepaintsAtTheLastEnd)
{
    const PureRef<TBaseForm> form = PureNew<TBaseForm>(ReferenceCountedOwner());
    auto* frame = PureNew<TPaintCountingFrame>(form.get()).get();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Delivers what showing the window left queued, so that a later paint comes from the unlock.
    QCoreApplication::processEvents();

    // Locks are counted: 2 after these calls, 1 after the first EndUpdate, and 0 after the second,
    // which alone turns updates back on.
    frame->BeginUpdate();
    frame->BeginUpdate();
    EXPECT_FALSE(frame->updatesEnabled());
    frame->EndUpdate(false);
    EXPECT_FALSE(frame->updatesEnabled()) << "one lock is still held";
    const int paintsBefore = frame->Paints;
    frame->EndUpdate(false);
    EXPECT_TRUE(frame->updatesEnabled());
    // No events are processed since the unlock, so EndUpdate itself must have painted before
    // returning.
    EXPECT_GT(frame->Paints, paintsBefore) << "painted at once";

    form->hide();
    frame->BeginUpdate();
    frame->EndUpdate(true);
    EXPECT_TRUE(frame->updatesEnabled()) << "a lock taken while hidden ends too";

    const PureRef<TPaintCountingFrame> parentless = PureNew<TPaintCountingFrame>(ReferenceCountedOwner());
    parentless->BeginUpdate();
    EXPECT_TRUE(parentless->updatesEnabled()) << "a frame without a parent is not locked";
    parentless->EndUpdate(true);
}

TEST(TBaseFrame, OwnedFrameLivesWithItsParentAndCountedOneWithItsReferences)
{
    // A plain QWidget serves as parent, and GetParentForm returns it although it is not a
    // TBaseForm.
    auto* parent = new QWidget;
    QPointer<TBaseFrame> owned = PureNew<TBaseFrame>(parent).get();
    EXPECT_TRUE(owned) << "dropping the references leaves an owned frame alone";
    EXPECT_EQ(owned->GetParentForm(), parent);
    delete parent;
    EXPECT_FALSE(owned);

    PureRef<YBaseFrame> counted = PureNew<TBaseFrame>(ReferenceCountedOwner());
    // Watches without holding a reference, so the Reset below drops the last one.
    QPointer<TBaseFrame> watched = counted.get()->AsObject<TBaseFrame>();
    EXPECT_FALSE(watched->GetParentForm());
    EXPECT_EQ(watched->size(), QSize(596, 430));
    counted.Reset();
    EXPECT_FALSE(watched);
}
