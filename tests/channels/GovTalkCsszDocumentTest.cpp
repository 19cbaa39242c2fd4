/*
 * Checks one filing from the stored form to the page shown to the user, with real signing and
 * encryption between the channel and the local gateway. The fixture points the endpoint hosts at
 * the gateway and supplies an encryption certificate whose key the gateway holds, so the gateway
 * can open what it receives and the test can compare it with the form. Send() drives the
 * communicator on a clock that only adds up, and the answer stored in the filing then feeds the
 * results page, which is read back from its file.
 */
#include "channels/Endpoints.h"
#include "channels/RegisterChannels.h"
#include "channels/certificates/CertificateTypes.h"
#include "channels/certificates/TCertificateFolderStore.h"
#include "channels/certificates/TStoredCertificate.h"
#include "channels/cssz/TCsszOutcomePage2009.h"
#include "channels/cssz/TCsszResponse.h"
#include "channels/cssz/TGovTalkCommunicator.h"
#include "channels/http/TrustedRoots.h"
#include "channels/inet/TInetConnection.h"
#include "filing/cssz/CsszCrypto.h"
#include "filing/cssz/TCsszOffice.h"
#include "filing/kinds/TKindList.h"
#include "foundation/object/Pure.h"
#include "store/TPvsSubmission.h"
#include "tests/channels/ChannelsTestSupport.h"
#include "tests/channels/CsszGatewayTestKind.h"
#include "tests/channels/CsszTestKind.h"
#include "tests/store/TestAppPaths.h"
#include "tests/support/MachineSettingsOverride.h"
#include "tests/support/TestCsszGateway.h"
#include "tests/support/kinds/AppendedKindList.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <algorithm>
#include <gtest/gtest.h>

// A social-security form of the real document base sent through the GovTalk
// channel to the local gateway: signed with the user's certificate,
// enveloped for the ČSSZ certificate of the settings, acknowledged, polled,
// answered and deleted, and the answer shown on the results page.

namespace {

// The employee element and the closing pvpoj tag are searched for again in the decrypted content,
// so change them together with those checks.
const QString FormXml = QStringLiteral("<pvpoj xmlns=\"http://schemas.cssz.cz/POJ/PVPOJ2025\" verze=\"2025.0\">"
                                       "<zamestnanec rc=\"8451234567\"><prijmeni>Dvořák</prijmeni></zamestnanec>"
                                       "</pvpoj>");

// The test kind's identifier, which no kind of the kind table has.
const QString CsszSendTestKindId = QStringLiteral("TEST_CSSZ_SEND");

// The real document base with the answers of 2009, whose errors reject it.
const PureRef<TKindFactory>& CsszSendTestKind()
{
    // Built on the first call and shared from then on, so the comparison of addresses in the first
    // test holds for every caller.
    static const PureRef<TKindFactory> kind = AdaptedSupportKind(QStringLiteral("CSSZ_PVPOJ_2025"), [](TKindRow& row) {
        row.Id = CsszSendTestKindId;
        RetitleRow(row, QStringLiteral("Přehled o vyměřovacích základech"), QStringLiteral("PVPOJ"));
        row.AnswerReportsErrorCode = true;
        row.DocumentMaker = [](TKindFactory* kind) { return PureRef<YDocument>(PureNew<TCsszTestDocument>(kind)); };
    });
    return kind;
}

// Leaves the body empty; a reply that carries a result gets its body from the test.
TTestGatewayReply Reply(const QString& function, const QString& qualifier, int pollInterval = 0)
{
    TTestGatewayReply reply;
    reply.Function = function;
    reply.Qualifier = qualifier;
    reply.PollInterval = pollInterval;
    return reply;
}

// Works on services and endpoint hosts that are global to the process, so whatever SetUp installs
// has to be taken back in TearDown.
class GovTalkCsszDocument : public ::testing::Test
{
protected:
    // The local gateway's TLS certificate comes from the test authority, which the channel accepts
    // only with these roots in place.
    static void SetUpTestSuite() { SetTrustedRootsFile(TTestPki::Instance().Ca().CertificateFile); }
    static void TearDownTestSuite() { SetTrustedRootsFile(QString()); }

