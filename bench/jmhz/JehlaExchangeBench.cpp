// Sending a generated report of about 15 MB through the two exchanges of the
// employer-report channel, each beside the bare work it stands on, against
// the local peers in the same run:
// - the gateway's exchange (payload, signing and encrypting for the ČSSZ, the
//   GovTalk message, the POST, the acknowledgement read) beside OpenSSL's CMS
//   signing and enveloping of the same bytes and a bare libcurl POST of a
//   GovTalk message around them to the same gateway;
// - the data-box exchange (boxes verified, the message with the report as
//   its file sent) beside a bare libcurl POST of the same SOAP bytes.
// Aims: within 1.3x. The peers run in a child process, so that the counter
// "peak_x_report" (the heap's peak during one exchange above what it held
// before, sampled every millisecond, over the report's size) is the
// exchange's alone; aim: under 4.

#include "bench/jmhz/JehlaBenchParties.h"
#include "channels/CsszEnvelopeCrypto.h"
#include "channels/Endpoints.h"
#include "channels/LoggedUser.h"
#include "channels/http/TrustedRoots.h"
#include "filing/cssz/CsszCrypto.h"
#include "foundation/system/MachineSettings.h"
#include "jmhz/JehlaApep.h"
#include "jmhz/JehlaIsds.h"
#include "store/TIsdsLogin.h"
#include "tests/support/JehlaReportGenerator.h"
#include "tests/support/TestCsszGateway.h"
#include "tests/support/HeapPeak.h"
#include "tests/support/TestIsdsPeer.h"
#include "tests/support/TestPki.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <benchmark/benchmark.h>
#include <csignal>
#include <curl/curl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int FormCount = 1500;
constexpr int FormPadding = 163;

const TTestIsdsBox& Company = JehlaBenchCompany;
const TTestIsdsBox& Authority = JehlaBenchAuthority;

// The peers' process: its own application, the gateway and the data-box
// peer, their ports written to the pipe, alive until the parent ends it.
[[noreturn]] void RunPeers(int pipe)
{
    int count = 1;
    char name[] = "jmhz_peers";
    char* arguments[] = {name, nullptr};
    // A benchmark of this run may have made the parent's application before.
    std::unique_ptr<QCoreApplication> application;
    if (!QCoreApplication::instance())
        application = std::make_unique<QCoreApplication>(count, arguments);
    TTestCsszGateway gateway(TTestPki::Instance().TlsServer());
    TTestIsdsPeer isds(TTestPki::Instance().TlsServer());
    isds.AddBox(Company);
    isds.AddBox(Authority);
    const quint16 ports[] = {gateway.Port(), static_cast<quint16>(QUrl(isds.BaseUrl()).port())};
    if (write(pipe, ports, sizeof ports) != sizeof ports)
        _exit(1);
    for (;;)
        pause();
}

class TSigningUser : public TPureObject, public virtual YLoggedUser
{
    PURE_CLASS(TSigningUser, TPureObject, YLoggedUser)
public:
    TSigningUser() { Certificate->LoadFromFile(TTestPki::Instance().User().Pkcs12File, TTestPki::Password()); }
    PureRef<TStoredCertificate> GetSigningCertificate() override { return Certificate; }

    const PureRef<TStoredCertificate> Certificate = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
};

using TDirectCallbacks = TJehlaDirectCallbacks;

struct TBench
{
    static inline int ArgumentCount = 1;
    static inline char Name[] = "jmhz_bench";
    static inline char* Arguments[] = {Name, nullptr};

