/*
 * Runs one blocking HTTPS request at a time over libcurl and leaves the answer in the client's
 * fields. HTTPMethod takes the connection's setup, empties the last answer and builds a TTransfer,
 * whose Run configures the handle, performs the request and sorts out the result. Meanwhile
 * libcurl's callbacks write status, headers, body and byte counts straight into the client, and
 * the debug callback feeds the log and two running hashes of the bodies. An exception raised in a
 * guarded callback waits in FPending until libcurl has returned. A failed transfer ends in
 * FSocketError or FSslError, which decide HTTPMethod's result.
 */
#include "channels/http/TSnHttpClient.h"

#include "channels/http/CurlEasy.h"
#include "channels/http/CurlErrors.h"
#include "channels/http/TrustedRoots.h"
#include "channels/inet/TInetConnection.h"
#include "foundation/log/TPureLog.h"
#include "foundation/object/EDisplaingException.h"
#include "foundation/object/Exception.h"
#include "foundation/text/PureFormat.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <curl/curl.h>
#include <exception>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const QString ClientName = QStringLiteral("TSnHttpClient");

// "Authorization: Basic xyz" becomes "Authorization: ***" in every line of a
// header block, "Proxy-Authorization" likewise.
QString MaskAuthorization(const QString& headers)
{
    // The multiline option lets ^ match at every line of the block, and the value stops before CR
    // or LF, so the neighbouring headers keep their text and line ends.
    static const QRegularExpression authorization(QStringLiteral("^((?:Proxy-)?Authorization:)[^\\r\\n]*"),
                                                  QRegularExpression::CaseInsensitiveOption |
                                                      QRegularExpression::MultilineOption);
    QString masked = headers;
    masked.replace(authorization, QStringLiteral("\\1 ***"));
    return masked;
}

QString TrimLineEnd(const QString& text)
{
    QString trimmed = text;
    while (trimmed.endsWith(u'\n') || trimmed.endsWith(u'\r'))
        trimmed.chop(1);
    return trimmed;
}

// What the log keeps of a body.
class TBodyDigest
{
public:
    // Hashes each piece as it passes, so a body of any size is described without being kept here.
    void Add(const char* data, size_t size)
    {
        FHash.addData(QByteArrayView(data, static_cast<qsizetype>(size)));
        FLength += static_cast<qint64>(size);
    }
    qint64 Length() const { return FLength; }
    QString Describe(const QString& contentType) const
    {
        return PureFormat(QStringLiteral("%d bytes, type \"%s\", SHA-256 %s"), FLength, contentType,
                          QString::fromLatin1(FHash.result().toHex()));
    }

private:
    QCryptographicHash FHash{QCryptographicHash::Sha256};
    qint64 FLength = 0;
};

} // namespace

// One request on one libcurl handle. Callbacks never let an exception
// through libcurl: the first one is kept, the transfer aborted, and the
// exception raised again once libcurl has returned.
class TSnHttpClient::TTransfer
{
public:
    explicit TTransfer(TSnHttpClient& client) : FClient(client), FHandle(NewCurlEasy())
    {
        if (!FHandle)
            throw EPureError(QStringLiteral("The HTTP transport cannot start a request."));
    }

    // The order matters. A kept exception goes first, because the abort it caused would otherwise
    // be judged as a network failure. The final progress runs outside libcurl, so what its handler
    // throws leaves directly. The bodies are logged before Judge, so the log describes what was
    // transferred even when the request failed.
    void Run(const QString& method, const QString& url)
    {
        SetUp(method, url);
        const CURLcode code = curl_easy_perform(FHandle.get());
        FPending.Rethrow();
        ReportFinalProgress();
        LogBodies();
        Judge(code);
    }

private:
    // The callback template reaches the private FPending, TakeHeader, TakeBody and Progress.
    friend class TCurlTransferCallbacks<TTransfer>;

