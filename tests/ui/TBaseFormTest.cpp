/*
 * Checks the base form and dialog classes: window state names, the after-show step, the look's
 * font, lifetime under an owner, and the close button. TProbeForm makes the after-show step and
 * the destructor countable, writing destruction into an int the test keeps, because the form
 * cannot be asked once it is gone. The after-show step arrives as a posted event, so tests that
 * want it must deliver posted events themselves after show(). The look and the exception recorder
 * are objects scoped to one test and stand before the form they serve.
 */
#include "tests/support/ExceptionRecorder.h"
#include "tests/support/gui/EventCounter.h"

#include "ui/theme/TAppVisage.h"
#include "ui/windows/TBaseDialog.h"
#include "ui/windows/TBaseForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

namespace {

class TProbeForm : public TBaseForm
{
    PURE_CLASS(TProbeForm, TBaseForm)
public:
    TProbeForm(QObject* owner, int* destroyed, bool afterShowRaises = false)
        : TBaseForm(owner)
        , FDestroyed(destroyed)
        , FAfterShowRaises(afterShowRaises)
    {
    }
    // The counter must outlive the form, so the tests declare it before the reference that may
    // destroy the form.
    ~TProbeForm() override { ++*FDestroyed; }

    int AfterShows = 0;

protected:
    void AfterShow() override
    {
        // Counted before the throw, so a step that raises still shows up as having run.
        ++AfterShows;
        if (FAfterShowRaises)
            throw EPureError(QStringLiteral("after-show step failed"));
    }

private:
    int* FDestroyed;
    const bool FAfterShowRaises;
};

// The application's look for one test.
class TVisageSet
{
public:
    // The look is application-wide state. Clearing it in the destructor keeps it from reaching the
    // next test, and declaring this object before the form lets the form go first.
    explicit TVisageSet(const PureRef<YAppVisage>& visage) { SetApplicationVisage(visage); }
    ~TVisageSet() { SetApplicationVisage(nullptr); }
};

// Delivers a close request as the window system does for the title bar's
// close button; true when the window accepts it.
bool UserCloses(QWidget* window)
{
    QCloseEvent request;
    // Marks the event as coming from outside the program. This flag is what separates the user's
    // close from a call to close(), whose event is not spontaneous.
    QSpontaneKeyEvent::setSpontaneous(&request);
    // Goes through notify() directly because QCoreApplication::sendEvent() resets the spontaneous
    // flag, which would turn this into a close by the program.
    QApplication::instance()->notify(window, &request);
    // A QCloseEvent starts out accepted, so false here means that a handler called ignore().
    return request.isAccepted();
}

// The family differs from the look's Tahoma, so a test can tell a replaced font from one left
// alone.
QFont DesignFont(int height)
{
    QFont font(QStringLiteral("Segoe UI"));
    TAppVisage::SetFontHeight(font, height);
    return font;
}

} // namespace

TEST(TBaseForm, WindowStateTexts)
{
    // Names are read without regard to case, while WindowStateToText writes one fixed spelling.
    const std::pair<const char*, TWindowState> cases[] = {
        {"Normal", wsNormal}, {"minimized", wsMinimized}, {"MAXIMIZED", wsMaximized}, {"maximized", wsMaximized}};
    for (const auto& [text, state] : cases)
        EXPECT_EQ(TextToWindowState(QString::fromLatin1(text)), state) << text;
    EXPECT_EQ(WindowStateToText(wsNormal), QStringLiteral("Normal"));
    EXPECT_EQ(WindowStateToText(wsMinimized), QStringLiteral("Minimized"));
    EXPECT_EQ(WindowStateToText(wsMaximized), QStringLiteral("Maximized"));
    try {
        // The beginning of a valid name is not enough: "Max" does not match "Maximized".
        TextToWindowState(QStringLiteral("Max"));
        FAIL() << "an unknown name raises";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot convert text \"Max\" to TWindowState."));
    }
}

TEST(TBaseForm, AfterShowStepRunsOnceAfterEveryShowing)
{
    int destroyed = 0;
    const PureRef<TProbeForm> form = PureNew<TProbeForm>(ReferenceCountedOwner(), &destroyed);
    form->show();
    EXPECT_EQ(form->AfterShows, 0) << "the step waits for the posted event";
    // The first call delivers the step. The second shows that nothing more was queued, so the
    // count stays at 1.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(form->AfterShows, 1);

    // The step belongs to each showing, not to the form's first one: hiding and showing again
    // brings the count to 2.
    form->hide();
    form->show();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(form->AfterShows, 2);
}

TEST(TBaseForm, AfterShowErrorGoesToTheCentralHandler)
{
    TExceptionRecorder recorder;
    int destroyed = 0;
    const PureRef<TProbeForm> form = PureNew<TProbeForm>(ReferenceCountedOwner(), &destroyed, true);
    form->show();
    // The step throws while the event is being delivered. The error must end in the recorder and
    // not come out of this call, or the test would stop here.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(recorder.Messages, QStringList{QStringLiteral("after-show step failed")});
}

