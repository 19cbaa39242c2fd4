// Web calls to a local HTTPS peer through the web-call library, beside bare
// libcurl easy calls with the same options, one after another and on two
// threads: what the library adds to a call (request copies, outcome,
// logging) should stay small beside the exchange itself.

#include "channels/http/TrustedRoots.h"
#include "channels/wapi/TWapiWebCall.h"
#include "tests/support/TestFaultPeer.h"
#include "tests/support/TestPki.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <curl/curl.h>

namespace {

// Both the Content-Length header and the payload come from this one value, so they agree at 2000
// bytes, and the bare call compares what it received with it.
const QByteArray AnswerBody(2000, 'a');

// Everything here is a function-local static, built on the first call and only once even when two
// benchmark threads arrive together. The application is declared before the peer, so it exists
// first and is destroyed last.
TTestFaultPeer& Peer()
{
    // The peer's thread runs an event loop, which needs the application.
    static int argc = 1;
    // QCoreApplication keeps a reference to argc and uses argv for its whole life, so both need
    // static storage.
    static char name[] = "channels_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static TTestFaultPeer peer(
        [](const TTestHttpRequest&) {
            return TTestRawReply{"HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " +
                                 QByteArray::number(AnswerBody.size()) + "\r\n\r\n" + AnswerBody};
        },
        TTestPki::Instance().TlsServer().CertificateFile, TTestPki::Instance().TlsServer().KeyFile);
    return peer;
}

// Each benchmark calls this before its loop, so starting the peer is not timed.
void Prepare()
{
    // The peer's certificate comes from the test authority, so that authority has to be a trusted
    // root before either client connects.
    SetTrustedRootsFile(TTestPki::Instance().Ca().CertificateFile);
    WapiLog()->SetLevel(TPureLogLevel::Notice);
    Peer();
}

void LibraryCall(benchmark::State& state)
{
    Prepare();
    const PureRef<TWapiConfig> config = PureNew<TWapiConfig>();
    // Direct routing matches the empty CURLOPT_PROXY of the bare call.
    config->SetProxy(PureNew<TProxyConfig>(PureNew<TProxyDirectRouting>().get(), nullptr).get());
    const QString url = Peer().Url(QStringLiteral("/call"));
    for (auto _ : state) {
        // Building the request and its 500-byte content inside the loop makes their cost part of
        // the measured call.
        const PureRef<YWapiRequest> request = TWapiRequest::New(TWapiMethod::Post, url,
                                                                PureNew<TPureData>(QByteArray(500, 'q')).get(),
                                                                config.get());
        benchmark::DoNotOptimize(request->CreateWebCall(nullptr)->Execute({}));
    }
}

// libcurl may deliver one body in several pieces, so each is appended. Returning any number other
// than size * count would make libcurl abort the transfer.
size_t Collect(char* data, size_t size, size_t count, void* body)
{
    static_cast<QByteArray*>(body)->append(data, static_cast<qsizetype>(size * count));
    return size * count;
}

void BareCurlCall(benchmark::State& state)
{
    Prepare();
    const QByteArray url = Peer().Url(QStringLiteral("/call")).toUtf8();
    const QByteArray roots = TrustedRootsFile().toLocal8Bit();
    const QByteArray content(500, 'q');
    for (auto _ : state) {
        // Connections are cached in the easy handle, so a new handle each time makes every
        // iteration pay for its own connection and TLS handshake.
        CURL* handle = curl_easy_init();
        // A header name with nothing after the colon tells libcurl not to send that header.
        curl_slist* headers = curl_slist_append(nullptr, "Expect:");
        headers = curl_slist_append(headers, "User-Agent: Mozilla/5.0 (compatible; Wapi/1.0)");
        headers = curl_slist_append(headers, "Accept: application/json, */*;q=0.2");
        QByteArray body;
        curl_easy_setopt(handle, CURLOPT_URL, url.constData());
        curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(handle, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
        curl_easy_setopt(handle, CURLOPT_CAINFO, roots.constData());
        curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, 30L);
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, 60L);
        // An empty string turns proxies off, even those named in environment variables.
        curl_easy_setopt(handle, CURLOPT_PROXY, "");
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(content.size()));
        // libcurl does not copy these bytes, so content must outlive the transfer.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, content.constData());
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Collect);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
        if (curl_easy_perform(handle) != CURLE_OK || body != AnswerBody)
            state.SkipWithError("The bare call failed.");
        // The handle refers to this list during the transfer, so it is freed only afterwards.
        curl_slist_free_all(headers);
        curl_easy_cleanup(handle);
    }
}

} // namespace

// Real time is used because a call mostly waits for the peer, which CPU time would miss. With
// Threads(2) each thread makes its own 200 calls.
BENCHMARK(LibraryCall)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BareCurlCall)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LibraryCall)->Iterations(200)->Threads(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BareCurlCall)->Iterations(200)->Threads(2)->Unit(benchmark::kMillisecond)->UseRealTime();
