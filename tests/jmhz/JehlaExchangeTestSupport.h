#pragma once

#include "channels/CsszEnvelopeCrypto.h"
#include "channels/Endpoints.h"
#include "channels/LoggedUser.h"
#include "channels/http/TrustedRoots.h"
#include "channels/isds/IsdsSetup.h"
#include "channels/wapi/TWapiWebCall.h"
#include "filing/cssz/CsszCrypto.h"
#include "jmhz/JehlaApep.h"
#include "jmhz/JehlaIsds.h"
#include "store/TIsdsLogin.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MachineSettingsOverride.h"
#include "tests/support/RecordingLogger.h"
#include "tests/support/TestCsszGateway.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestIsdsPeer.h"
#include "tests/support/TestPki.h"

#include <QSettings>
#include <memory>

// The step lines and GUI-thread calls of an exchange as its worker would
// make them, run here directly: "begin <image> <text>", "end <text>".
class TTestJehlaCallbacks : public TPureObject, public virtual YJehlaMonitorCallbacks
{
    PURE_CLASS(TTestJehlaCallbacks, TPureObject, YJehlaMonitorCallbacks)
public:
    void StepBegin(int imageIndex, const QString& text) override
    {
        Steps.append(QStringLiteral("begin %1 %2").arg(imageIndex).arg(text));
    }
    void StepEnd(const QString& text) override { Steps.append(QStringLiteral("end ") + text); }
    PureRef<YPureObject> SignAndEncrypt(const TJehlaHandlingPayload& payload) override
    {
        ++Signings;
        return TJehlaApepHandling::SignAndEncrypt(payload);
    }
    PureRef<YPureObject> GetDataBoxLogin() override { return Login; }

    QStringList Steps;
    int Signings = 0;
    // What the company's login reads as: a YIsdsLogin, an operation error or nil.
    PureRef<YPureObject> Login;
};

// The logged-in user of the program with a signing certificate of the test PKI.
class TTestJehlaUser : public TPureObject, public virtual YLoggedUser
{
    PURE_CLASS(TTestJehlaUser, TPureObject, YLoggedUser)
public:
    explicit TTestJehlaUser(const TTestIdentity& identity)
    {
        Certificate->LoadFromFile(identity.Pkcs12File, TTestPki::Password());
    }
    PureRef<TStoredCertificate> GetSigningCertificate() override { return Certificate; }

    const PureRef<TStoredCertificate> Certificate = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
};

// The boxes of the data-box exchanges: the company's, the authority's JMHZ
// box (the ČSSZ's test box stands in for it in the test environment, so both
// settings name it) and a stranger's.
inline TTestIsdsBox JehlaCompanyBox()
{
    return {QStringLiteral("f7kx9ab"), QStringLiteral("Nová a syn s.r.o."), QStringLiteral("12345678"),
            QStringLiteral("nova01"), QStringLiteral("Heslo&<tajne>7"), 31};
}
inline TTestIsdsBox JehlaAuthorityBox()
{
    return {QStringLiteral("jmhz9ts"), QStringLiteral("ČSSZ - Jednotné měsíční hlášení zaměstnavatele"),
            QStringLiteral("00006963"), QString(), QString(), 0};
}
inline TTestIsdsBox JehlaStrangerBox()
{
    return {QStringLiteral("zlo4444"), QStringLiteral("Podvodník s.r.o."), QStringLiteral("87654321"),
            QStringLiteral("cizi01"), QStringLiteral("Cizi-heslo-1"), 31};
}

// The input system's protocol of an accepted shipment as the authority
// delivers it: the protocol text naming the submission, then the items.
inline QByteArray JehlaAcceptedProtocol(const QString& submissionId, const QByteArray& items)
{
    return "<!--" + TestJehlaProtocolComment(QStringLiteral("Podání bylo přijato"), submissionId).toUtf8()
           + "--><GovTalkMessage xmlns=\"http://www.govtalk.gov.uk/CM/envelope\"><EnvelopeVersion>2.0"
             "</EnvelopeVersion><Header><MessageDetails><Class>CSSZ_JMHZ</Class><Qualifier>response</Qualifier>"
             "<Function>submit</Function></MessageDetails></Header><Body><Message xmlns=\"urn:test:cssz:answer\">"
             "<Body><ProcessingResult><Details>"
           + items + "</Details></ProcessingResult></Body></Message></Body></GovTalkMessage>";
}

// The authority's JMHZ box answering every message to it at once: the
// protocol for a shipment, the status answer for a query.
inline TTestIsdsScript JehlaAuthorityAnswers(const QByteArray& protocol, const QByteArray& status)
{
    TTestIsdsScript script;
    script.DeliveryStates = {6};
    script.Reply = [protocol, status](const TTestIsdsMessage& sent) {
        const bool isQuery = sent.Files.value(0).Name.startsWith(QStringLiteral("Dotaz"));
        TTestIsdsMessage answer;
        answer.SenderId = JehlaAuthorityBox().Id;
        answer.RecipientId = JehlaCompanyBox().Id;
        answer.Annotation = QStringLiteral("Odpověď na e-Podání z DZ ") + sent.Id;
        answer.Files = {{QStringLiteral("odpoved.xml"),
                         isQuery ? JehlaTestDzmhResponse(JehlaTestDzmhBody(status)) : protocol}};
        answer.DeliveryTime = QDateTime::currentDateTime();
        answer.AcceptanceTime = answer.DeliveryTime;
        answer.Status = 4;
        return QList{answer};
    };
    return script;
}

