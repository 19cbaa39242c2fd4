/*
 * Renders the receipt page of an answered filing and checks the part about the authority's
 * electronic mark. The fixture sends a result body through the filing's normal processing of a
 * reply, and Write renders the page to its file and reads the text back. One test looks for the
 * mark, its time and its link in that text, the other clicks links in a recording browser to see
 * which of them the page handles itself. The services registered in SetUp are shared state, which
 * TearDown empties again.
 */
#include "channels/RegisterChannels.h"
#include "channels/certificates/TCertificateFolderStore.h"
#include "channels/certificates/TEnvelopedCertificate.h"
#include "channels/cssz/TCsszReceiptPage.h"
#include "channels/govtalk/TGovTalkResponse.h"
#include "filing/cssz/TCsszOffice.h"
#include "foundation/object/Pure.h"
#include "store/TPvsSubmission.h"
#include "tests/channels/CsszGatewayTestKind.h"
#include "tests/store/TestAppPaths.h"
#include "tests/support/kinds/RecordingBrowser.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class CsszReceiptPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterCsszGatewayTestKind();
        RegisterChannels(FData.Path());
    }
    // Services left in place would carry over into the next test of the same process.
    // CertificateDisplayService isn't in this list: the test that sets it clears it.
    void TearDown() override
    {
        ChannelServices.Set({});
        CertificateStoresFolderService.Set({});
        GovTalkCommunicatorService.Set({});
        CsszOfficeSetupService.Set({});
        FilingServices.Set({});
    }

    // A sent filing whose answer carries the body given.
    PureRef<TPvsSubmission> Filing(const QByteArray& body)
    {
        const PureRef<TPvsSubmission> submission = TPvsSubmission::CreateNew(CsszGatewayTestKind().get());
        TXmlDocument form = TXmlDocument::Create();
        // An empty root element is enough of a form here, since the checks concern the answer's
        // part of the page.
        EXPECT_TRUE(form.LoadXml(QStringLiteral("<NEMPRI/>")));
        submission->GetDocument()->LoadXml(form);
        const PureRef<TGovTalkResponse> reply = PureNew<TGovTalkResponse>();
        reply->LoadFromText(QStringLiteral("<GovTalkMessage><Header><MessageDetails><Qualifier>response</Qualifier>"
                                           "<Function>submit</Function></MessageDetails></Header><Body>%1</Body>"
                                           "</GovTalkMessage>")
                                .arg(QString::fromUtf8(body)));
        submission->ProcessResponse(reply.get());
        return submission;
    }

    // Mode and submission must be set before WriteContent, which uses them. Folder and file name
    // are joined without a separator, so the folder has to end with one. The file is decoded as
    // ANSI text, so the Czech words can be compared as strings.
    static QString Write(TCsszReceiptPage& page, const PureRef<TPvsSubmission>& submission, TReceiptMode mode)
    {
        page.Mode = mode;
        page.Submission = submission;
        page.WriteContent();
        QFile file(page.Folder() + page.FileName());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return AnsiDecode(file.readAll());
    }

    TestFolder FData;
    TestAppPaths Paths;
};

} // namespace

TEST_F(CsszReceiptPageTest, TheAuthoritysMarkFollowsTheReceipt)
{
    struct TCase
    {
        const char* Name;
        bool Gmt;
        TReceiptMode Mode;
        QString TimeStamp;
        bool Link;
    };
    // The signed time 1:05:09 PM appears as 13:05:09 in both cases: the GMT choice adds the suffix
    // and doesn't shift the hour.
    const TCase cases[] = {
        {"screen, GMT", true, TReceiptMode::Screen, QStringLiteral("<b>04.03.2025 13:05:09 GMT</b>"), true},
        {"print, local time", false, TReceiptMode::Print, QStringLiteral("<b>04.03.2025 13:05:09</b>"), false},
    };
    const PureRef<TPvsSubmission> filing = Filing(TestCsszResultBody(
        {}, &TTestPki::Instance().AuthoritySigning(), QStringLiteral("2025-03-04"), QStringLiteral("1:05:09 PM")));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCsszReceiptPage page(c.Gmt);
        const QString html = Write(page, filing, c.Mode);
        // The position is -1 when the mark is absent, which the assertion stops at. The time is
        // then searched from this position on, so the same time higher up the page can't satisfy
        // the check.
        const qsizetype mark = html.indexOf(QStringLiteral("Elektronická značka České správy sociálního zabezpečení"));
        ASSERT_GT(mark, 0);
        EXPECT_TRUE(html.indexOf(c.TimeStamp, mark) > mark) << html.toStdString();
        EXPECT_TRUE(html.contains(QStringLiteral("<td><b>Potvrzení podání</b></td>")));
        EXPECT_TRUE(html.contains(QStringLiteral("<td><b>Dokalis Test</b></td>")));
        EXPECT_EQ(html.contains(QStringLiteral("<a href=\"show:CsszCert\"")), c.Link);
        EXPECT_TRUE(html.endsWith(QStringLiteral("</table>\r\n</div>\r\n</body>\r\n</html>\r\n"))) << html.toStdString();
    }

    // An answer without a signature must give a page without the mark, even on screen.
    TCsszReceiptPage plain(true);
    EXPECT_FALSE(Write(plain, Filing(TestCsszResultBody({})), TReceiptMode::Screen).contains(QStringLiteral("Elektronická značka")));
}

TEST_F(CsszReceiptPageTest, TheMarksCertificateIsShownOnRequest)
{
    QStringList shown;
    // The lambda writes to the local list by reference, so the service must be cleared before this
    // test returns.
    CertificateDisplayService.Set([&](TEnvelopedCertificate* certificate, QWidget*) {
        shown << certificate->GetSubjectName().GetCommonName();
    });
    TCsszReceiptPage page(false);
    Write(page, Filing(TestCsszResultBody({}, &TTestPki::Instance().AuthoritySigning(), QStringLiteral("20250304"),
                                          QStringLiteral("10:00:00"))),
          TReceiptMode::Screen);
    TRecordingBrowser browser;
    page.AttachBrowser(&browser);
    // The page takes its own link and cancels the navigation. An unknown "show:" target comes back
    // unchanged, so it is left to the browser.
    EXPECT_EQ(browser.Click(QStringLiteral("show:CsszCert")), QStringLiteral("cancelled"));
    EXPECT_EQ(browser.Click(QStringLiteral("show:OtherCert")), QStringLiteral("show:OtherCert"));
    // The browser is declared after the page and is destroyed before it, so the page has to let go
    // of its pointer first.
    page.DetachBrowser();
    CertificateDisplayService.Set({});
    // Exactly one name shows that the second click didn't display a certificate.
    EXPECT_EQ(shown, QStringList{QStringLiteral("Potvrzení podání")});
}
