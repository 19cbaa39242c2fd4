/*
 * Checks that the print preview enables its print button only once the page is there, and that it
 * lets go of the receipt when it is destroyed. The receipt outlives the dialog, so the inner scope
 * ends the dialog first and the last checks look at what the receipt still holds.
 */
#include "filing/document/TActivePage.h"
#include "filing/editor/printing/TPagePreviewDlg.h"
#include "tests/filing/FilingTestKinds.h"
#include "tests/filing/TestPvsSubmission.h"
#include "tests/store/TestAppPaths.h"
#include "ui/html/TPerfectWebBrowser.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

TEST(PagePreviewDlg, PrintWaitsForThePageAndTheBrowserIsLeftWithTheWindow)
{
    TestAppPaths paths;
    const PureRef<TKindFactory> kind = SupportKind(QStringLiteral("MFDS_DPH_2025"));
    const PureRef<TTestPvsSubmission> submission = PureNew<TTestPvsSubmission>(kind, kind->CreateDocument());
    submission->State = {QStringLiteral("přijato"), TSubmissionStateClass::Accepted};
    TReceiptPage receipt;
    receipt.Mode = TReceiptMode::Print;
    receipt.Submission = submission;
    receipt.WriteContent();
    {
        TPagePreviewDlg dialog(receipt);
        EXPECT_EQ(dialog.windowTitle(), "Náhled tisku");
        EXPECT_FALSE(dialog.PrintButton().isEnabled());
        EXPECT_NE(receipt.Browser(), nullptr);
        dialog.show();
        // qWaitFor runs the event loop until the button is enabled or its timeout passes.
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.PrintButton().isEnabled(); }));
        EXPECT_TRUE(dialog.WebBrowser().toPlainText().contains(QStringLiteral("přijato")));
    }
    EXPECT_EQ(receipt.Browser(), nullptr);
    EXPECT_FALSE(receipt.OnNavigated);
}