TEST(TBaseForm, LooksFontReachesTheFormAndTheControlsDirectlyOnIt)
{
    // Set before the form is built, since the font is checked straight after construction, before
    // any show().
    TVisageSet visage(PureNew<TAppVisage>(false));
    int destroyed = 0;
    const PureRef<TProbeForm> form = PureNew<TProbeForm>(ReferenceCountedOwner(), &destroyed);
    EXPECT_EQ(form->font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(TAppVisage::FontHeight(form->font()), -11);

    auto* direct = new QLabel(QStringLiteral("Firma"), form.get());
    // The look's height replaces a design height of -12 by -11, and other heights follow that
    // ratio: -15 * 11 / 12 = -13.75, rounded to -14.
    direct->setFont(DesignFont(-15));
    auto* edit = new QLineEdit(form.get());
    edit->setFont(DesignFont(-12));
    auto* panel = new QWidget(form.get());
    // The label on this panel is a grandchild of the form, one level too deep for the font change.
    auto* nested = new QLabel(QStringLiteral("Podání"), panel);
    nested->setFont(DesignFont(-15));
    form->show();

    EXPECT_EQ(direct->font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(TAppVisage::FontHeight(direct->font()), -14) << "scaled by -11 / -12";
    EXPECT_EQ(edit->font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(nested->font().family(), QStringLiteral("Segoe UI")) << "nested controls keep their font";
}

TEST(TBaseForm, LifeFollowsTheOwner)
{
    int destroyed = 0;
    PureRef<YBaseForm> counted = PureNew<TProbeForm>(ReferenceCountedOwner(), &destroyed);
    EXPECT_FALSE(counted.get()->AsObject<TProbeForm>()->parentWidget());
    counted.Reset();
    EXPECT_EQ(destroyed, 1) << "the last reference destroys a reference-counted form";

    auto* owner = new QWidget;
    // The temporary reference ends with this statement. QPointer holds no reference and turns null
    // on deletion, so it shows whether the owner alone keeps the form alive.
    QPointer<TProbeForm> owned = PureNew<TProbeForm>(owner, &destroyed).get();
    ASSERT_TRUE(owned);
    EXPECT_EQ(destroyed, 1) << "a form with another owner outlives its references";
    EXPECT_TRUE(owned->isWindow());
    delete owner;
    EXPECT_FALSE(owned);
    EXPECT_EQ(destroyed, 2);
}

TEST(TBaseForm, FreeingAFormStillReferencedIsReportedAndLeavesItDead)
{
    TExceptionRecorder recorder;
    int destroyed = 0;
    auto* owner = new QWidget;
    // Held through the root interface, so one reference is still open when the owner deletes its
    // child.
    PureRef<YPureObject> held = PureNew<TProbeForm>(owner, &destroyed);
    delete owner;
    // Stops the test when nothing was reported, as the next lines index the first message.
    ASSERT_EQ(recorder.Messages.size(), 1);
    EXPECT_TRUE(recorder.Messages[0].contains(QStringLiteral("TProbeForm")));
    EXPECT_TRUE(recorder.Messages[0].contains(QStringLiteral("with 1 existing references")));
    EXPECT_EQ(held->RefCount(), -1) << "the holder sees a dead object, not freed memory";
    // Released only after the count was read. The dead object must still accept the release of its
    // last holder.
    held.Reset();
}

TEST(TBaseForm, OwnerMustBeAWidget)
{
    int destroyed = 0;
    // A valid QObject, but not a QWidget, so it cannot be a window's parent.
    QObject notAWidget;
    try {
        PureNew<TProbeForm>(&notAWidget, &destroyed);
        FAIL();
    } catch (const EPureError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("A window cannot be owned by"))) << e.Message().toStdString();
    }
}

TEST(TBaseForm, DisabledBorderCloseRefusesTheUsersCloseOnly)
{
    int destroyed = 0;
    const PureRef<TProbeForm> form = PureNew<TProbeForm>(ReferenceCountedOwner(), &destroyed);
    form->SetBorderCloseEnabled(false);
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    form->show();
    EXPECT_FALSE(UserCloses(form.get())) << "the title bar and system menu cannot close it";
    // Same form, same disabled button: only the origin of the request differs from the refused one
    // above.
    form->close();
    EXPECT_FALSE(form->isVisible()) << "the program still can";

    form->SetBorderCloseEnabled(true);
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint)) << "other buttons stay";
    // The form is still hidden from the close above, so only the acceptance of the request is
    // checked, not a change in visibility.
    EXPECT_TRUE(UserCloses(form.get()));
}

TEST(TBaseForm, GreyingTheCloseButtonLeavesAShownWindowWhereItIs)
{
    int destroyed = 0;
    const PureRef<TProbeForm> form = PureNew<TProbeForm>(ReferenceCountedOwner(), &destroyed);
    form->setGeometry(120, 90, 500, 300);
    form->show();
    // The native window must exist and be on screen, since its handle and its placed geometry are
    // read below.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const QRect placed = form->geometry();
    // QWidget::setWindowFlags() hides a visible widget. A quick hide and show would pass the
    // isVisible() check below, so Hide events are counted as well.
    const TEventCounter hides(form.get(), QEvent::Hide);
    for (const bool enabled : {false, true, false}) {
        form->SetBorderCloseEnabled(enabled);
        EXPECT_EQ(form->windowFlags().testFlag(Qt::WindowCloseButtonHint), enabled);
        // QWidget and its QWindow each keep their own flags, so both must follow the change.
        EXPECT_EQ(form->windowHandle()->flags().testFlag(Qt::WindowCloseButtonHint), enabled);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->geometry(), placed);
    }
    EXPECT_EQ(hides.Count(), 0) << "the window was taken off the screen";
}

TEST(TBaseDialog, AnswersItsOwnInterface)
{
    const PureRef<TBaseDialog> dialog = PureNew<TBaseDialog>(ReferenceCountedOwner());
    EXPECT_TRUE(dialog->Supports(YBaseDialog::IID));
    EXPECT_TRUE(dialog->Supports(YBaseForm::IID));
    EXPECT_EQ(dialog->ClassName(), QStringLiteral("TBaseDialog"));
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    dialog->show();
    // Equal minimum and maximum sizes are checked after show(), with the dialog at its final size.
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize()) << "a single border: the user cannot resize it";
}