    TBench()
    {
        const QString caFile = TTestPki::Instance().Ca().CertificateFile;
        (void)TTestPki::Instance().TlsServer();
        (void)TestCsszEncryption();
        int pipes[2];
        if (pipe(pipes) != 0)
            std::abort();
        Child = fork();
        if (Child == 0)
            RunPeers(pipes[1]);
        quint16 ports[2] = {};
        if (read(pipes[0], ports, sizeof ports) != sizeof ports)
            std::abort();
        GatewayHost = QStringLiteral("127.0.0.1:%1").arg(ports[0]);
        IsdsUrl = QStringLiteral("https://127.0.0.1:%1").arg(ports[1]);
        if (!QCoreApplication::instance())
            Application = std::make_unique<QCoreApplication>(ArgumentCount, Arguments);
        SetTrustedRootsFile(caFile);
        const QString endpoints = Folder.filePath(QStringLiteral("endpoints.ini"));
        {
            QSettings settings(endpoints, QSettings::IniFormat);
            settings.setValue(EndpointHostSetting(TEndpointHost::CsszGateway), GatewayHost);
            settings.setValue(EndpointHostSetting(TEndpointHost::CsszGatewayTest), GatewayHost);
        }
        LoadEndpointHosts(QSettings(endpoints, QSettings::IniFormat));
        const QString machine = Folder.filePath(QStringLiteral("machine.ini"));
        {
            QSettings settings(machine, QSettings::IniFormat);
            for (const char* name : {"ProductionUrl", "TestUrl"})
                settings.setValue(QStringLiteral("Software/Orbo/Dokalis/Isds/") + QLatin1String(name), IsdsUrl);
            settings.setValue(QStringLiteral("Software/Orbo/Dokalis/Isds/Namespace"), TTestIsdsPeer::Namespace());
            for (const char* name : {"JmhzDataBoxId", "CsszTestDataBoxId"})
                settings.setValue(QStringLiteral("Software/Orbo/Dokalis/Isds/") + QLatin1String(name), Authority.Id);
        }
        SetMachineSettingsFile(machine);
        RegisterCsszEnvelopeCrypto();
        Encryption->LoadFromFile(TestCsszEncryption().DerFile, QString());
        CsszEncryptionCertificateService.Set([this] { return PureRef<YEnvelopedCertificate>(Encryption); });
        const PureRef<YLoggedUser> user = PureNew<TSigningUser>();
        LoggedUserService.Set([user] { return user; });

        TJehlaTestReport report;
        report.Forms = FormCount;
        report.FormPadding = FormPadding;
        ReportBytes = GenerateJehlaReport(report);
        Report = TXmlDocument::Create();
        if (!Report.LoadUtf8(ReportBytes))
            std::abort();
    }
    ~TBench()
    {
        kill(Child, SIGTERM);
        waitpid(Child, nullptr, 0);
    }

    TJehlaPayloadCallback Payload(const QString& formCode) const
    {
        return [this, formCode](TJehlaHandlingPayload& payload) {
            payload.FormCode = formCode;
            payload.VariableSymbol = QStringLiteral("1234567890");
            payload.FileStem = QStringLiteral("Podani");
            payload.Document = Report;
        };
    }

    pid_t Child = 0;
    QString GatewayHost;
    QString IsdsUrl;
    std::unique_ptr<QCoreApplication> Application;
    QTemporaryDir Folder;
    const PureRef<TStoredCertificate> Encryption = PureNew<TStoredCertificate>(TCertificatePurpose::Encryption);
    QByteArray ReportBytes;
    TXmlDocument Report;
};

TBench& Bench()
{
    static TBench bench;
    return bench;
}

void Counters(benchmark::State& state, qint64 peak)
{
    const double report = static_cast<double>(Bench().ReportBytes.size());
    state.counters["report_mb"] = report / 1e6;
    if (peak > 0)
        state.counters["peak_x_report"] = static_cast<double>(peak) / report;
    state.SetBytesProcessed(state.iterations() * Bench().ReportBytes.size());
}

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* target)
{
    static_cast<QByteArray*>(target)->append(data, static_cast<qsizetype>(size * count));
    return size * count;
}

// A bare POST; false when it fails or the answer lacks the mark.
bool PostBare(const QByteArray& url, const QByteArray& body, const char* contentType, const QByteArray& user,
              const QByteArray& password, const QByteArray& mark)
{
    const QByteArray caFile = TrustedRootsFile().toUtf8();
    QByteArray answer;
    CURL* curl = curl_easy_init();
    curl_slist* headers = curl_slist_append(nullptr, contentType);
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (!user.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<unsigned long>(CURLAUTH_BASIC));
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.constData());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    const bool done = curl_easy_perform(curl) == CURLE_OK && answer.contains(mark);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return done;
}