    // curl_easy_setopt is variadic and converts nothing: the value must already have the exact
    // type the option expects, hence the casts to long and curl_off_t at the calls.
    template <class V>
    void Set(CURLoption option, V value)
    {
        if (curl_easy_setopt(FHandle.get(), option, value) != CURLE_OK)
            throw EPureError(PureFormat(QStringLiteral("The HTTP transport refused option %d."), option));
    }

    void AddHeader(const QByteArray& line)
    {
        // Appending to an existing list returns the same head, so the old pointer is released
        // before the reset; otherwise reset would free the list it is about to hold. On failure
        // the old list is untouched and still owned.
        curl_slist* extended = curl_slist_append(FRequestHeaders.get(), line.constData());
        if (!extended)
            throw EPureError(QStringLiteral("The HTTP transport cannot add a header."));
        (void)FRequestHeaders.release();
        FRequestHeaders.reset(extended);
    }

    void SetUp(const QString& method, const QString& url)
    {
        FUrl = url.toUtf8();
        FMethod = method.toUpper().toLatin1();
        Set(CURLOPT_URL, FUrl.constData());
        Set(CURLOPT_PROTOCOLS_STR, "https");
        Set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_FOLLOWLOCATION, 0L);
        // libcurl keeps this pointer and writes into the buffer during the transfer; Judge reads
        // it afterwards.
        Set(CURLOPT_ERRORBUFFER, FErrorText);

