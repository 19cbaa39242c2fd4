// CreateMessage with a 20 MB attachment through the data-box client to the
// local data-box peer, beside a bare libcurl POST of the same SOAP bytes to
// the same peer. The difference is the client's own work: the request built
// as XML with the attachment in Base64, its text in UTF-8, the answer read.
// Aim: within 1.5x. The peer runs in a child process so that the counter
// "peak_mb" (the heap's peak during one call above what it held before,
// sampled every millisecond) is the client's alone; aim: under 4 times the
// attachment.

#include "channels/http/TrustedRoots.h"
#include "channels/isds/TSnIsdsClient.h"
#include "foundation/system/MachineSettings.h"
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

// That is 20,971,520 bytes, which become 27,962,028 characters in Base64. The request is therefore
// about a third larger than the attachment before any XML is added.
constexpr qsizetype AttachmentSize = 20 * 1024 * 1024;
// Shared by both processes: the child gets its copy through `fork` and adds it to the peer, and
// the parent logs in with the same name and password.
const TTestIsdsBox Box{QStringLiteral("f7kx9ab"), QStringLiteral("Nová s.r.o."), QStringLiteral("12345678"),
                       QStringLiteral("nova01"), QStringLiteral("Heslo-7"), 31};

// The peer's process: its own application and peer, the port written to
// the pipe, alive until the parent ends it.
[[noreturn]] void RunPeer(int pipe)
{
    int count = 1;
    char name[] = "isds_peer";
    char* arguments[] = {name, nullptr};
    QCoreApplication application(count, arguments);
    TTestIsdsPeer peer(TTestPki::Instance().TlsServer());
    peer.AddBox(Box);
    const quint16 port = static_cast<quint16>(QUrl(peer.BaseUrl()).port());
    // `_exit` ends the child without running the exit handlers and static destructors it inherited
    // from the parent.
    if (write(pipe, &port, sizeof port) != sizeof port)
        _exit(1);
    // `pause` returns after a handled signal, hence the loop. SIGTERM from the parent's destructor
    // ends the process by default.
    for (;;)
        pause();
}

struct TBenchSetup
{
    static inline int ArgumentCount = 1;
    static inline char Name[] = "channels_bench";
    static inline char* Arguments[] = {Name, nullptr};

    // The order is the point here: test PKI, fork, port, application, settings, attachment. The
    // child is split off before the parent creates its Qt application or fills its heap with the
    // attachment.
    TBenchSetup()
    {
        // The authority and the server identity are fetched before the fork, so the child inherits
        // the ones the parent will trust.
        const QString caFile = TTestPki::Instance().Ca().CertificateFile;
        (void)TTestPki::Instance().TlsServer();
        int pipes[2];
        if (pipe(pipes) != 0)
            std::abort();
        // `fork` carries over only the calling thread, so it comes before this setup creates any
        // Qt object that might start others.
        Child = fork();
        if (Child == 0)
            RunPeer(pipes[1]);
        quint16 port = 0;
        // Blocks until the child has written its port, which happens after the peer exists and the
        // box is added. No request can therefore arrive too early.
        if (read(pipes[0], &port, sizeof port) != sizeof port)
            std::abort();
        BaseUrl = QStringLiteral("https://127.0.0.1:%1").arg(port);
        // Created on the heap after the fork, not as a plain member, because a process may have
        // only one application object and the child makes its own.
        Application = std::make_unique<QCoreApplication>(ArgumentCount, Arguments);
        SetTrustedRootsFile(caFile);
        const QString machine = Data.filePath(QStringLiteral("machine.ini"));
        {
            // The block ends the life of `settings`, which flushes the values to the file before
            // it is put to use below.
            QSettings settings(machine, QSettings::IniFormat);
            settings.setValue(QStringLiteral("Software/Orbo/Dokalis/Isds/ProductionUrl"), BaseUrl);
            settings.setValue(QStringLiteral("Software/Orbo/Dokalis/Isds/Namespace"), TTestIsdsPeer::Namespace());
        }
        SetMachineSettingsFile(machine);
        QByteArray content(AttachmentSize, Qt::Uninitialized);
        // Gives the same varied bytes on each run. The product repeats every 256 bytes and the
        // shifted part changes every 512, so byte 0 is 0 while byte 512 is 1. Every byte is
        // written, which is why the array could be left uninitialised.
        for (qsizetype i = 0; i < content.size(); ++i)
            content[i] = static_cast<char>((i * 131) ^ (i >> 9));
        Attachment = DataOfByteArray(content);
    }
    ~TBenchSetup()
    {
        // Runs before the members are destroyed, so the peer is gone before the rest of the setup.
        // `waitpid` then collects the child so that it does not remain as a zombie.
        kill(Child, SIGTERM);
        waitpid(Child, nullptr, 0);
    }

