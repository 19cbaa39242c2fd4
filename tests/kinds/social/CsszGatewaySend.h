/*
 * Prepares the process-wide services for a filing sent to a gateway that belongs to the fixture,
 * and empties them again afterwards. SetUp registers the services, then loads the certificates and
 * turns the gateway endpoints to the local host. A derived test then calls Send, which runs the
 * registered communicator on a simulated clock. The order matters, because Send takes its channel
 * from a service that is empty after TearDown.
 */
#pragma once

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
#include "tests/store/TestAppPaths.h"
#include "tests/support/MachineSettingsOverride.h"
#include "tests/support/TestCsszGateway.h"

#include <QSettings>
#include <gtest/gtest.h>

// A filing sent through the GovTalk channel to the local ČSSZ gateway with
// the test PKI: the user signs, the envelope is encrypted for the test ČSSZ
// certificate, and the gateway opens, verifies and answers it.
class CsszGatewaySend : public ::testing::Test
{
protected:
    // Set once for the suite, so the test roots are in place before the first SetUp and until
    // after the last TearDown.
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
        // The lambda holds its own reference, which keeps the certificate alive after SetUp
        // returns. Setting it after the registrations makes it replace whatever they put there.
        CsszEncryptionCertificateService.Set([encryption] { return PureRef<YEnvelopedCertificate>(encryption); });
        QSettings settings(FData.File(QStringLiteral("machine.ini")), QSettings::IniFormat);
        // Both gateway endpoints get the same host, so the filing reaches the local gateway
        // whichever of the two its channel picks.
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
        // The cast is unchecked, so the service must make a TGovTalkCommunicator. A wait only adds
        // to FNow: from 1000000, a wait of 5000 milliseconds makes the next reading 1005000, and
        // no real time passes.
        static_cast<TGovTalkCommunicator*>(channel.get())->Clock = {[this] { return FNow; },
                                                                    [this](int milliseconds) { FNow += milliseconds; }};
        channel->Send(filing.get());
    }

    TestFolder FData;
    TestAppPaths FPaths;
    MachineSettingsOverride FSettings{{{QStringLiteral("Software/Orbo/Dokalis/CsszEnvelopeNamespace"),
                                        QStringLiteral("urn:test:cssz:envelope:1.2")}}};
    TTestLogin FLogin;
    TTestCsszGateway FGateway{TTestPki::Instance().TlsServer()};
    // Belongs to the fixture and not to Send, so a second filing of the same test goes on from the
    // time the first one reached.
    qint64 FNow = 1000000;
};