    void SetUp() override
    {
        RegisterCsszGatewayTestKind();
        // Adds to the kinds registered just before; both have to be found in the list afterwards.
        AppendTestKinds({PureRef<YKind>(CsszSendTestKind())});
        RegisterChannels(FData.Path());
        FLogin.LogIn()->Certificate->LoadFromFile(TTestPki::Instance().User().Pkcs12File, TTestPki::Password());
        // The gateway opens envelopes with the test ČSSZ key.
        const PureRef<TStoredCertificate> encryption = PureNew<TStoredCertificate>(TCertificatePurpose::Encryption);
        encryption->LoadFromFile(TestCsszEncryption().CertificateFile, QString());
        // The lambda holds its own reference to the certificate, which keeps it alive after SetUp
        // returns.
        CsszEncryptionCertificateService.Set([encryption] { return PureRef<YEnvelopedCertificate>(encryption); });
        QSettings settings(FData.File(QStringLiteral("machine.ini")), QSettings::IniFormat);
        // Both the production and the test host are set, since the build decides which of them the
        // channel uses.
        settings.setValue(EndpointHostSetting(TEndpointHost::CsszGateway), FGateway.Host());
        settings.setValue(EndpointHostSetting(TEndpointHost::CsszGatewayTest), FGateway.Host());
        LoadEndpointHosts(settings);
    }
    // Clearing the settings and loading them again removes the address of a gateway that is about
    // to be destroyed.
    void TearDown() override
    {
        QSettings settings(FData.File(QStringLiteral("machine.ini")), QSettings::IniFormat);
        settings.clear();
        LoadEndpointHosts(settings);
        InetConnectionService.Set(nullptr);
        ChannelServices.Set({});
        CertificateStoresFolderService.Set({});
        GovTalkCommunicatorService.Set({});
        CsszOfficeSetupService.Set({});
        CsszEncryptionCertificateService.Set({});
        CsszCryptoService.Set({});
        FilingServices.Set({});
    }

    PureRef<TPvsSubmission> NewFiling()
    {
        const PureRef<TPvsSubmission> filing = TPvsSubmission::CreateNew(CsszSendTestKind().get());
        TXmlDocument document = TXmlDocument::Create();
        EXPECT_TRUE(document.LoadXml(FormXml));
        filing->GetDocument()->LoadXml(document);
        return filing;
    }

    // Waiting only moves FNow, so the poll intervals of the script take no real time. The cast
    // relies on the registered maker creating a TGovTalkCommunicator.
    void Send(const PureRef<TPvsSubmission>& filing)
    {
        std::unique_ptr<TCommunicator> channel = GovTalkCommunicatorService.Get()();
        static_cast<TGovTalkCommunicator*>(channel.get())->Clock = {[this] { return FNow; },
                                                                    [this](int milliseconds) { FNow += milliseconds; }};
        channel->Send(filing.get());
    }

    // Leaves out the target address, as no reply of this suite moves the endpoint.
    QStringList Exchanges() const
    {
        QStringList exchanges;
        for (const TTestGatewayRequest& request : FGateway.Requests())
            exchanges.append(request.Function + u' ' + request.Qualifier);
        return exchanges;
    }

    TestFolder FData;
    TestAppPaths FPaths;
    // As a member it is in place before SetUp registers the channels.
    MachineSettingsOverride FSettings{
        {{QStringLiteral("Software/Orbo/Dokalis/CsszEnvelopeNamespace"), QStringLiteral("urn:test:cssz:envelope:1.2")}}};
    TTestLogin FLogin;
    TTestCsszGateway FGateway{TTestPki::Instance().TlsServer()};
    qint64 FNow = 1000000;
};

} // namespace

// The suite's kind must not take a real kind's identifier: a suite that also
// registers that kind's family would refuse the second registration.
TEST_F(GovTalkCsszDocument, TheTestKindIsFoundUnderAnIdentifierNoRealKindHas)
{
    EXPECT_TRUE(std::none_of(KindTable().begin(), KindTable().end(),
                             [](const TKindTableRow& row) { return CsszSendTestKindId == QLatin1String(row.Id); }));
    // Looking up the identifier has to return the very object that filings are created with, not
    // just one with an equal identifier.
    EXPECT_EQ(KindById(GetKindList().get(), CsszSendTestKindId).get(), static_cast<YKind*>(CsszSendTestKind().get()));
    EXPECT_EQ(KindById(GetKindList().get(), CsszGatewayTestKindId).get(),
              static_cast<YKind*>(CsszGatewayTestKind().get()));
}