    // Builds a new message around the one shared attachment. Both benchmarks call it outside their
    // loops, so the assembly is not measured.
    PureRef<YIsdsMessage> Message() const
    {
        const PureRef<YIsdsMessage> message = TIsdsMessage::Create();
        message->GetEnvelope()->SetAnnotation(QStringLiteral("Příloha 20 MB"));
        message->GetEnvelope()->SetRecipientId(QStringLiteral("tax451u"));
        const PureRef<YIsdsFile> file = TIsdsFile::Create();
        file->SetName(QStringLiteral("priloha.bin"));
        file->SetContent(Attachment.get());
        message->GetFiles()->Add(file.get());
        return message;
    }

    pid_t Child = 0;
    QString BaseUrl;
    std::unique_ptr<QCoreApplication> Application;
    QTemporaryDir Data;
    PureRef<YPureData> Attachment;
};

TBenchSetup& Setup()
{
    static TBenchSetup setup;
    return setup;
}

// Keeps the bytes of the request the client makes; answers as the service.
class TCaptureClient : public TIsdsClient
{
    PURE_CLASS(TCaptureClient, TIsdsClient)
public:
    QByteArray Body;

protected:
    // Replaces the sending step only, so `CreateMessage` builds the request as usual. The canned
    // answer carries an id, which lets the call finish as a success without any network.
    TXmlDocument PostDocument(const TXmlDocument& request, const QString&) override
    {
        Body = IsdsRequestBody(request);
        return ParseIsdsAnswer(TestIsdsSoapAnswer(QStringLiteral("CreateMessage"), QStringLiteral("dm"),
                                                  QStringLiteral("<dmID>1</dmID>")));
    }
};

void CreateMessageThroughTheClient(benchmark::State& state)
{
    TBenchSetup& setup = Setup();
    const PureRef<YIsdsMessage> message = setup.Message();
    qint64 peak = 0;
    for (auto _ : state) {
        const PureRef<TSnIsdsClient> client = TSnIsdsClient::Create();
        client->SetLogin(TIsdsLogin::Create(Box.UserName, Box.Password).get());
        PureRef<YIsdsOperationStatus> status;
        QString id;
        // Starts after the client and login exist and just before the call, so the message and its
        // attachment are part of what was already held and not of the peak.
        THeapPeak heap;
        client->CreateMessage(message.get(), status, id);
        // Keeps the highest peak of all iterations, so one costly call is not averaged away.
        peak = std::max(peak, heap.Peak());
        if (!status || status->GetCode() != 0 || id.isEmpty())
            state.SkipWithError("the message was not created");
    }
    // A peak of 62,914,560 bytes is reported as 60 here and as 3 in the next counter, since the
    // attachment is 20 MB in the same units.
    state.counters["peak_mb"] = static_cast<double>(peak) / (1024 * 1024);
    state.counters["peak_x_attachment"] = static_cast<double>(peak) / AttachmentSize;
    state.SetBytesProcessed(state.iterations() * AttachmentSize);
}

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* target)
{
    static_cast<QByteArray*>(target)->append(data, static_cast<qsizetype>(size * count));
    return size * count;
}

void PostBare(benchmark::State& state)
{
    TBenchSetup& setup = Setup();
    const PureRef<TCaptureClient> capture = PureNew<TCaptureClient>();
    PureRef<YIsdsOperationStatus> status;
    QString id;
    // One call outside the loop yields the exact SOAP bytes, which are then posted repeatedly
    // without building them again.
    capture->CreateMessage(setup.Message().get(), status, id);
    const QByteArray body = capture->Body;
    const QByteArray url = (setup.BaseUrl + QStringLiteral("/DS/dz")).toUtf8();
    const QByteArray caFile = TTestPki::Instance().Ca().CertificateFile.toUtf8();
    const QByteArray user = Box.UserName.toUtf8();
    const QByteArray password = Box.Password.toUtf8();
    for (auto _ : state) {
        QByteArray answer;
        CURL* curl = curl_easy_init();
        curl_slist* headers = curl_slist_append(nullptr, "Content-Type: text/xml;charset=utf-8");
        curl_easy_setopt(curl, CURLOPT_URL, url.constData());
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        // Naming Basic alone lets libcurl send the credentials with the first request. The cast is
        // needed because the option is read as a long from a variadic call.
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<unsigned long>(CURLAUTH_BASIC));
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
        // Only the pointer is stored, so `body` has to outlive the transfer. The user name and
        // password above are strings that libcurl copies.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.constData());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
        // A finished transfer alone is not enough: the answer must also contain a message id,
        // which shows that the peer created the message.
        if (curl_easy_perform(curl) != CURLE_OK || !answer.contains("<dmID>"))
            state.SkipWithError("the bare post failed");
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
    }
    // Counts the attachment and not the larger SOAP body, as the other benchmark does, so that the
    // two rates share one base.
    state.SetBytesProcessed(state.iterations() * AttachmentSize);
}

} // namespace

// The iteration count is fixed for both, so the library does not choose its own and the peak is
// taken over the same five calls on every run.
BENCHMARK(CreateMessageThroughTheClient)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(PostBare)->Unit(benchmark::kMillisecond)->Iterations(5);
