/*
 * Drives a receipt page through a TWebPageBrowser adapter into a real TPerfectWebBrowser, and
 * loads two GIF pictures from the Qt resources. The fixture fills a submission, lets the receipt
 * write its content and attaches the adapter. The tests then call Show, emit anchorClicked
 * themselves in place of a mouse click, and read the outcome from the browser's text, source and
 * history, the clipboard and the log.
 */
#include "filing/document/TActivePage.h"
#include "filing/editor/TWebPageBrowser.h"
#include "foundation/system/VexCommon.h"
#include "tests/filing/FilingTestKinds.h"
#include "tests/filing/TestPvsSubmission.h"
#include "tests/store/TestAppPaths.h"
#include "tests/support/LogCapture.h"
#include "ui/html/TPerfectWebBrowser.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <gtest/gtest.h>

namespace {

class PageBrowserTest : public ::testing::Test
{
protected:
    PageBrowserTest()
    {
        const PureRef<TKindFactory> kind = SupportKind(QStringLiteral("MFDS_DPH_2025"));
        const PureRef<YDocument> document = kind->CreateDocument();
        Submission = PureNew<TTestPvsSubmission>(kind, document);
        Submission->CorrelationId = QStringLiteral("77-12");
        Submission->State = {QStringLiteral("přijato"), TSubmissionStateClass::Accepted};
        Receipt.Submission = Submission;
        // Written after the submission and its state are set, because the page text is expected to
        // contain that state.
        Receipt.WriteContent();
        Receipt.AttachBrowser(&Adapter);
    }

    TestAppPaths Paths;
    PureRef<TTestPvsSubmission> Submission;
    TPerfectWebBrowser Browser;
    // Declared after Browser, which it refers to, and before Receipt, which is given its address.
    // Destruction runs in reverse, so the receipt goes first.
    TWebPageBrowser Adapter{Browser};
    TReceiptPage Receipt;
};

} // namespace

TEST_F(PageBrowserTest, APageShownTwiceLeavesNoHistory)
{
    Receipt.Show();
    EXPECT_TRUE(Browser.toPlainText().contains(QStringLiteral("přijato"))) << "read as windows-1250";
    Receipt.Show();
    EXPECT_FALSE(Browser.isBackwardAvailable());
    EXPECT_FALSE(Browser.isForwardAvailable());
}

TEST_F(PageBrowserTest, LinksThePageHandlesStayAndUnknownOnesAreRefusedByTheBrowser)
{
    Receipt.Show();
    const QUrl shown = Browser.source();
    Q_EMIT Browser.anchorClicked(QUrl(QStringLiteral("copy:CorrelationId")));
    EXPECT_EQ(Browser.source(), shown);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("77-12"));
    {
        TLogCapture log;
        Q_EMIT Browser.anchorClicked(QUrl(QStringLiteral("show:Unknown")));
        EXPECT_EQ(Browser.source(), shown);
        // A refused link must leave one log line. ASSERT ends the test here if there is none,
        // before element 0 is read.
        ASSERT_EQ(log.Lines().size(), 1);
        EXPECT_TRUE(log.Lines()[0].contains(QStringLiteral("show:Unknown")));
    }
}

TEST(PageImages, TheCarriedPicturesAreGifsOfSixteenPixels)
{
    for (const char* name : {"CopyGif", "DescriptionGif"}) {
        SCOPED_TRACE(name);
        QImage image;
        EXPECT_TRUE(image.load(QStringLiteral(":/FILE/") + QLatin1String(name), "GIF"));
        EXPECT_EQ(image.size(), QSize(16, 16));
    }
}