// One send of the report through a new exchange, which then stands in the
// state given.
template <class Handling>
void SendReport(benchmark::State& state, TJehlaHandlingState sent)
{
    TBench& bench = Bench();
    const PureRef<TDirectCallbacks> callbacks = PureNew<TDirectCallbacks>();
    const TJehlaPayloadCallback payload = bench.Payload(QStringLiteral("JMHZ25"));
    qint64 peak = 0;
    for (auto _ : state) {
        const PureRef<YJehlaHandling> handling = Handling::Create(JehlaShipmentExchange);
        TJehlaHandlingOutcome outcome;
        THeapPeak heap;
        handling->Execute(QStringLiteral("podání"), callbacks.get(), nullptr, outcome, payload);
        peak = std::max(peak, heap.Peak());
        if (outcome.Error || handling->GetState() != sent)
            state.SkipWithError("The report was not sent.");
    }
    Counters(state, peak);
}

void BM_ApepSend(benchmark::State& state)
{
    SendReport<TJehlaApepHandling>(state, TJehlaHandlingState::Processing);
}
BENCHMARK(BM_ApepSend)->Unit(benchmark::kMillisecond)->Iterations(5);

// OpenSSL's CMS of the same bytes, a GovTalk message around them, and a bare
// POST of it to the same gateway.
void BM_BareSignEncryptAndPost(benchmark::State& state)
{
    TBench& bench = Bench();
    const QByteArray url = (QStringLiteral("https://") + bench.GatewayHost + QStringLiteral("/VREP/submission")).toUtf8();
    for (auto _ : state) {
        const QByteArray message =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><GovTalkMessage xmlns=\"http://www.govtalk.gov.uk/CM/envelope\">"
            "<EnvelopeVersion>2.0</EnvelopeVersion><Header><MessageDetails><Class>CSSZ_JMHZ</Class>"
            "<Qualifier>request</Qualifier><Function>submit</Function></MessageDetails></Header>"
            "<GovTalkDetails><Keys><Key Type=\"vars\">1234567890</Key></Keys></GovTalkDetails><Body>"
            + TestCsszEnvelope(bench.ReportBytes, TTestPki::Instance().User()).replace("eType=\"TEST\"", "eType=\"JMHZ25\"")
            + "</Body></GovTalkMessage>";
        if (!PostBare(url, message, "Content-Type: text/xml; charset=utf-8", {}, {}, "<Qualifier>acknowledgement<"))
            state.SkipWithError("The bare post was not acknowledged.");
    }
    Counters(state, 0);
}
BENCHMARK(BM_BareSignEncryptAndPost)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_IsdsSend(benchmark::State& state)
{
    SendReport<TJehlaIsdsHandling>(state, TJehlaHandlingState::Delivering);
}
BENCHMARK(BM_IsdsSend)->Unit(benchmark::kMillisecond)->Iterations(5);

// Keeps the bytes of the message the exchange's client would send.
class TCaptureClient : public TIsdsClient
{
    PURE_CLASS(TCaptureClient, TIsdsClient)
public:
    QByteArray Body;

protected:
    TXmlDocument PostDocument(const TXmlDocument& request, const QString&) override
    {
        Body = TJehlaIsdsClient::RequestBody(request);
        TXmlDocument answer = TXmlDocument::Create();
        answer.LoadUtf8(TestIsdsSoapAnswer(QStringLiteral("CreateMessage"), QStringLiteral("dm"),
                                           QStringLiteral("<dmID>1</dmID>")));
        return answer;
    }
};

void BM_IsdsBarePost(benchmark::State& state)
{
    TBench& bench = Bench();
    const PureRef<YIsdsMessage> message = TIsdsMessage::Create();
    message->GetEnvelope()->SetAnnotation(QStringLiteral("JMHZ - Podani"));
    message->GetEnvelope()->SetRecipientId(Authority.Id);
    const PureRef<YIsdsFile> file = TIsdsFile::Create();
    file->SetName(QStringLiteral("Podani.xml"));
    file->SetContent(PureNew<TPureData>(TJehlaIsdsClient::RequestBody(bench.Report)).get());
    message->GetFiles()->Add(file.get());
    const PureRef<TCaptureClient> capture = PureNew<TCaptureClient>();
    PureRef<YIsdsOperationStatus> status;
    QString id;
    capture->CreateMessage(message.get(), status, id);
    const QByteArray url = (bench.IsdsUrl + QStringLiteral("/DS/dz")).toUtf8();
    for (auto _ : state)
        if (!PostBare(url, capture->Body, "Content-Type: text/xml;charset=utf-8", Company.UserName.toUtf8(),
                      Company.Password.toUtf8(), "<dmID>"))
            state.SkipWithError("The bare post failed.");
    Counters(state, 0);
}
BENCHMARK(BM_IsdsBarePost)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
