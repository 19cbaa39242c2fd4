/*
 * Tests the dialog that asks which kind a document is when several come into question.
 * ShowSpecifyKindDialog() returns only when the dialog ends, so each test first arranges its
 * clicks with WhenKindDialogShown() and then makes the call, whose result is the kind of the row
 * taken. The last test reaches the same dialog through OpenDocumentFile() with a file that two
 * kinds accept.
 */
#include "filing/editor/FilingDialogs.h"
#include "filing/editor/FilingWindows.h"
#include "filing/editor/OpenDocumentFile.h"
#include "filing/editor/TSpecifyKindDlg.h"
#include "tests/filing/FilingTestKinds.h"
#include "tests/support/TestFolder.h"
#include "tests/support/gui/WhenDialogShown.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString NothingCheckedText = QStringLiteral(
    "<b>Není vybrán druh dokumentu</b><br>Musíte označit druh dokumentu který chcete načíst.");

// Runs the action once the kind dialog is up; a dialog left open is closed
// with a failure, so that no test can hang.
void WhenKindDialogShown(std::function<void(TSpecifyKindDlg&)> action, int attempts = 100)
{
    // The timer fires from the event loop, normally the dialog's own. If the dialog is not up yet,
    // the function arms itself again with one attempt fewer, which makes 101 looks with the
    // default of 100. The action is captured by value because it outlives this call.
    QTimer::singleShot(0, [action, attempts] {
        TSpecifyKindDlg* dialog = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* candidate = qobject_cast<TSpecifyKindDlg*>(window); candidate && candidate->isVisible())
                dialog = candidate;
        if (!dialog) {
            if (attempts > 0)
                WhenKindDialogShown(action, attempts - 1);
            else
                ADD_FAILURE() << "the kind dialog was not shown";
            return;
        }
        action(*dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the kind dialog is still open";
            // This close comes from the program and so differs from the window system's request,
            // which the dialog refuses.
            dialog->close();
        }
    });
}

// Finds the list by its object name and does not check the result, so the name has to match the
// dialog's.
QListWidget& Rows(TSpecifyKindDlg& dialog)
{
    return *dialog.findChild<QListWidget*>(QStringLiteral("vtKinds"));
}

// The point is in viewport coordinates, so clicks have to be sent to rows.viewport() and not to
// the list itself.
QPoint RowCentre(QListWidget& rows, int row)
{
    return rows.visualItemRect(rows.item(row)).center();
}

// The click is handled before this returns. A message that it brings up also runs inside the call,
// so its handler must be armed beforehand.
void ClickOk(TSpecifyKindDlg& dialog)
{
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
}

class SpecifyKindDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterFilingTestKinds();
        RegisterFilingWindows();
    }
    // Clears the dialog service so that it does not carry over into other tests.
    void TearDown() override { SpecifyKindDialogService.Set({}); }

    // The order counts: row 0 shows the first candidate, and the tests compare the result with the
    // candidate at the index of the row they took. The list is filled with the fixture, before
    // SetUp() runs.
    std::vector<PureRef<YKind>> Candidates{SupportKind(QStringLiteral("MFDS_DPH_2026")), SupportKind(QStringLiteral("CSSZ_OSVC")),
                                           SupportKind(QStringLiteral("CSSZ_PVPOJ_2025"))};
};

TEST_F(SpecifyKindDlgTest, NothingCheckedWarnsAndTheDialogStaysOpen)
{
    WhenKindDialogShown([](TSpecifyKindDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Upřesnění druhu dokumentu"));
        EXPECT_FALSE(dialog.BorderCloseEnabled());
        QListWidget& rows = Rows(dialog);
        // A failed ASSERT leaves only this lambda; the helper then finds the dialog still open and
        // closes it.
        ASSERT_EQ(rows.count(), 3);
        EXPECT_EQ(rows.item(0)->text(), QStringLiteral("Přiznání k DPH (vzor 2026)"));
        EXPECT_EQ(rows.item(1)->text(), QStringLiteral("Přehled OSVČ"));
        EXPECT_FALSE(dialog.CheckedKind());

        // Armed before the click on OK, because the warning blocks that click until it is
        // answered.
        WhenShown([](TMessageDialog& message) {
            EXPECT_EQ(message.Kind(), TMessageDialogKind::Warning);
            EXPECT_EQ(message.Buttons(), TMessageDialogButtons(mbOK));
            EXPECT_EQ(message.Texts(TMessageDialogText::Message), NothingCheckedText);
            message.done(mrOk);
        });
        ClickOk(dialog);
        EXPECT_TRUE(dialog.isVisible());

        // The window system's close is refused.
        QCloseEvent request;
        // Without this mark the request would look like the program's own close, which is not what
        // is tested here.
        QSpontaneKeyEvent::setSpontaneous(&request);
        QApplication::instance()->notify(&dialog, &request);
        EXPECT_FALSE(request.isAccepted());
        EXPECT_TRUE(dialog.isVisible());

        // Row 2 is checked first and then row 1, so the test sees a check being taken away. OK
        // then returns the candidate at index 1.
        QTest::mouseClick(rows.viewport(), Qt::LeftButton, {}, RowCentre(rows, 2));
        QTest::mouseClick(rows.viewport(), Qt::LeftButton, {}, RowCentre(rows, 1));
        EXPECT_EQ(rows.item(2)->checkState(), Qt::Unchecked) << "the rows exclude each other";
        EXPECT_EQ(rows.item(1)->checkState(), Qt::Checked);
        ClickOk(dialog);
    });
    EXPECT_EQ(ShowSpecifyKindDialog(Candidates).get(), Candidates[1].get());
}