// Both authorities' peers on 127.0.0.1 with the settings pointing at them
// (production and test alike: the suite runs in either build), the test CA
// trusted, the envelope's cryptography and certificates registered, and
// every log recorded.
class TJehlaExchangeBench
{
public:
    TJehlaExchangeBench()
        : FSettings({{QStringLiteral("Software/Orbo/Dokalis/Isds/ProductionUrl"), FIsds.BaseUrl()},
                     {QStringLiteral("Software/Orbo/Dokalis/Isds/TestUrl"), FIsds.BaseUrl()},
                     {QStringLiteral("Software/Orbo/Dokalis/Isds/Namespace"), TTestIsdsPeer::Namespace()},
                     {QStringLiteral("Software/Orbo/Dokalis/Isds/JmhzDataBoxId"), JehlaAuthorityBox().Id},
                     {QStringLiteral("Software/Orbo/Dokalis/Isds/CsszTestDataBoxId"), JehlaAuthorityBox().Id},
                     {QStringLiteral("Software/Orbo/Dokalis/Isds/PortalUrl"), QStringLiteral("https://portal.test/")},
                     {QStringLiteral("Software/Orbo/Dokalis/Isds/ListPageSize"), 2}})
    {
        SetTrustedRootsFile(TTestPki::Instance().Ca().CertificateFile);
        SetGatewayHost(FGateway.Host());
        for (const TTestIsdsBox& box : {JehlaCompanyBox(), JehlaAuthorityBox(), JehlaStrangerBox()})
            FIsds.AddBox(box);
        RegisterCsszEnvelopeCrypto();
        FEncryption->LoadFromFile(TestCsszEncryption().DerFile, QString());
        CsszEncryptionCertificateService.Set(
            [certificate = FEncryption] { return PureRef<YEnvelopedCertificate>(certificate); });
        LogIn(TTestPki::Instance().User());
        auto logger = std::make_unique<TRecordingLogger>();
        Log = logger.get();
        SetGlobalLogger(std::move(logger));
    }
    ~TJehlaExchangeBench()
    {
        SetGlobalLogger(nullptr);
        LoggedUserService.Set({});
        CsszEncryptionCertificateService.Set({});
        CsszCryptoService.Set({});
        SetGatewayHost(QString());
        SetTrustedRootsFile(QString());
    }
    TJehlaExchangeBench(const TJehlaExchangeBench&) = delete;
    TJehlaExchangeBench& operator=(const TJehlaExchangeBench&) = delete;

    void SetGatewayHost(const QString& host)
    {
        const QString fileName = FFolder.File(QStringLiteral("endpoints.ini"));
        {
            QSettings settings(fileName, QSettings::IniFormat);
            settings.setValue(EndpointHostSetting(TEndpointHost::CsszGateway), host);
            settings.setValue(EndpointHostSetting(TEndpointHost::CsszGatewayTest), host);
        }
        LoadEndpointHosts(QSettings(fileName, QSettings::IniFormat));
    }

    void LogIn(const TTestIdentity& identity)
    {
        const PureRef<YLoggedUser> user = PureNew<TTestJehlaUser>(identity);
        LoggedUserService.Set([user] { return user; });
    }

    // A fixed clock and short limits.
    static TJehlaExchangeSeams Seams()
    {
        TJehlaExchangeSeams seams;
        seams.Clock = [] { return QDateTimeToDateTime(QDateTime(QDate(2025, 4, 1), QTime(10, 15, 30))); };
        seams.Transport = [] {
            TWapiTransport transport = TWapiTransport::Configured();
            transport.ConnectTimeoutSeconds = 5;
            transport.StallSeconds = 5;
            transport.TotalSeconds = 30;
            return transport;
        };
        return seams;
    }

    static PureRef<YPureObject> CompanyLogin()
    {
        return JehlaDataBoxLoginOf(TIsdsLogin::Create(JehlaCompanyBox().UserName, JehlaCompanyBox().Password).get());
    }

    TTestCsszGateway& Gateway() { return FGateway; }
    const TTestCsszGateway& Gateway() const { return FGateway; }
    TTestIsdsPeer& Isds() { return FIsds; }
    // The program's log, the web calls' log with its wire dump and the
    // envelope's log, as far as written.
    QString LogText() const
    {
        return (FAppLog.Lines() + FWapiLog.Lines() + Log->Lines).join(u'\n');
    }

    TRecordingLogger* Log = nullptr;

private:
    TestFolder FFolder;
    TTestCsszGateway FGateway{TTestPki::Instance().TlsServer()};
    TTestIsdsPeer FIsds{TTestPki::Instance().TlsServer()};
    MachineSettingsOverride FSettings;
    const PureRef<TStoredCertificate> FEncryption = PureNew<TStoredCertificate>(TCertificatePurpose::Encryption);
    TLogCapture FAppLog{AppLog(), TPureLogLevel::Progress};
    TLogCapture FWapiLog{WapiLog(), TPureLogLevel::Progress};
};
