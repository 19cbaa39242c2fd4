/*
 * Checks a form class on four points: a hook that runs once after painting, the handling of
 * window-system close requests, modal showing with its result, and the Enter and Escape keys. A
 * probe subclass counts paints, hook calls and close requests, and a second subclass adds widgets
 * whose clicks are recorded. The modal tests queue a zero timer before the blocking call, so the
 * queued code runs inside the modal event loop and has to end it.
 */
#include "ui/windows/TPerfectForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest/qtestspontaneevent.h>
#include <functional>
#include <gtest/gtest.h>

namespace {

class TProbeForm : public TPerfectForm
{
public:
    int Paints = 0;
    // Starts at -1 so that a hook that never ran cannot be mistaken for one that ran before any
    // paint.
    int PaintsAtFirstHook = -1;
    int FirstHooks = 0;
    int CloseRequests = 0;
    bool HookInsidePaint = false;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The flag is up for the whole base paint handler, so a hook called directly from inside
        // that handler would find it set and be recorded in HookInsidePaint.
        FPainting = true;
        ++Paints;
        TPerfectForm::paintEvent(event);
        FPainting = false;
    }
    void AfterFirstPaint() override
    {
        ++FirstHooks;
        PaintsAtFirstHook = Paints;
        HookInsidePaint = FPainting;
    }
    void SystemCloseRequested() override { ++CloseRequests; }

private:
    bool FPainting = false;
};

// Imitates a close coming from the window system. The spontaneous flag is what sets such an event
// apart from one caused by close(). The event goes through notify() because sendEvent() would
// clear the flag again. The answer is false when the form ignored the event, which means that it
// refused to close.
bool SystemClose(QWidget* window)
{
    QCloseEvent request;
    QSpontaneKeyEvent::setSpontaneous(&request);
    QApplication::instance()->notify(window, &request);
    return request.isAccepted();
}

TEST(TPerfectForm, AfterFirstPaintRunsOnceAfterTheFirstPaint)
{
    TProbeForm form;
    form.resize(200, 100);
    form.show();
    // Showing the form does not yet run the hook; the event loop has to turn first, which the wait
    // below allows.
    EXPECT_EQ(form.FirstHooks, 0);
    ASSERT_TRUE(QTest::qWaitFor([&form] { return form.FirstHooks > 0; }));
    EXPECT_FALSE(form.HookInsidePaint);
    // The first paint and the repaint the hook asks for.
    EXPECT_GE(form.PaintsAtFirstHook, 2);
    EXPECT_TRUE(form.FirstPaintDone());

    // Further paints, a hide and show, and a queued update must not run the hook again. The 50 ms
    // wait handles pending events, so a late second call would still be counted.
    for (int i = 0; i < 3; ++i)
        form.repaint();
    form.hide();
    form.show();
    form.update();
    QTest::qWait(50);
    EXPECT_EQ(form.FirstHooks, 1);
}