// Sends a form that the office refuses for one error, so that the dialogue ends regularly while
// the filing is not accepted, and follows that error from the gateway's reply to the results page.
TEST_F(GovTalkCsszDocument, ASignedAndEncryptedFormIsSentPolledAndItsAnswerApplied)
{
    // The error number argument is left empty and the number stands in the message instead:
    // "PVPOJ: 123 Chybí datum nástupu" has to be split into the form, the code 123 and the text.
    TTestGatewayReply result = Reply(QStringLiteral("submit"), QStringLiteral("response"));
    result.Body = TestCsszResultBody({{QStringLiteral("1"), QStringLiteral("ERROR"), QString(),
                                       QStringLiteral("PVPOJ: 123 Chybí datum nástupu"), QString()}});
    // Four replies for four requests: the submission is acknowledged, the poll gets the result,
    // the first delete is acknowledged and the second confirmed.
    FGateway.Script({Reply(QStringLiteral("submit"), QStringLiteral("acknowledgement"), 1), result,
                     Reply(QStringLiteral("delete"), QStringLiteral("acknowledgement"), 1),
                     Reply(QStringLiteral("delete"), QStringLiteral("response"))});
    const PureRef<TPvsSubmission> filing = NewFiling();
    TDocument* document = PureRef<YDocument>(filing->GetDocument())->AsObject<TDocument>();
    // Taken before sending, for the comparison that shows the stored document was not changed.
    const QByteArray stored = document->Xml().SaveToBytes();

    Send(filing);

    EXPECT_EQ(Exchanges(), (QStringList{QStringLiteral("submit request"), QStringLiteral("submit poll"),
                                        QStringLiteral("delete request"), QStringLiteral("delete request")}));
    const QList<TTestGatewayRequest> requests = FGateway.Requests();
    EXPECT_EQ(requests.first().Class, QStringLiteral("CSSZ_PVPOJ"));
    // The gateway decrypted the envelope and verified the user's signature
    // over the marked sentence.
    const QByteArray content = FGateway.LastContent();
    EXPECT_TRUE(content.contains("<zamestnanec rc=\"8451234567\">")) << content.constData();
    // The mark is a comment right before the closing tag, with 36 hexadecimal digits and dashes in
    // braces. It is added only to the content that is sent, as FormXml has none. White space after
    // the tag is allowed.
    static const QRegularExpression markEnds(QStringLiteral("<!--\\{[0-9A-F-]{36}\\}--></pvpoj>\\s*$"));
    EXPECT_TRUE(markEnds.match(QString::fromUtf8(content)).hasMatch()) << content.constData();
    EXPECT_EQ(FGateway.LastDigest(), QStringLiteral("SHA256"));
    EXPECT_EQ(document->Xml().SaveToBytes(), stored);

    EXPECT_EQ(filing->GetPhase(), TSubmissionPhase::Finished);
    // Finished says only that the dialogue is over; the error in the answer is what denies
    // acceptance.
    EXPECT_FALSE(filing->GetAccepted());
    auto* answer = PureRef<YReceivedData>(filing->GetResponse())->AsObject<TCsszResponse2009>();
    ASSERT_EQ(answer->FormErrors().size(), 1U);
    EXPECT_EQ(answer->FormErrors().front().Messages.front().Text, QStringLiteral("Chybí datum nástupu"));
    EXPECT_EQ(answer->GetErrorCode(), 123);

    TCsszOutcomePage2009 page;
    // The page draws on both the filing and its document, so they are set before WriteContent.
    page.Submission = filing;
    page.Document = document;
    page.WriteContent(nullptr);
    QFile file(page.Folder() + page.FileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The page is written in an ANSI code page and not in UTF-8, so the Czech letters have to be
    // decoded before the search.
    const QString html = AnsiDecode(file.readAll());
    // The closing tag is left out of the searched text, as more may follow the message within the
    // item.
    EXPECT_TRUE(html.contains(QStringLiteral("<li>Chybí datum nástupu"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("odešlete celé podání znovu."))) << html.toStdString();
}
