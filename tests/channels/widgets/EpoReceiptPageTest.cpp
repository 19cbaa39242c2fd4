/*
 * Sends a tax filing to a local test peer over TLS and checks that the receipt page shows what the
 * returned confirmation carries. The fixture trusts the test authority, registers the channels,
 * logs in a signing certificate and points the endpoint hosts at the peer. Only then can the test
 * send the filing, after which the page is written from it and read back through a browser widget.
 * The services and hosts are process-wide, so teardown resets them.
 */
#include "channels/Endpoints.h"
#include "channels/RegisterChannels.h"
#include "channels/certificates/TCertificateFolderStore.h"
#include "channels/http/TrustedRoots.h"
#include "channels/inet/TInetConnection.h"
#include "filing/mfds/TMfdsOffice.h"
#include "store/TPvsSubmission.h"
#include "tests/channels/ChannelsTestSupport.h"
#include "tests/channels/EpoTestKind.h"
#include "tests/support/TestEpoPeer.h"
#include "tests/support/TestFolder.h"
#include "ui/html/TPerfectWebBrowser.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

// The company name holds escaped tags on purpose: the page must show them as literal text, not as
// bold type. The year 2025 and quarter 1 come back on the page as "I/2025".
const QString FormXml = QStringLiteral(
    "<Pisemnost><DPHDP3><VetaD rok=\"2025\" ctvrt=\"1\" dokument=\"DP3\"/><VetaP c_ufo=\"451\" dic=\"12345678\" "
    "zkrobchjm=\"Pekárna &lt;b&gt;Čížek&lt;/b&gt; s.r.o.\" ulice=\"Dlouhá\" c_pop=\"12\" c_orient=\"3\" "
    "naz_obce=\"Praha\" psc=\"11000\"/></DPHDP3></Pisemnost>");

class EpoReceiptPage : public ::testing::Test
{
protected:
    // Runs before the first fixture object is built, so the root is already trusted when a test
    // makes its first connection to the peer.
    static void SetUpTestSuite() { SetTrustedRootsFile(TTestPki::Instance().Ca().CertificateFile); }
    static void TearDownTestSuite() { SetTrustedRootsFile(QString()); }

    void SetUp() override
    {
        RegisterEpoTestKind();
        RegisterChannels(FData.Path());
        PureRef<TStoredCertificate> certificate = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
        certificate->LoadFromFile(TTestPki::Instance().User().Pkcs12File, TTestPki::Password());
        // The login needs a certificate with its private key, which is why it is loaded from a
        // PKCS #12 file with its password.
        FLogin.LogIn()->Certificate = certificate;
        QSettings settings(FData.File(QStringLiteral("machine.ini")), QSettings::IniFormat);
        // Both the live and the test host lead to the peer, so the filing stays local whichever of
        // the two is chosen.
        settings.setValue(EndpointHostSetting(TEndpointHost::Epo), FPeer.Host());
        settings.setValue(EndpointHostSetting(TEndpointHost::EpoTest), FPeer.Host());
        LoadEndpointHosts(settings);
    }
    void TearDown() override
    {
        // Nothing here writes empty.ini, so these settings hold no values and the peer's address
        // is not carried over into later tests.
        LoadEndpointHosts(QSettings(FData.File(QStringLiteral("empty.ini")), QSettings::IniFormat));
        InetConnectionService.Set(nullptr);
        ChannelServices.Set({});
        CertificateStoresFolderService.Set({});
        EpoCommunicatorService.Set({});
        MfdsResponseService.Set({});
        FilingServices.Set({});
    }

    // Members are destroyed in reverse order, so the folder outlives the login and the peer. All
    // three still exist while TearDown runs.
    TestFolder FData;
    TTestLogin FLogin;
    TTestEpoPeer FPeer{TTestPki::Instance().TlsServer()};
};

} // namespace

// With DOKALIS_SCREENSHOT_DIR set (on a virtual X server, QT_QPA_PLATFORM=xcb)
// the page is saved there as "epo-receipt.png" for review.
TEST_F(EpoReceiptPage, ASentTaxFilingShowsTheConfirmationItsReceiptCarries)
{
    const PureRef<TKindFactory> kind = EpoTestKind();
    const PureRef<TPvsSubmission> filing = TPvsSubmission::CreateNew(kind.get());
    TXmlDocument document = TXmlDocument::Create();
    ASSERT_TRUE(document.LoadXml(FormXml));
    filing->GetDocument()->LoadXml(document);
    // Get() returns a callable, and the second pair of parentheses calls it to obtain the
    // communicator.
    EpoCommunicatorService.Get()()->Send(filing.get());
    // Without acceptance there is no confirmation to show, so the test stops here. TearDown still
    // runs after a failed ASSERT.
    ASSERT_TRUE(filing->GetAccepted());

    const std::unique_ptr<TReceiptPage> page = kind->CreateReceiptPage();
    page->Submission = filing;
    page->WriteContent();
    TPerfectWebBrowser browser;
    browser.resize(760, 900);
    browser.NavigateTo(QUrl(page->GetUrl()));
    browser.show();
    QApplication::processEvents();

    // One line of cells, as the eye reads them.
    const QString text = browser.toPlainText().replace(QChar(0xA0), u' ').simplified();
    // Labels are matched together with their values, so a value shown beside the wrong label
    // fails. The number, password, file name and control number come from the test receipt, not
    // from the form.
    const QStringList rows = {
        QStringLiteral("Opis elektronického potvrzení podání"),
        QStringLiteral("Název daňového subjektu: Pekárna <b>Čížek</b> s.r.o."),
        QStringLiteral("Podáno úřadu: FÚ pro Prahu"),
        QStringLiteral("Období: I/2025"),
        QStringLiteral("Podací číslo: ") + TTestEpoReceipt::Number(),
        QStringLiteral("Heslo: ") + TTestEpoReceipt::Password(),
        QStringLiteral("Identifikace zařízení: Potvrzení podání"),
        QStringLiteral("Čas přijetí podání: 22.04.2025 10:15:42"),
        QStringLiteral("Název souboru: ") + TTestEpoReceipt::FileName(),
        QStringLiteral("Kontrolní číslo: ") + TTestEpoReceipt::ControlNumber(),
        QStringLiteral("Komunikátor: Dokalis verze"),
        QStringLiteral("Odesilatel"),
    };
    for (const QString& expected : rows)
        EXPECT_TRUE(text.contains(expected)) << qPrintable(expected) << "\n" << qPrintable(text);

    const QString screenshots = qEnvironmentVariable("DOKALIS_SCREENSHOT_DIR");
    if (!screenshots.isEmpty()) {
        EXPECT_TRUE(browser.grab().save(QDir(screenshots).filePath(QStringLiteral("epo-receipt.png"))));
    }
}