        Set(CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
        Set(CURLOPT_SSL_VERIFYPEER, 1L);
        Set(CURLOPT_SSL_VERIFYHOST, 2L);
        // The system's authorities as libcurl loads them, plus the configured
        // ones; a cached store would keep the roots of an earlier setting.
        Set(CURLOPT_CA_CACHE_TIMEOUT, 0L);
        Set(CURLOPT_SSL_CTX_FUNCTION, &TTransfer::OnSslContext);

        Set(CURLOPT_TIMEOUT_MS, static_cast<long>(FClient.Timeout));
        // Connecting never gets more time than the whole request: with the defaults it is 30000
        // ms, but a Timeout of 10000 lowers it to 10000.
        Set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::min(FClient.ConnectTimeout, FClient.Timeout)));
        // Together these two end a transfer that stays below one byte per second for StallSeconds.
        // libcurl reports that as a timeout, which Judge turns into 10060.
        Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        Set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(FClient.StallSeconds));

        // libcurl would otherwise take a proxy from the environment: the
        // proxy is the connection's, or none.
        FProxy = FClient.ProxyHost.isEmpty()
                     ? QByteArray()
                     : (QStringLiteral("http://") + FClient.ProxyHost + u':' + FClient.ProxyPort).toUtf8();
        Set(CURLOPT_PROXY, FProxy.constData());
        Set(CURLOPT_NOPROXY, "");
        if (!FProxy.isEmpty() && !FClient.ProxyUser.isEmpty()) {
            FProxyUser = FClient.ProxyUser.toUtf8();
            FProxyPassword = FClient.ProxyPass.toUtf8();
            Set(CURLOPT_PROXYAUTH, static_cast<unsigned long>(CURLAUTH_BASIC));
            Set(CURLOPT_PROXYUSERNAME, FProxyUser.constData());
            Set(CURLOPT_PROXYPASSWORD, FProxyPassword.constData());
        }

        if (!FClient.UserName.isEmpty()) {
            FUserName = FClient.UserName.toUtf8();
            FPassword = FClient.Password.toUtf8();
            Set(CURLOPT_HTTPAUTH, static_cast<unsigned long>(CURLAUTH_BASIC));
            Set(CURLOPT_USERNAME, FUserName.constData());
            Set(CURLOPT_PASSWORD, FPassword.constData());
        }

        FUserAgent = FClient.UserAgent.toUtf8();
        Set(CURLOPT_USERAGENT, FUserAgent.constData());
        if (FMethod == "GET") {
            Set(CURLOPT_HTTPGET, 1L);
        } else if (FMethod == "HEAD") {
            Set(CURLOPT_NOBODY, 1L);
        } else {
            // Methods other than GET, HEAD and POST are sent as a POST under another name: for PUT
            // only the verb on the request line changes, while the body and its length travel the
            // same way.
            if (FMethod != "POST")
                Set(CURLOPT_CUSTOMREQUEST, FMethod.constData());
            Set(CURLOPT_POST, 1L);
            // libcurl keeps the pointer and copies nothing, so Body must not change until the
            // request ends, not even from an OnProgress handler. The explicit size lets the body
            // contain zero bytes.
            Set(CURLOPT_POSTFIELDS, FClient.Body.constData());
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(FClient.Body.size()));
            if (!FClient.MimeType.isEmpty())
                AddHeader("Content-Type: " + FClient.MimeType.toLatin1());
        }
        // A header name with nothing after the colon tells libcurl to leave that header out; it
        // would otherwise add "Expect: 100-continue" by itself to larger bodies.
        AddHeader(FClient.Status100 ? QByteArray("Expect: 100-continue") : QByteArray("Expect:"));
        if (!FClient.KeepAlive) {
            AddHeader("Connection: close");
            Set(CURLOPT_FORBID_REUSE, 1L);
        }
        // The list is handed over once complete and is used by pointer, so FRequestHeaders has to
        // keep it through the transfer.
        Set(CURLOPT_HTTPHEADER, FRequestHeaders.get());

        // The lambda is generic because the callbacks, data pointers and numbers each have their
        // own type, which Set must pass on unchanged.
        TCurlTransferCallbacks<TTransfer>::Install(this, [this](CURLoption option, auto value) { Set(option, value); });
        Set(CURLOPT_OPENSOCKETFUNCTION, &TTransfer::OnOpenSocket);
        Set(CURLOPT_OPENSOCKETDATA, this);
        Set(CURLOPT_CLOSESOCKETFUNCTION, &TTransfer::OnCloseSocket);
        Set(CURLOPT_CLOSESOCKETDATA, this);
        // libcurl calls the debug function only in verbose mode. Without it the header log, the
        // connect line and both body digests would stay empty.
        Set(CURLOPT_VERBOSE, 1L);
        Set(CURLOPT_DEBUGFUNCTION, &TTransfer::OnDebug);
        Set(CURLOPT_DEBUGDATA, this);
    }

    void LogStatus(const QString& reason, const QString& value)
    {
        TLogger::WriteFrom(FClient.Logger, ClientName,
                           value.isEmpty() ? QStringLiteral("Status:") + reason
                                           : PureFormat(QStringLiteral("Status:%s \"%s\""), reason, value));
    }

    void TakeHeader(QByteArray line)
    {
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        if (line.startsWith("HTTP/")) {
            // Every status line starts an answer anew: a proxy's tunnel and a
            // "100 Continue" come before the answer itself.
            FClient.FHeaders.clear();
            // "HTTP/1.1 404 Not Found" gives the code 404 from the second part; the second space
            // is at index 12, so the reason is the text from 13, "Not Found". A line without a
            // reason, such as "HTTP/1.1 200", gives an empty one, and a line without a code gives
            // 0.
            const QList<QByteArray> parts = line.split(' ');
            FClient.FResultCode = parts.size() > 1 ? parts.at(1).toInt() : 0;
            const qsizetype reasonStart = line.indexOf(' ', line.indexOf(' ') + 1);
            FClient.FResultString = reasonStart >= 0 ? QString::fromLatin1(line.mid(reasonStart + 1)) : QString();
        } else if (!line.isEmpty()) {
            FClient.FHeaders.append(line);
        }
    }

    void TakeBody(const char* data, qsizetype length)
    {
        // Checked before appending, so FDocument never grows past the limit; an answer of exactly
        // MaxAnswerSize still passes. The exception is caught by the guard around this step, stops
        // the transfer and comes out of Run.
        if (FClient.FDocument.size() + length > FClient.MaxAnswerSize)
            throw EDisplaingException::CreateFmtWithDetails(
                PureFormat(QStringLiteral("<b>Odpověď serveru je příliš velká.</b><br>Server poslal odpověď větší "
                                          "než %d MB, jakou žádná skutečná odpověď nemá. Zkuste to prosím později."),
                           {static_cast<int>(FClient.MaxAnswerSize / (1024 * 1024))}),
                QStringLiteral("The answer from %s exceeds %s bytes; the transfer was stopped."),
                {QString::fromUtf8(FUrl), QString::number(FClient.MaxAnswerSize)});
        FClient.FDocument.append(data, length);
    }

    void Progress(qint64 downloadTotal, qint64 downloaded, qint64 uploadTotal, qint64 uploaded)
    {
        // libcurl calls this repeatedly even when nothing moved, so each direction is reported
        // only when its count differs from the last one. The new count is stored before the
        // handler runs, so UploadedBytes and DownloadedBytes already agree with what it is told.
        if (uploaded != FClient.FUploaded) {
            FClient.FUploaded = uploaded;
            if (FClient.OnProgress)
                FClient.OnProgress(false, uploadTotal, uploaded);
        }
        if (downloaded != FClient.FDownloaded) {
            FClient.FDownloaded = downloaded;
            if (FClient.OnProgress)
                FClient.OnProgress(true, downloadTotal, downloaded);
        }
    }

    // libcurl's last report of a transfer may come before its last bytes.
    void ReportFinalProgress()
    {
        curl_off_t uploaded = 0;
        curl_off_t downloaded = 0;
        curl_off_t downloadTotal = -1;
        curl_easy_getinfo(FHandle.get(), CURLINFO_SIZE_UPLOAD_T, &uploaded);
        curl_easy_getinfo(FHandle.get(), CURLINFO_SIZE_DOWNLOAD_T, &downloaded);
        curl_easy_getinfo(FHandle.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &downloadTotal);
        // An answer without a known length has the total -1; the bytes received then serve as the
        // maximum, so 5000 bytes end as 5000 of 5000. Progress drops the report if the last
        // callback had already given these counts.
        Progress(downloadTotal < 0 ? downloaded : downloadTotal, downloaded, FClient.Body.size(), uploaded);
    }

    // An installed callback replaces libcurl's own creation of the socket, so it has to be made
    // here. Only the logging is guarded: the socket is returned even when an earlier exception
    // makes the guard skip that step.
    static curl_socket_t OnOpenSocket(void* self, curlsocktype, curl_sockaddr* address)
    {
        auto* transfer = static_cast<TTransfer*>(self);
        const curl_socket_t socket = ::socket(address->family, address->socktype, address->protocol);
        transfer->FPending.Guarded([&] {
            transfer->LogStatus(QStringLiteral("SocketCreate"), socket == CURL_SOCKET_BAD
                                                                    ? QString::fromLocal8Bit(strerror(errno))
                                                                    : QString());
        });
        return socket;
    }

    static int OnCloseSocket(void* self, curl_socket_t socket)
    {
        auto* transfer = static_cast<TTransfer*>(self);
        transfer->FPending.Guarded([&] { transfer->LogStatus(QStringLiteral("SocketClose"), QString()); });
        return ::close(socket);
    }

    static CURLcode OnSslContext(CURL*, void* context, void*)
    {
        AddTrustedRoots(static_cast<ssl_ctx_st*>(context));
        return CURLE_OK;
    }

    static int OnDebug(CURL*, curl_infotype type, char* data, size_t size, void* self)
    {
        auto* transfer = static_cast<TTransfer*>(self);
        transfer->FPending.Guarded([&] { transfer->Trace(type, data, size); });
        // libcurl expects 0 from a debug callback, so an exception kept here stops the transfer
        // through the header, body or progress callback that runs next.
        return 0;
    }

    void Trace(curl_infotype type, const char* data, size_t size)
    {
        const bool upload = FClient.LogFlows.testFlag(THttpLogFlow::Upload);
        const bool download = FClient.LogFlows.testFlag(THttpLogFlow::Download);
        const QString text = TrimLineEnd(QString::fromLatin1(data, static_cast<qsizetype>(size)));
        switch (type) {
        case CURLINFO_TEXT:
            // "Connected to " has 13 characters; what follows names the peer and goes into the
            // log. Other informational texts are dropped.
            if (text.startsWith(QStringLiteral("Connected to ")))
                LogStatus(QStringLiteral("Connect"), text.mid(13));
            break;
        case CURLINFO_HEADER_OUT:
            if (upload)
                TLogger::WriteFrom(FClient.Logger, ClientName, QStringLiteral("Send ") + MaskAuthorization(text));
            break;
        case CURLINFO_HEADER_IN:
            if (download)
                TLogger::WriteFrom(FClient.Logger, ClientName, QStringLiteral("Recv ") + text);
            break;
        // Body bytes are only counted and hashed, whatever the log flags say; LogBodies decides
        // later whether the digest is written. The encrypted TLS data arrives under other types
        // and falls to the default.
        case CURLINFO_DATA_OUT:
            FSent.Add(data, size);
            break;
        case CURLINFO_DATA_IN:
            FReceived.Add(data, size);
            break;
        default:
            break;
        }
    }

    void LogBodies()
    {
        if (FClient.LogFlows.testFlag(THttpLogFlow::Upload) && FSent.Length() > 0)
            TLogger::WriteFrom(FClient.Logger, ClientName,
                               QStringLiteral("Send body: ") + FSent.Describe(FClient.MimeType));
        if (FClient.LogFlows.testFlag(THttpLogFlow::Download) && FReceived.Length() > 0) {
            // The pointer stays null when the answer declares no type, which the log shows as an
            // empty one. The string belongs to the handle and is not freed here.
            const char* contentType = nullptr;
            curl_easy_getinfo(FHandle.get(), CURLINFO_CONTENT_TYPE, &contentType);
            TLogger::WriteFrom(FClient.Logger, ClientName,
                               QStringLiteral("Recv body: ") + FReceived.Describe(QString::fromLatin1(contentType)));
        }
    }

    // Returning without an error set makes the request count as answered. Otherwise exactly one of
    // the two errors is filled, and its number is nonzero because CURLE_OK has left already.
    void Judge(CURLcode code)
    {
        if (code == CURLE_OK)
            return;
        long tunnelCode = 0;
        curl_easy_getinfo(FHandle.get(), CURLINFO_HTTP_CONNECTCODE, &tunnelCode);
        // For example, a proxy answers CONNECT with 407: libcurl fails, but TakeHeader has
        // recorded 407 as well, so the caller gets that code as a normal answer. After a tunnel
        // opened with 200, a failure is a real one and is judged below.
        if (tunnelCode >= 300 && FClient.FResultCode == tunnelCode)
            // The proxy's refusal of the tunnel is its answer (a 407 above all).
            return;
        // The buffer holds the more specific text, but libcurl may leave it empty; then the
        // general text for the code is used.
        const QString text = FErrorText[0] ? QString::fromLocal8Bit(FErrorText)
                                           : QString::fromLatin1(curl_easy_strerror(code));
        if (IsCurlTlsFailure(code)) {
            FClient.FSslError = {static_cast<int>(code), text};
        } else {
            long osErrno = 0;
            curl_easy_getinfo(FHandle.get(), CURLINFO_OS_ERRNO, &osErrno);
            FClient.FSocketError = {CurlSystemErrorNumber(code, osErrno), text};
        }
        // A transfer that failed midway leaves no answer to judge.
        FClient.FResultCode = 0;
        FClient.FResultString.clear();
        LogStatus(QStringLiteral("Error"), PureFormat(QStringLiteral("%d %s"), static_cast<int>(code), text));
    }

    TSnHttpClient& FClient;
    std::unique_ptr<CURL, TCurlFree> FHandle;
    std::unique_ptr<curl_slist, TCurlFree> FRequestHeaders;
    // Shared by all guarded callbacks; once it is filled, their later steps are skipped.
    TCurlPending FPending;
    QByteArray FUrl;
    QByteArray FMethod;
    QByteArray FProxy;
    QByteArray FProxyUser;
    QByteArray FProxyPassword;
    QByteArray FUserName;
    QByteArray FPassword;
    QByteArray FUserAgent;
    char FErrorText[CURL_ERROR_SIZE] = {};
    // Filled by Trace during the transfer and read by LogBodies after it.
    TBodyDigest FSent;
    TBodyDigest FReceived;
};

