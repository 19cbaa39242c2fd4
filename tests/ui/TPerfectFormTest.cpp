#include "ui/windows/TPerfectForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTest>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

namespace {

class TProbeForm : public TPerfectForm
{
public:
    int Paints = 0;
    int PaintsAtFirstHook = -1;
    int FirstHooks = 0;
    int CloseRequests = 0;
    bool HookInsidePaint = false;

protected:
    void paintEvent(QPaintEvent* event) override
    {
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
    EXPECT_EQ(form.FirstHooks, 0);
    ASSERT_TRUE(QTest::qWaitFor([&form] { return form.FirstHooks > 0; }));
    EXPECT_FALSE(form.HookInsidePaint);
    // The first paint and the repaint the hook asks for.
    EXPECT_GE(form.PaintsAtFirstHook, 2);
    EXPECT_TRUE(form.FirstPaintDone());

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
    form.close();
    EXPECT_EQ(form.CloseRequests, 0);

    form.show();
    EXPECT_TRUE(SystemClose(&form));
    EXPECT_EQ(form.CloseRequests, 1);

    form.SetBorderCloseEnabled(false);
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(SystemClose(&form));
    EXPECT_EQ(form.CloseRequests, 2);
    form.SetBorderCloseEnabled(true);
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

TEST(TPerfectForm, ShowModalAnswersTheResultThatEndsIt)
{
    TProbeForm form;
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
    EXPECT_EQ(form.windowModality(), Qt::NonModal);

    // A close without a result cancels; a refused close goes on.
    form.SetBorderCloseEnabled(false);
    QTimer::singleShot(0, [&form] {
        EXPECT_FALSE(SystemClose(&form));
        EXPECT_TRUE(form.isVisible());
        form.close();
    });
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_EQ(form.ModalResult(), mrCancel);
}

} // namespace
