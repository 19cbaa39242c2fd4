// The online validation of a report of 1,500 forms (about 17 MB) whose answer
// rejects every form, against the local validation peer: the whole run
// (copy, request, call, evaluation, delivery on the GUI thread) beside a bare
// libcurl POST of the same request bytes and a bare libxml2 parse of the same
// answer; and the protocol built from that answer alone.

#include "channels/Endpoints.h"
#include "channels/http/TrustedRoots.h"
#include "jmhz/JehlaDocument.h"
#include "jmhz/JehlaEvaluators.h"
#include "jmhz/JehlaGuid.h"
#include "jmhz/JehlaValidation.h"
#include "jmhz/JehlaWorker.h"
#include "tests/support/JehlaReportGenerator.h"
#include "tests/support/TestJehlaValidationPeer.h"
#include "tests/support/TestPki.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <libxml/parser.h>

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

namespace {

// Times the online validation of a large report against a local peer, then the same transfer done
// with plain library calls, and last the building of the protocol without any network. Bench()
// prepares the peer, the document, the request bytes and the expected answer once, and the
// benchmarks share them. The peer's script and the expected answer come from the same function, so
// a received answer can be compared byte for byte. Each benchmark checks its result, so a run that
// did less work is reported as an error.
constexpr int FormCount = 1500;
constexpr int FormPadding = 185;

// Gives each form one error, tied to it by the form's identifier. The codes repeat after 50 forms:
// index 49 gets 1049 and index 50 gets 1000 again, so each code falls on 30 of the 1,500 forms.
TTestValidationScript RejectEveryForm()
{
    TTestValidationScript script;
    script.Answer = TTestValidationAnswer::Errors;
    for (int index = 0; index < FormCount; ++index)
        script.Errors.append({QString::number(1000 + index % 50), QStringLiteral("Chybné datum nástupu"),
                              QStringLiteral("Formular"), JehlaTestFormId(index)});
    return script;
}

// Keeps the peer and its folder alive for the whole run, together with the request and answer
// bytes prepared ahead of the timing.
struct TBench
{
    QTemporaryDir Folder;
    std::unique_ptr<TTestJehlaValidationPeer> Peer;
    PureRef<YJehlaDocument> Document;
    QByteArray Request;
    QByteArray Answer;
};

TBench& Bench()
{
    // Static because QCoreApplication goes on referring to its arguments after construction.
    static int argc = 1;
    static char name[] = "jmhz_bench";
    static char* argv[] = {name, nullptr};
    // Another benchmark of the run may have made the application.
    static const std::unique_ptr<QCoreApplication> application =
        QCoreApplication::instance() ? nullptr : std::make_unique<QCoreApplication>(argc, argv);
    static TBench bench = [] {
        JehlaWorkers::Start();
        SetTrustedRootsFile(TTestPki::Instance().Ca().CertificateFile);
        TBench made;
        made.Peer = std::make_unique<TTestJehlaValidationPeer>(TTestPki::Instance().TlsServer());
        made.Peer->SetScript(RejectEveryForm());
        const QString settings = made.Folder.filePath(QStringLiteral("machine.ini"));
        // The temporary QSettings writes the file when it is destroyed at the end of this
        // statement, so the next one already reads the peer's host from it.
        QSettings(settings, QSettings::IniFormat)
            .setValue(EndpointHostSetting(TEndpointHost::CsszValidation), made.Peer->Host());
        LoadEndpointHosts(QSettings(settings, QSettings::IniFormat));
        TJehlaTestReport report;
        report.Forms = FormCount;
        report.FormPadding = FormPadding;
        const QString fileName = made.Folder.filePath(QStringLiteral("jmhz.xml"));
        WriteJehlaReport(fileName, report);
        made.Document = TJehlaDocument::CreateFromFile(fileName);
        // The time and identifier are fixed here, so the bare call sends the same bytes in each
        // iteration. The request is built from a clone of the document's XML.
        made.Request = BuildJehlaValidationRequest(made.Document->CloneXml(), Now(), NewUpperGuid());
        made.Answer = TestValidationAnswer(RejectEveryForm());
        return made;
    }();
    return bench;
}

// Runs the whole validation from its start to the delivered protocol, using one validation object
// for the five iterations.
void BM_ValidateRejectedReport(benchmark::State& state)
{
    TBench& bench = Bench();
    const PureRef<TJehlaValidation> validation = PureNew<TJehlaValidation>();
    for (auto _ : state) {
        validation->Start(bench.Document.get());
        // The result is delivered through this thread's event loop, so events must be handled
        // until no worker is left. Only then can the state be read below.
        while (JehlaWorkers::RunningCount() > 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Checking the count as well as the state catches an answer that was only partly
        // evaluated.
        if (validation->GetState() != TJehlaValidationState::Invalid
            || validation->GetProtocol()->GetComponentReports()->GetCount() != FormCount)
            state.SkipWithError("The validation did not reject every form.");
    }
    // The size of the prepared request in millions of bytes: 17,000,000 bytes show as 17.
    state.counters["MB"] = static_cast<double>(bench.Request.size()) / 1e6;
}
BENCHMARK(BM_ValidateRejectedReport)->Unit(benchmark::kMillisecond)->Iterations(5);

// Called by libcurl for each piece of the answer as it arrives, so the pieces are appended. The
// returned length must equal the length given, or libcurl aborts the transfer.
size_t Collect(char* data, size_t size, size_t count, void* body)
{
    static_cast<QByteArray*>(body)->append(data, static_cast<qsizetype>(size * count));
    return size * count;
}

// Posts the prepared request and parses the answer with no further evaluation. A new handle is
// made in each iteration, so the time includes connecting and the TLS handshake.
void BM_BareCurlPostAndParse(benchmark::State& state)
{
    TBench& bench = Bench();
    const QByteArray url = (QStringLiteral("https://") + bench.Peer->Host() + QStringLiteral("/ePodaniValidace.svc")).toUtf8();
    const QByteArray roots = TrustedRootsFile().toLocal8Bit();
    for (auto _ : state) {
        CURL* handle = curl_easy_init();
        curl_slist* headers = curl_slist_append(nullptr, "Content-Type: text/xml; charset=utf-8");
        headers = curl_slist_append(headers, "SOAPAction: \"ePodaniValidace\"");
        // An empty Expect header stops libcurl from announcing a large body and waiting for the
        // server's consent before sending it.
        headers = curl_slist_append(headers, "Expect:");
        QByteArray body;
        curl_easy_setopt(handle, CURLOPT_URL, url.constData());
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle, CURLOPT_CAINFO, roots.constData());
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
        // libcurl doesn't copy these bytes, so the request must stay unchanged until the call
        // ends. The size is passed separately so that libcurl needn't search for a terminating
        // zero.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, bench.Request.constData());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(bench.Request.size()));
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Collect);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
        if (curl_easy_perform(handle) != CURLE_OK || body != bench.Answer)
            state.SkipWithError("The bare call failed.");
        curl_slist_free_all(headers);
        curl_easy_cleanup(handle);
        // A failed parse gives null, which xmlFreeDoc accepts. XML_PARSE_NONET keeps the parser
        // from fetching anything over the network.
        xmlDocPtr answer = xmlReadMemory(body.constData(), static_cast<int>(body.size()), nullptr, "UTF-8", XML_PARSE_NONET);
        benchmark::DoNotOptimize(answer);
        xmlFreeDoc(answer);
    }
}
BENCHMARK(BM_BareCurlPostAndParse)->Unit(benchmark::kMillisecond)->Iterations(5);

// Parses the prepared answer and builds the protocol from it, both within the timed loop.
void BM_ProtocolFromAnswer(benchmark::State& state)
{
    TBench& bench = Bench();
    for (auto _ : state) {
        TXmlDocument answer = TXmlDocument::Create();
        answer.LoadUtf8(bench.Answer);
        // The two prefixes must be bound to their namespaces before Build is given the answer to
        // select from.
        answer.AddSelectionNamespace(QStringLiteral("soap"), JehlaSoapNamespace);
        answer.AddSelectionNamespace(QStringLiteral("content"), JehlaValidationNamespace);
        const PureRef<YJehlaValidationProtocol> protocol = TJehlaValidationProtocol::Build(answer, bench.Document.get());
        if (protocol->GetComponentReports()->GetCount() != FormCount)
            state.SkipWithError("Not every form was rejected.");
    }
}
BENCHMARK(BM_ProtocolFromAnswer)->Unit(benchmark::kMillisecond);

} // namespace