TSnHttpClient::TSnHttpClient()
{
    UserAgent = QStringLiteral("Dokalis");
}

TSnHttpClient::~TSnHttpClient() = default;

void TSnHttpClient::Clear()
{
    Body.clear();
    ResetAnswer();
}

void TSnHttpClient::ResetAnswer()
{
    FResultCode = 0;
    FResultString.clear();
    FHeaders.clear();
    FDocument.clear();
    FSocketError = {};
    FSslError = {};
    FUploaded = 0;
    FDownloaded = 0;
}

void TSnHttpClient::TakeSetupFromConnection(const QString& url)
{
    // Connecting comes first, so that the user agent and the effective proxy are read from an
    // established connection.
    if (!Connection->IsConnected())
        Connection->ConnectToInternet();
    // A blank user agent in the connection leaves the client's own in place.
    if (!Connection->UserAgent.trimmed().isEmpty())
        UserAgent = Connection->UserAgent;
    const TProxySetup& proxy = Connection->EffectiveProxy();
    const TProxyProtocol& http = proxy.GetProtocol(TProxyProtocolKind::Http);
    const bool direct = !http.Used || proxy.Bypass.IsBypassed(url);
    ProxyHost = direct ? QString() : http.Host;
    ProxyPort = direct ? QString() : QString::number(http.Port);
    ProxyUser = direct || !http.Authentication ? QString() : http.UserName;
    ProxyPass = direct || !http.Authentication ? QString() : http.Password;
}