TEST(TPerfectForm, SystemCloseIsAnnouncedThenHandledAsUsual)
{
    TProbeForm form;
    form.show();
    // A close() from the program is not spontaneous, so it is not announced as a system request
    // and the counter stays at 0.
    form.close();
    EXPECT_EQ(form.CloseRequests, 0);

    form.show();
    EXPECT_TRUE(SystemClose(&form));
    EXPECT_EQ(form.CloseRequests, 1);

    form.SetBorderCloseEnabled(false);
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // With the border close disabled the request is refused, yet it is still announced: the
    // counter goes from 1 to 2.
    EXPECT_FALSE(SystemClose(&form));
    EXPECT_EQ(form.CloseRequests, 2);
    form.SetBorderCloseEnabled(true);
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

TEST(TPerfectForm, ShowModalAnswersTheResultThatEndsIt)
{
    TProbeForm form;
    // Queued before ShowModal because that call blocks until a result is set; the checks therefore
    // see the form while it is modal.
    QTimer::singleShot(0, [&form] {
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.windowModality(), Qt::ApplicationModal);
        form.SetModalResult(mrNone);
        EXPECT_TRUE(form.isVisible()) << "no result, no end";
        form.SetModalResult(mrOk);
        EXPECT_FALSE(form.isVisible()) << "a result closes the form at once";
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_FALSE(form.isVisible());
    // The modality belongs to the showing, so it has to be gone once ShowModal returns.
    EXPECT_EQ(form.windowModality(), Qt::NonModal);

    // A close without a result cancels; a refused close goes on.
    form.SetBorderCloseEnabled(false);
    QTimer::singleShot(0, [&form] {
        EXPECT_FALSE(SystemClose(&form));
        EXPECT_TRUE(form.isVisible());
        // A close() from the program ends the showing even though closing by the border is off.
        // The result is mrCancel, so the mrOk of the first showing is not carried over.
        form.close();
    });
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_EQ(form.ModalResult(), mrCancel);
}

// A form with an edit, a check box, an OK button marked default and a
// cancel button, each recording its click.
class TButtonsForm : public TProbeForm
{
public:
    TButtonsForm()
    {
        auto* layout = new QVBoxLayout(this);
        // The casts give the braced list one common element type; four different pointer types
        // would not deduce.
        for (QWidget* widget : {static_cast<QWidget*>(Edit), static_cast<QWidget*>(Check),
                                static_cast<QWidget*>(Ok), static_cast<QWidget*>(Cancel)})
            layout->addWidget(widget);
        Ok->setDefault(true);
        connect(Ok, &QPushButton::clicked, this, [this] { Clicks << QStringLiteral("OK"); });
        connect(Cancel, &QPushButton::clicked, this, [this] { Clicks << QStringLiteral("Storno"); });
    }

    // These initialisers run before the constructor body, so the widgets exist when the layout and
    // the connections are made. The form is their parent and deletes them.
    QLineEdit* Edit = new QLineEdit(this);
    QCheckBox* Check = new QCheckBox(QStringLiteral("Volba"), this);
    QPushButton* Ok = new QPushButton(QStringLiteral("OK"), this);
    QPushButton* Cancel = new QPushButton(QStringLiteral("Storno"), this);
    QStringList Clicks;
};

TEST(TPerfectForm, EnterTakesTheFocusedOrDefaultButtonAndEscapeTheCancelButton)
{
    struct TCase
    {
        const char* Name;
        // A function rather than a pointer, because the widgets belong to a form that is created
        // anew for each case.
        std::function<QWidget*(TButtonsForm&)> Focus;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        bool WithCancelButton;
        QStringList Clicks;
    };
    const TCase cases[] = {
        {"Enter in an edit", [](TButtonsForm& f) { return f.Edit; }, Qt::Key_Return, Qt::NoModifier, true, {"OK"}},
        {"keypad Enter", [](TButtonsForm& f) { return f.Check; }, Qt::Key_Enter, Qt::KeypadModifier, true, {"OK"}},
        {"Enter on the focused cancel button", [](TButtonsForm& f) { return f.Cancel; }, Qt::Key_Return,
         Qt::NoModifier, true, {"Storno"}},
        {"Ctrl+Enter is no Enter", [](TButtonsForm& f) { return f.Edit; }, Qt::Key_Return, Qt::ControlModifier,
         true, {}},
        {"Escape", [](TButtonsForm& f) { return f.Edit; }, Qt::Key_Escape, Qt::NoModifier, true, {"Storno"}},
        {"Escape without a cancel button", [](TButtonsForm& f) { return f.Edit; }, Qt::Key_Escape, Qt::NoModifier,
         false, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TButtonsForm form;
        if (c.WithCancelButton)
            form.SetCancelButton(form.Cancel);
        form.show();
        // Keyboard focus is given to widgets of the active window, so activation comes before
        // setFocus.
        QApplication::setActiveWindow(&form);
        c.Focus(form)->setFocus();
        QTest::keyClick(c.Focus(form), c.Key, c.Modifiers);
        EXPECT_EQ(form.Clicks, c.Clicks);
        // The click handlers only record, so a form whose button was taken stays open. Escape
        // without a cancel button is the one case that hides it: WithCancelButton is false and the
        // key is Escape, so the expected visibility is false.
        EXPECT_EQ(form.isVisible(), c.WithCancelButton || c.Key != Qt::Key_Escape);
    }
}

TEST(TPerfectForm, EscapeCancelsAModalShowingLikeTheCloseButtonUnlessClosingIsOff)
{
    TButtonsForm form;
    // No cancel button is set here, so Escape takes the route of a close request: it is counted
    // once and the modal result is mrCancel.
    QTimer::singleShot(0, [&form] { QTest::keyClick(form.Edit, Qt::Key_Escape); });
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_EQ(form.CloseRequests, 1);

    form.SetBorderCloseEnabled(false);
    QTimer::singleShot(0, [&form] {
        QTest::keyClick(form.Edit, Qt::Key_Escape);
        EXPECT_TRUE(form.isVisible());
        // A disabled or hidden default button is not taken either.
        form.Ok->setEnabled(false);
        QTest::keyClick(form.Edit, Qt::Key_Return);
        EXPECT_TRUE(form.Clicks.isEmpty());
        // Neither Escape nor Enter ended this showing, so a result has to be set or ShowModal
        // would not return. Escape was still announced, which brings the counter to 2.
        form.SetModalResult(mrOk);
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(form.CloseRequests, 2);
}

} // namespace
