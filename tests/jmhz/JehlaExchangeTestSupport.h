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
#include <zlib.h>

// The bytes as one gzip member, as the authority packs its status answers.
inline QByteArray JehlaTestGzip(const QByteArray& bytes)
{
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray packed(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(bytes.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    return packed;
}

// The status query's namespace as the authority's schema gives it.
inline const QString JehlaTestStatusNamespace = QStringLiteral("http://schemas.cssz.cz/JMHZ/dotazNaStav/2025");

// A "DZMHOdpoved": the overall state and one protocol per submission
// identifier, each with its state and its errors ("chyba" elements).
struct TJehlaTestStatusProtocol
{
    QString SubmissionId;
    QString Code = QStringLiteral("1");
    QString Name = QStringLiteral("Zpracováno");
    QString Errors{};
};

inline QByteArray JehlaTestStatusAnswer(const QList<TJehlaTestStatusProtocol>& protocols,
                                        const QString& code = QStringLiteral("1"))
{
    QString xml = QStringLiteral("<DZMHOdpoved xmlns=\"%1\"><stavMH><kod>%2</kod><nazev>Stav</nazev></stavMH>"
                                 "<protokoly>")
                      .arg(JehlaTestStatusNamespace, code);
    for (const TJehlaTestStatusProtocol& protocol : protocols)
        xml += QStringLiteral("<protokol><idKonkretnihoPodani>%1</idKonkretnihoPodani><kod>%2</kod><nazev>%3"
                              "</nazev><chybySeznam>%4</chybySeznam></protokol>")
                   .arg(protocol.SubmissionId, protocol.Code, protocol.Name, protocol.Errors);
    return (xml + QStringLiteral("</protokoly></DZMHOdpoved>")).toUtf8();
}

// The body of the gateway's answer to a status query: the processing result
// with the answer packed and in Base64.
inline QByteArray JehlaTestDzmhBody(const QByteArray& answer, const QString& result = QStringLiteral("OK"))
{
    return "<Message xmlns=\"urn:test:cssz:answer\"><Body><ProcessingResult result=\"" + result.toUtf8()
           + "\" errMsg=\"chyba\" errNumber=\"12\"><ProcessingResponse>" + JehlaTestGzip(answer).toBase64()
           + "</ProcessingResponse></ProcessingResult></Body></Message>";
}

// The whole GovTalk answer to a status query, as the authority delivers it
// into a data box, with optional GovTalk errors.
inline QByteArray JehlaTestDzmhResponse(const QByteArray& body, const QString& govTalkErrors = QString())
{
    return "<GovTalkMessage xmlns=\"http://www.govtalk.gov.uk/CM/envelope\"><EnvelopeVersion>2.0</EnvelopeVersion>"
           "<Header><MessageDetails><Class>CSSZ_DZMH</Class><Qualifier>response</Qualifier><Function>submit"
           "</Function></MessageDetails></Header><GovTalkDetails><GovTalkErrors>"
           + govTalkErrors.toUtf8() + "</GovTalkErrors></GovTalkDetails><Body>" + body + "</Body></GovTalkMessage>";
}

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