bool TSnHttpClient::HTTPMethod(const QString& method, const QString& url)
{
    // A nested call, for instance from an OnProgress handler, is refused before anything is
    // touched; it would otherwise empty the answer that is just being filled.
    if (FRunning)
        throw EPureError(QStringLiteral("The channel is busy with another request."));
    FRunning = true;
    // Created only after the check, so a refused call does not clear the flag of the running
    // request. It also clears the flag when connecting or the transfer throws.
    const auto running = qScopeGuard([this] { FRunning = false; });
    if (Connection)
        TakeSetupFromConnection(url);
    ResetAnswer();
    TLogger::WriteSeparator(Logger);
    QStringList flows;
    if (LogFlows.testFlag(THttpLogFlow::Upload))
        flows.append(QStringLiteral("Upload"));
    if (LogFlows.testFlag(THttpLogFlow::Download))
        flows.append(QStringLiteral("Download"));
    TLogger::WriteFrom(Logger, ClientName,
                       PureFormat(QStringLiteral("Request start (logged data flows: %s)"), flows.join(QStringLiteral(", "))));
    // A new transfer with its own handle serves each request, so no option or credential carries
    // over from the one before.
    TTransfer(*this).Run(method, url);
    // A 404 or 500 from the server still counts as true; the caller has to look at ResultCode.
    return FSocketError.Code == 0 && FSslError.Code == 0;
}
