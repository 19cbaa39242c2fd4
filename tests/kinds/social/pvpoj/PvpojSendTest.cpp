#include "channels/Endpoints.h"
#include "channels/RegisterChannels.h"
#include "channels/certificates/TStoredCertificate.h"
#include "channels/cssz/TCsszResponse.h"
#include "channels/cssz/TGovTalkCommunicator.h"
#include "channels/http/TrustedRoots.h"
#include "channels/inet/TInetConnection.h"
#include "filing/FilingFramework.h"
#include "filing/cssz/CsszCrypto.h"
#include "filing/cssz/TCsszOffice.h"
#include "store/TPvsSubmission.h"
#include "tests/channels/ChannelsTestSupport.h"
#include "tests/kinds/social/pvpoj/PvpojGoldenFiles.h"
#include "tests/kinds/social/pvpoj/PvpojTestPage.h"
#include "tests/store/TestAppPaths.h"
#include "tests/support/MachineSettingsOverride.h"
#include "tests/support/TestCsszGateway.h"

#include <QSettings>
#include <gtest/gtest.h>

// A premium report of 2016 and one of 2025 sent through the GovTalk channel to the local
// ČSSZ gateway: envelope 1.2 around the report in its namespace, signed by
// the test user and encrypted for the test ČSSZ certificate; the gateway
// opens and verifies it and accepts the report.

namespace {

class PvpojSend : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { SetTrustedRootsFile(TTestPki::Instance().Ca().CertificateFile); }
    static void TearDownTestSuite() { SetTrustedRootsFile(QString()); }

    void SetUp() override
    {
        RegisterCsszResponse();
        RegisterFilingFramework();
        RegisterChannels(FData.Path());
        FLogin.LogIn()->Certificate->LoadFromFile(TTestPki::Instance().User().Pkcs12File, TTestPki::Password());
        const PureRef<TStoredCertificate> encryption = PureNew<TStoredCertificate>(TCertificatePurpose::Encryption);
        encryption->LoadFromFile(TestCsszEncryption().CertificateFile, QString());
        CsszEncryptionCertificateService.Set([encryption] { return PureRef<YEnvelopedCertificate>(encryption); });
        QSettings settings(FData.File(QStringLiteral("machine.ini")), QSettings::IniFormat);
        settings.setValue(EndpointHostSetting(TEndpointHost::CsszGateway), FGateway.Host());
        settings.setValue(EndpointHostSetting(TEndpointHost::CsszGatewayTest), FGateway.Host());
        LoadEndpointHosts(settings);
    }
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

    void Send(const PureRef<TPvsSubmission>& filing)
    {
        std::unique_ptr<TCommunicator> channel = GovTalkCommunicatorService.Get()();
        static_cast<TGovTalkCommunicator*>(channel.get())->Clock = {[this] { return FNow; },
                                                                    [this](int milliseconds) { FNow += milliseconds; }};
        channel->Send(filing.get());
    }

    TestFolder FData;
    TestAppPaths FPaths;
    MachineSettingsOverride FSettings{
        {{QStringLiteral("Software/Orbo/Dokalis/CsszEnvelopeNamespace"), QStringLiteral("urn:test:cssz:envelope:1.2")}}};
    TTestLogin FLogin;
    TTestCsszGateway FGateway{TTestPki::Instance().TlsServer()};
    qint64 FNow = 1000000;
};

} // namespace

TEST_F(PvpojSend, TheGatewayOpensAndAcceptsAReportOfEachPeriodInItsNamespace)
{
    struct TCase
    {
        PureRef<TKind> Kind;
        const char* Golden;
        const char* Root;
        const char* Sender;
        const char* Total;
    };
    const QList<TCase> cases = {
        {PvpojKind2016Instance(), "CSSZ_PVPOJ_2016-regular.xml",
         "<pvpoj xmlns=\"http://schemas.cssz.cz/POJ/PVPOJ2016\">", "<SENDER ISDSreport=\"XML+HTML\"/>",
         "<pojistneCelkem>12601</pojistneCelkem>"},
        {PvpojKind2025Instance(), "CSSZ_PVPOJ_2025-regular.xml",
         "<pvpoj xmlns=\"http://schemas.cssz.cz/POJ/PVPOJ2025\">", "<SENDER ISDSreport=\"3\"/>",
         "<pojistneUhrada>1689</pojistneUhrada>"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Golden);
        const PureRef<TPvsSubmission> filing = TPvsSubmission::CreateNew(test.Kind.get());
        TXmlDocument report = TXmlDocument::Create();
        ASSERT_TRUE(report.LoadBytes(ReadGoldenFile(QLatin1String(test.Golden))));
        filing->GetDocument()->LoadXml(report);

        Send(filing);

        ASSERT_FALSE(FGateway.Requests().isEmpty());
        EXPECT_EQ(FGateway.Requests().last().Class, QStringLiteral("CSSZ_PVPOJ"));
        const QByteArray content = FGateway.LastContent();
        for (const char* part : {test.Root, test.Sender, test.Total})
            EXPECT_TRUE(content.contains(part)) << part << "\n" << content.constData();
        EXPECT_FALSE(content.contains("meta_")) << content.constData();
        EXPECT_EQ(filing->GetPhase(), TSubmissionPhase::Finished);
        EXPECT_TRUE(filing->GetAccepted());
    }
}