TEST_F(SpecifyKindDlgTest, ADoubleClickOrTheKeyboardTakesTheFocusedRow)
{
    WhenKindDialogShown([](TSpecifyKindDlg& dialog) {
        QListWidget& rows = Rows(dialog);
        // The first click of a double-click, then the second.
        QTest::mouseClick(rows.viewport(), Qt::LeftButton, {}, RowCentre(rows, 2));
        // No click on OK follows: the double-click alone has to end the dialog.
        QTest::mouseDClick(rows.viewport(), Qt::LeftButton, {}, RowCentre(rows, 2));
    });
    EXPECT_EQ(ShowSpecifyKindDialog(Candidates).get(), Candidates[2].get());

    WhenKindDialogShown([](TSpecifyKindDlg& dialog) {
        QListWidget& rows = Rows(dialog);
        // The focus event is sent by hand with the Tab reason, so the test does not depend on the
        // window really having the focus.
        QFocusEvent tabbedIn(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(&rows, &tabbedIn);
        EXPECT_EQ(rows.item(0)->checkState(), Qt::Checked) << "focusing a row checks it";
        // Moving down checks row 1 and clears row 0, and Return then takes the candidate at index
        // 1.
        QTest::keyClick(&rows, Qt::Key_Down);
        EXPECT_EQ(rows.currentRow(), 1);
        EXPECT_EQ(rows.item(0)->checkState(), Qt::Unchecked);
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    EXPECT_EQ(ShowSpecifyKindDialog(Candidates).get(), Candidates[1].get());
}

TEST_F(SpecifyKindDlgTest, OpeningAFileOfTwoPeriodsGivesThePickedKind)
{
    TestFolder folder;
    TTestChannelServices channels;
    // Set for this test alone and cleared before the first ASSERT after the load, so a failure
    // there cannot leave it behind.
    MfdsResponseService.Set([] { return PureRef<YReceivedData>(PureNew<TTestResponse>()); });
    const QString fileName = folder.File(QStringLiteral("dph.xml"));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The year 2019 does not decide between the 2026 and 2024 forms, so both are offered. It must
    // still be in the document after the load, whichever kind is picked.
    file.write("<Pisemnost><DPHDP3><VetaD rok=\"2019\"/></DPHDP3></Pisemnost>");
    file.close();

    WhenKindDialogShown([](TSpecifyKindDlg& dialog) {
        QListWidget& rows = Rows(dialog);
        ASSERT_EQ(rows.count(), 2);
        EXPECT_EQ(rows.item(0)->text(), QStringLiteral("Přiznání k DPH (vzor 2026)"));
        EXPECT_EQ(rows.item(1)->text(), QStringLiteral("Přiznání k DPH (vzor 2024)"));
        // The second row is the 2024 form, which the identifier of the opened submission confirms.
        QTest::mouseClick(rows.viewport(), Qt::LeftButton, {}, RowCentre(rows, 1));
        ClickOk(dialog);
    });
    const PureRef<YPvsSubmission> submission = OpenDocumentFile(fileName, true);
    MfdsResponseService.Set({});
    ASSERT_TRUE(submission);
    EXPECT_EQ(submission->GetKind()->GetIdentifier(), QStringLiteral("MFDS_DPH_2024"));
    const TDocument* document = submission->GetDocument()->AsObject<TDocument>();
    EXPECT_EQ(document->ReadValue(QStringLiteral("Pisemnost/DPHDP3/VetaD/@rok")), QStringLiteral("2019"));
}

} // namespace
