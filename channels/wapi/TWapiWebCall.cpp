/*
 * Executes a web call over libcurl and OpenSSL and turns its result or failure into an outcome.
 * Execute makes a TExecution, whose Run wraps Perform: TLS is set up, then hop after hop is sent
 * on the same handle until an answer is no redirect to follow. The answer gathers in the
 * execution's fields, which FromAnswer reads; exceptions go to Classify instead. Log and Separator
 * flush the dump of wire bytes before they write, which keeps the log in the order of events. The
 * timeouts lie in process-wide atomics that Configured copies into a transport.
 */
#include "channels/wapi/TWapiWebCall.h"

#include "channels/http/CurlEasy.h"
#include "channels/http/CurlErrors.h"
#include "channels/http/TrustedRoots.h"
#include "foundation/text/PureFormat.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QUrl>
#include <atomic>
#include <exception>
#include <memory>
#include <openssl/bn.h>
#include <openssl/crypto.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace {

// The tenth redirect is still followed; the eleventh is logged and then raises
// ERedirectLimitExceeded.
constexpr int RedirectMaximum = 10;

// Atomic because calls may start on other threads while settings are loaded. Each value is read
// whole, but a call that starts during a load can get a mix of old and new ones.
std::atomic<int> ConfiguredConnectTimeout{30};
std::atomic<int> ConfiguredStallSeconds{60};
std::atomic<int> ConfiguredTotalSeconds{1800};

// A failure below HTTP, with libcurl's text.
PURE_EXCEPTION(EWapiTransferError, EPureException)
PURE_EXCEPTION(EWapiSslError, EWapiTransferError)
PURE_EXCEPTION(EWapiTimeoutError, EWapiTransferError)

class EWapiSocketError : public EWapiTransferError
{
public:
    // Carries the system's error number beside the text, because Classify passes both to the
    // SocketError outcome.
    EWapiSocketError(int number, const QString& message) : EWapiTransferError(message), Number(number) {}
    QString ClassName() const override { return QStringLiteral("EWapiSocketError"); }
    int Number;
};

// Besides giving the version for the log, this insists on libcurl's OpenSSL backend: OnSslContext
// casts the context it gets to SSL_CTX, which holds for no other backend. The exception ends in
// Classify as LoadLibraryError.
QString OpenSslVersionText()
{
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    const QString backend = info && info->ssl_version ? QString::fromLatin1(info->ssl_version) : QString();
    if (!(info->features & CURL_VERSION_SSL) || !backend.contains(QStringLiteral("OpenSSL")))
        throw ELoadOpenSslError(PureFormat(QStringLiteral("Cannot load OpenSSL libraries (%s)"),
                                           backend.isEmpty() ? QStringLiteral("libcurl without TLS") : backend));
    return QString::fromLatin1(OpenSSL_version(OPENSSL_VERSION));
}

// Where a connection's TLS context keeps the call that made it, for the peer
// check; an index of our own, since libcurl keeps its own data there.
int ExecutionIndex()
{
    // Reserved once for the process and shared by all executions. The slot's value belongs to each
    // SSL_CTX, so calls running side by side do not find each other's execution.
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return index;
}

QString NameText(const X509_NAME* name)
{
    const std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    // Without ESC_MSB, characters beyond ASCII stay readable UTF-8 instead of turning into
    // backslash escapes, which is why the result is read with fromUtf8.
    if (!bio || X509_NAME_print_ex(bio.get(), name, 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB) < 0)
        return QString();
    char* data = nullptr;
    // The data belongs to the BIO and has no terminating zero, so it is copied by length before
    // the BIO is freed.
    const long length = BIO_get_mem_data(bio.get(), &data);
    return QString::fromUtf8(data, length);
}

QString SerialText(const ASN1_INTEGER* serial)
{
    const std::unique_ptr<BIGNUM, decltype(&BN_free)> number(ASN1_INTEGER_to_BN(serial, nullptr), &BN_free);
    if (!number)
        return QString();
    // OpenSSL allocates the text, so OPENSSL_free must release it; that is a macro, hence the
    // lambda. A serial number of 4096 gives "1000".
    const std::unique_ptr<char, void (*)(char*)> hex(BN_bn2hex(number.get()), [](char* text) { OPENSSL_free(text); });
    return hex ? QString::fromLatin1(hex.get()) : QString();
}

QString OneLine(QString text)
{
    // The pair comes first in the pattern so that it counts as one break: "a\r\nb\n" becomes "a
    // b", with the space at the end trimmed off.
    static const QRegularExpression lineBreaks(QStringLiteral("\r\n|\r|\n"));
    return text.replace(lineBreaks, QStringLiteral(" ")).trimmed();
}

QString MaskAuthorization(const QString& headers)
{
    // Multiline lets ^ match at each header line, not just at the start of the text.
    // "Authorization: Basic abc" becomes "Authorization: ***", and the line break after it stays.
    static const QRegularExpression authorization(QStringLiteral("^((?:Proxy-)?Authorization:)[^\\r\\n]*"),
                                                  QRegularExpression::CaseInsensitiveOption |
                                                      QRegularExpression::MultilineOption);
    QString masked = headers;
    masked.replace(authorization, QStringLiteral("\\1 ***"));
    return masked;
}

// The origin a URL's credentials belong to.
QString Origin(const QUrl& url)
{
    const int defaultPort = url.scheme() == QStringLiteral("https") ? 443 : 80;
    return url.scheme().toLower() + QStringLiteral("://") + url.host().toLower() + u':' +
           QString::number(url.port(defaultPort));
}

bool IsRedirectStatus(long code)
{
    // Other 3xx codes, such as 300 and 304, are not followed; they end as the answer and so as
    // HttpError.
    return code == 301 || code == 302 || code == 303 || code == 307 || code == 308;
}

// Headers libcurl writes itself; the request's own of these names stay out.
bool IsTransportHeader(const QString& name)
{
    // libcurl derives these from the address and body of the hop at hand; a fixed value from the
    // request could contradict both after a redirect.
    static const QStringList names{QStringLiteral("Host"), QStringLiteral("Content-Length"),
                                   QStringLiteral("Transfer-Encoding"), QStringLiteral("Expect")};
    return names.contains(name, Qt::CaseInsensitive);
}

// Names the headers that SetUpHeaders holds back when a redirect has led away from the request's
// origin.
bool IsCredentialHeader(const QString& name)
{
    return name.compare(QStringLiteral("Authorization"), Qt::CaseInsensitive) == 0 ||
           name.compare(QStringLiteral("Proxy-Authorization"), Qt::CaseInsensitive) == 0;
}

// The bytes of one direction not yet written to the log: header text as it
// went, and for each body its length and SHA-256 in its place.
class TWireDump
{
public:
    bool IsEmpty() const { return FBytes == 0; }
    bool Receiving() const { return FReceiving; }

    // Leaves an open body hash alone, so the earlier text must be taken first; BeginDump sees to
    // that through FlushDump.
    void Start(bool receiving)
    {
        FReceiving = receiving;
        FText.clear();
        FBytes = 0;
    }
    void AddHeader(const QByteArray& bytes)
    {
        // Closes a body in progress first, so that its line stands before the headers that follow
        // it.
        EndBody();
        FText += QString::fromLatin1(bytes);
        FBytes += bytes.size();
    }
    void AddBody(const QByteArray& bytes)
    {
        // One hash runs over all pieces of a body: pieces of 1000 and 500 bytes give a single line
        // with 1500 bytes.
        if (!FBody)
            FBody = std::make_unique<QCryptographicHash>(QCryptographicHash::Sha256);
        FBody->addData(bytes);
        FBodyBytes += bytes.size();
        FBytes += bytes.size();
    }
    // The text to write; the dump is empty afterwards.
    QString Take()
    {
        EndBody();
        // Masking waits until the text is complete, so it works on whole header lines even when
        // they came in several pieces.
        QString text = MaskAuthorization(FText);
        const qint64 bytes = FBytes;
        FText.clear();
        FBytes = 0;
        // Size counts the bytes on the wire, not the characters of the text: 200 bytes of headers
        // and a 1000 byte body give Size=1200, though the body shows as one line.
        return PureFormat(QStringLiteral("HTTP: %s Size=%d\r\n%s"),
                          FReceiving ? QStringLiteral("Received") : QStringLiteral("Sended"), bytes, text);
    }

private:
    void EndBody()
    {
        if (!FBody)
            return;
        FText += PureFormat(QStringLiteral("[body: %d bytes, SHA-256 %s]\r\n"), FBodyBytes,
                            QString::fromLatin1(FBody->result().toHex()));
        // Dropping the hash marks that no body is open; the next AddBody starts a fresh one.
        FBody.reset();
        FBodyBytes = 0;
    }

    bool FReceiving = false;
    QString FText;
    qint64 FBytes = 0;
    std::unique_ptr<QCryptographicHash> FBody;
    qint64 FBodyBytes = 0;
};

} // namespace

const PureRef<YPureLog>& WapiLog()
{
    // Made at the first use and kept for the life of the process; the initialisation of a local
    // static is thread-safe.
    static const PureRef<YPureLog> log = [] {
        PureRef<YPureLog> made = PureNew<TPureLog>(QStringLiteral("Wapi"));
        made->SetLevel(TPureLogLevel::Progress);
        return made;
    }();
    return log;
}

TWapiTransport TWapiTransport::Configured()
{
    // Copies the values of this moment, so a later load of settings does not touch transports
    // already made. The configured total limit is not put in here; ConfiguredWapiTotalSeconds
    // hands it out.
    return {ConfiguredConnectTimeout.load(), ConfiguredStallSeconds.load(), OpenSslVersionText};
}

void LoadWapiTransportSettings(const QSettings& settings)
{
    // A missing key gives the same default as the initial value above. Text that is not a number
    // becomes 0, since toInt fails that way.
    ConfiguredConnectTimeout = settings.value(QStringLiteral("Channels/WapiConnectTimeout"), 30).toInt();
    ConfiguredStallSeconds = settings.value(QStringLiteral("Channels/WapiStallSeconds"), 60).toInt();
    ConfiguredTotalSeconds = settings.value(QStringLiteral("Channels/WapiTotalTimeout"), 1800).toInt();
}

int ConfiguredWapiTotalSeconds()
{
    return ConfiguredTotalSeconds.load();
}

// One execution on one libcurl handle. Callbacks never let an exception
// through libcurl: the first is kept, the transfer aborted, and it is raised
// again once libcurl has returned.
class TWapiWebCall::TExecution
{
public:
    // Call and progress handler are held by reference, so an execution must not outlive the
    // Execute that made it. With the id 7, the source of its log lines is the class name followed
    // by (7).
    TExecution(TWapiWebCall& call, const TWapiProgressEvent& onProgress)
        : FCall(call), FRequest(call.FRequest), FOnProgress(onProgress), FLogLines(PureNew<TPureStringList>())
    {
        FSource = FCall.FId.isEmpty() ? FCall.ClassName()
                                      : PureFormat(QStringLiteral("%s(%s)"), FCall.ClassName(), FCall.FId);
    }

    PureRef<YWapiOutcome> Run()
    {
        WapiLog()->WriteSeparator(TPureLogLevel::Notice);
        Log(TPureLogLevel::Notice, PureFormat(QStringLiteral("Execute Method=%s, Url=%s"),
                                              WapiMethodName(FRequest->GetMethod()), FRequest->GetUrl()));
        try {
            // The guard runs when Perform returns and also while an exception unwinds, so the last
            // bytes sent or received are logged before Classify writes the error.
            const auto flush = qScopeGuard([this] { FlushDump(); });
            return Perform();
        } catch (const Exception& e) {
            return Classify(e);
        }
    }

private:
    friend class TCurlTransferCallbacks<TExecution>;

    // Writes the gathered wire bytes first, so that a line never stands ahead of traffic that came
    // before it.
    void Log(TPureLogLevel level, const QString& text)
    {
        FlushDump();
        WapiLog()->WriteFrom(level, FSource, text);
    }
    void Separator(TPureLogLevel level)
    {
        FlushDump();
        WapiLog()->WriteSeparator(level);
    }
    void FlushDump()
    {
        if (!FDump.IsEmpty())
            WapiLog()->WriteFrom(TPureLogLevel::Progress, FSource, FDump.Take());
    }

    template <class V>
    void Set(CURLoption option, V value)
    {
        // A refused option stops the call before anything is sent, so no request goes out with,
        // say, a missing timeout or check.
        if (curl_easy_setopt(FHandle.get(), option, value) != CURLE_OK)
            throw EWapiTransferError(PureFormat(QStringLiteral("The HTTP transport refused option %d."), option));
    }

    PureRef<YWapiOutcome> Perform()
    {
        // Comes before the handle is made, so that unusable TLS is reported as LoadLibraryError
        // even for a plain http address.
        const QString tlsVersion = FCall.FTransport.SetUpTls();
        Log(TPureLogLevel::Info, PureFormat(QStringLiteral("OpenSSL loaded (%s)"), tlsVersion));
        FHandle = NewCurlEasy();
        if (!FHandle)
            throw EWapiTransferError(QStringLiteral("The HTTP transport cannot start a request."));

        const QUrl requestUrl(FRequest->GetUrl());
        const QString origin = Origin(requestUrl);
        QUrl url = requestUrl;
        TWapiMethod method = FRequest->GetMethod();
        int redirects = 0;
        for (;;) {
            // Each hop is compared with the request's own origin, not with the hop before. In a
            // chain from A to B and back to A, the credentials go to A both times and not to B.
            const long code = Hop(url, method, Origin(url) == origin);
            char* location = nullptr;
            // libcurl gives the absolute address it would follow, or null without a Location
            // header; such a 302 is then the answer itself. The text belongs to the handle and
            // must be copied before the next hop.
            curl_easy_getinfo(FHandle.get(), CURLINFO_REDIRECT_URL, &location);
            if (!IsRedirectStatus(code) || !location)
                break;
            // libcurl puts the call's credentials into the address it gives;
            // they go by option only, and only to the request's origin.
            QUrl next(QString::fromUtf8(location));
            next.setUserInfo(QString());
            ++redirects;
            Separator(TPureLogLevel::Info);
            Log(TPureLogLevel::Info, PureFormat(QStringLiteral("HTTP: Redirect(%d) %s: %s"), redirects,
                                                WapiMethodName(method), next.toString()));
            // Checked after the log line, so the log also shows the address that was no longer
            // followed.
            if (redirects > RedirectMaximum)
                throw ERedirectLimitExceeded(
                    PureFormat(QStringLiteral("Max redirect count (%d) exceeded"), RedirectMaximum));
            CheckRedirect(url, next);
            // 303 turns every method but HEAD into GET; 301 and 302 do so for POST alone; 307 and
            // 308 keep the method. A PUT answered with 302 is therefore sent again as PUT with its
            // body, while a POST goes on as GET without one.
            if (code == 303 ? method != TWapiMethod::Head : (code <= 302 && method == TWapiMethod::Post))
                method = TWapiMethod::Get;
            url = next;
        }
        return FromAnswer();
    }

    // Lets http lead to https but not the reverse, which would carry on unencrypted what began
    // encrypted. A refusal is a plain EWapiTransferError, so it becomes a GeneralError.
    static void CheckRedirect(const QUrl& from, const QUrl& to)
    {
        const QString scheme = to.scheme().toLower();
        if (scheme != QStringLiteral("https") && scheme != QStringLiteral("http"))
            throw EWapiTransferError(
                PureFormat(QStringLiteral("Redirect to \"%s\" refused: not an HTTP address."), to.toString()));
        if (from.scheme().toLower() == QStringLiteral("https") && scheme == QStringLiteral("http"))
            throw EWapiTransferError(
                PureFormat(QStringLiteral("Redirect from https to http refused: \"%s\"."), to.toString()));
    }

    // One exchange; the HTTP status of its answer.
    long Hop(const QUrl& url, TWapiMethod method, bool sameOrigin)
    {
        SetUp(url, method, sameOrigin);
        // Drops the answer of the previous hop; otherwise the body of a redirect would stand in
        // front of the final one.
        FStatusLine.clear();
        FRawHeaders.clear();
        FBody.clear();
        const CURLcode code = curl_easy_perform(FHandle.get());
        // Must come before the result code is judged: an exception kept from a callback also makes
        // the transfer fail, and would else be reported as a mere libcurl error.
        FPending.Rethrow();
        long status = 0;
        curl_easy_getinfo(FHandle.get(), CURLINFO_RESPONSE_CODE, &status);
        // A body shorter than announced is still the answer: the length check
        // judges it.
        if (code == CURLE_OK || (code == CURLE_PARTIAL_FILE && status > 0))
            return status;
        // So is a proxy's refusal of the tunnel (a 407 above all).
        long tunnelStatus = 0;
        curl_easy_getinfo(FHandle.get(), CURLINFO_HTTP_CONNECTCODE, &tunnelStatus);
        // The last status line must be the tunnel's own. After "HTTP/1.1 407 Proxy Authentication
        // Required" the second word is 407 and matches, so FromAnswer can make a
        // ProxyAuthorizationError of it.
        if (tunnelStatus >= 300 && FStatusLine.split(' ').value(1).toLong() == tunnelStatus)
            return tunnelStatus;
        RaiseTransferFailure(code);
    }

    // Picks the exception by which Classify later chooses the outcome. libcurl's detailed text is
    // preferred; its general text for the code stands in when the buffer is empty.
    [[noreturn]] void RaiseTransferFailure(CURLcode code)
    {
        const QString text = OneLine(FErrorText[0] ? QString::fromLocal8Bit(FErrorText)
                                                   : QString::fromLatin1(curl_easy_strerror(code)));
        if (IsCurlTlsFailure(code))
            throw EWapiSslError(text);
        long osErrno = 0;
        curl_easy_getinfo(FHandle.get(), CURLINFO_OS_ERRNO, &osErrno);
        const int number = CurlSystemErrorNumber(code, osErrno);
        // Stands before the switch, so a failed connect, send or receive whose system number means
        // a timeout becomes a timeout and not a socket error.
        if (number == SystemErrorTimedOut)
            throw EWapiTimeoutError(text);
        switch (code) {
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
            throw EWapiSocketError(number, text);
        default:
            throw EWapiTransferError(text);
        }
    }

    // The handle is reused for every hop and keeps its options, so each one is set again here,
    // also those that merely switch something off. SetUpHeaders must follow SetUpProxy and
    // SetUpAuthorization, because it looks at the user names they store.
    void SetUp(const QUrl& url, TWapiMethod method, bool sameOrigin)
    {
        FUrl = url.toEncoded();
        Set(CURLOPT_URL, FUrl.constData());
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
        // Keeps libcurl from using signals for its timeouts, which would disturb a program with
        // several threads.
        Set(CURLOPT_NOSIGNAL, 1L);
        // Perform follows redirects itself, to apply its own rules for credentials, schemes and
        // methods.
        Set(CURLOPT_FOLLOWLOCATION, 0L);
        Set(CURLOPT_ERRORBUFFER, FErrorText);
        // Without this, the text of an earlier hop could be taken for the reason of a later
        // failure.
        FErrorText[0] = 0;

        // This sets the lowest version accepted, so TLS 1.3 remains possible.
        Set(CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
        Set(CURLOPT_SSL_VERIFYPEER, 1L);
        // The value 2 demands that the certificate names the host; verifying the peer alone would
        // accept a valid certificate of another host.
        Set(CURLOPT_SSL_VERIFYHOST, 2L);
        // The system's authorities as libcurl loads them, plus the configured
        // ones; a cached store would keep the roots of an earlier setting.
        Set(CURLOPT_CA_CACHE_TIMEOUT, 0L);
        Set(CURLOPT_SSL_CTX_FUNCTION, &TExecution::OnSslContext);
        Set(CURLOPT_SSL_CTX_DATA, this);
        Set(CURLOPT_CONNECTTIMEOUT, static_cast<long>(FCall.FTransport.ConnectTimeoutSeconds));
        // Together with the next option: a transfer that stays below 1 byte a second for
        // StallSeconds is given up as timed out.
        Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        Set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(FCall.FTransport.StallSeconds));
        // Counts for one hop, not for the chain: with ten redirects, eleven hops may each use the
        // full time. For libcurl, 0 means no limit.
        Set(CURLOPT_TIMEOUT, static_cast<long>(FCall.FTransport.TotalSeconds));

        SetUpProxy(url, sameOrigin);
        SetUpAuthorization(sameOrigin);
        SetUpMethod(method);
        SetUpHeaders(sameOrigin);

        TCurlTransferCallbacks<TExecution>::Install(this, [this](CURLoption option, auto value) { Set(option, value); });
        // When the log does not take this level, libcurl makes no debug calls, which also saves
        // hashing the bodies.
        const bool dump = WapiLog()->Accepts(TPureLogLevel::Progress);
        Set(CURLOPT_VERBOSE, dump ? 1L : 0L);
        Set(CURLOPT_DEBUGFUNCTION, &TExecution::OnDebug);
        Set(CURLOPT_DEBUGDATA, this);
    }

    void SetUpProxy(const QUrl& url, bool sameOrigin)
    {
        const PureRef<YProxyConfig> proxy = FRequest->GetProxy();
        // Asked anew for each hop, since a redirect can lead to a host that has another proxy or
        // none. Nil means a direct connection.
        const PureRef<YProxyServer> server =
            proxy && proxy->GetRouting() ? proxy->GetRouting()->ServerForConnectTo(url.scheme(), url.host())
                                         : PureRef<YProxyServer>();
        FProxy.clear();
        FProxyUser.clear();
        FProxyPassword.clear();
        if (server) {
            Separator(TPureLogLevel::Info);
            Log(TPureLogLevel::Info,
                PureFormat(QStringLiteral("PROXY: Host=%s, Port=%d"), server->GetHost(), server->GetPort()));
            FProxy = (QStringLiteral("http://") + server->GetHost() + u':' + QString::number(server->GetPort()))
                         .toUtf8();
            const PureRef<YProxyAuthorization> authorization = proxy->GetAuthorization();
            // After a redirect to another origin the proxy is still used, but its user name and
            // password are not sent.
            if (authorization && sameOrigin) {
                Log(TPureLogLevel::Info, PureFormat(QStringLiteral("PROXY: BasicAuthorization: UserName=%s"),
                                                    authorization->GetUserName()));
                FProxyUser = authorization->GetUserName().toUtf8();
                FProxyPassword = authorization->GetPassword().toUtf8();
            }
        } else {
            Log(TPureLogLevel::Info, QStringLiteral("PROXY: not used"));
        }
        // The empty text keeps libcurl from taking a proxy from the environment.
        Set(CURLOPT_PROXY, FProxy.constData());
        Set(CURLOPT_PROXYAUTH, static_cast<unsigned long>(CURLAUTH_BASIC));
        // Null removes a name set for an earlier hop, which the handle would otherwise go on
        // using.
        Set(CURLOPT_PROXYUSERNAME, FProxyUser.isEmpty() ? nullptr : FProxyUser.constData());
        Set(CURLOPT_PROXYPASSWORD, FProxyUser.isEmpty() ? nullptr : FProxyPassword.constData());
    }

    void SetUpAuthorization(bool sameOrigin)
    {
        const PureRef<YWapiAuthorization> authorization = FRequest->GetAuthorization();
        // Cleared on each hop, because SetUpHeaders takes a filled FUser as the sign that libcurl
        // writes the Authorization header.
        FUser.clear();
        FPassword.clear();
        if (authorization && sameOrigin) {
            Log(TPureLogLevel::Info, PureFormat(QStringLiteral("HTTP: BasicAuthorization: UserName=%s"),
                                                authorization->GetUserName()));
            FUser = authorization->GetUserName().toUtf8();
            FPassword = authorization->GetPassword().toUtf8();
        }
        const bool basic = authorization && sameOrigin;
        Set(CURLOPT_HTTPAUTH, static_cast<unsigned long>(CURLAUTH_BASIC));
        Set(CURLOPT_USERNAME, basic ? FUser.constData() : nullptr);
        Set(CURLOPT_PASSWORD, basic ? FPassword.constData() : nullptr);
    }

    void SetUpMethod(TWapiMethod method)
    {
        // POST, PUT and PATCH send the request's content, even when it is empty; the other methods
        // send none, whatever the request holds.
        FMethodName = WapiMethodName(method).toLatin1();
        FSendBody = method == TWapiMethod::Post || method == TWapiMethod::Put || method == TWapiMethod::Patch;
        Set(CURLOPT_NOBODY, method == TWapiMethod::Head ? 1L : 0L);
        if (FSendBody) {
            // libcurl does not copy the data behind CURLOPT_POSTFIELDS, so the bytes must stay in
            // this field until the transfer ends. The explicit size lets the body contain zero
            // bytes.
            FContent = QByteArray(FRequest->GetContent()->GetBuffer(), FRequest->GetContent()->GetSize());
            Set(CURLOPT_POST, 1L);
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(FContent.size()));
            Set(CURLOPT_POSTFIELDS, FContent.constData());
        } else if (method != TWapiMethod::Head) {
            Set(CURLOPT_HTTPGET, 1L);
        }
        // PUT and PATCH travel as a POST, DELETE, OPTIONS and TRACE as a GET, with just the name
        // replaced. Null takes the name back: after a PUT answered with 303, the next hop would
        // otherwise still say PUT.
        const bool custom = method != TWapiMethod::Get && method != TWapiMethod::Post && method != TWapiMethod::Head;
        Set(CURLOPT_CUSTOMREQUEST, custom ? FMethodName.constData() : nullptr);
    }

    // User-Agent and Accept come only from the request; the request's other
    // headers go unless libcurl writes the name itself.
    void SetUpHeaders(bool sameOrigin)
    {
        FHeaderList.reset();
        const PureRef<YWapiHeaders> headers = FRequest->GetHeaders();
        // A name with nothing after the colon tells libcurl to leave that header out. Without
        // Expect, a larger body is sent at once instead of waiting for "100 Continue".
        AddHeader("Expect:");
        for (const char* name : {"User-Agent", "Accept"})
            if (headers->GetHeader(QString::fromLatin1(name)).isEmpty())
                AddHeader(QByteArray(name) + ':');
        const PureRef<YPurePairEnumerator> pairs = headers->GetPairEnumerator();
        PureRef<YPureObject> key;
        PureRef<YPureObject> value;
        while (pairs->NextPair(key, value)) {
            const QString name = StringBoxText(key.get());
            // Headers set by hand follow the same rule as the credentials: away from the request's
            // origin they stay out.
            if (IsTransportHeader(name) || (IsCredentialHeader(name) && !sameOrigin))
                continue;
            // With a user name set, libcurl writes this header from the credentials; the request's
            // own would take its place. The same goes for the proxy's header below.
            if (name.compare(QStringLiteral("Authorization"), Qt::CaseInsensitive) == 0 && !FUser.isEmpty())
                continue;
            if (name.compare(QStringLiteral("Proxy-Authorization"), Qt::CaseInsensitive) == 0 && !FProxyUser.isEmpty())
                continue;
            AddHeader(name.toLatin1() + ": " + StringBoxText(value.get()).toUtf8());
        }
        Set(CURLOPT_HTTPHEADER, FHeaderList.get());
    }

    void AddHeader(const QByteArray& line)
    {
        // Appending returns the head of the list, usually the pointer already held. It is released
        // before the reset, which would otherwise free the list just extended. On failure the old
        // list is untouched and still owned.
        curl_slist* extended = curl_slist_append(FHeaderList.get(), line.constData());
        if (!extended)
            throw EWapiTransferError(QStringLiteral("The HTTP transport cannot add a header."));
        (void)FHeaderList.release();
        FHeaderList.reset(extended);
    }

    // Each connection's TLS context: the configured roots join the system's,
    // OpenSSL's own verification stays in force, and every certificate the
    // peer submits is logged on its way.
    static CURLcode OnSslContext(CURL*, void* context, void* self)
    {
        auto* tls = static_cast<SSL_CTX*>(context);
        AddTrustedRoots(tls);
        // Without the stored execution, OnVerifyPeer could not log, so the connection is refused
        // instead.
        if (!SSL_CTX_set_ex_data(tls, ExecutionIndex(), self))
            return CURLE_SSL_CERTPROBLEM;
        // Passing the mode already in force changes nothing but the callback, so the verification
        // that libcurl has set stays on.
        SSL_CTX_set_verify(tls, SSL_CTX_get_verify_mode(tls), &TExecution::OnVerifyPeer);
        return CURLE_OK;
    }

    // OpenSSL calls this for the certificates of the chain with its own verdict. That verdict is
    // returned as it came, so a refusal is never overturned; the callback adds the log line and
    // can itself turn a yes into a no.
    static int OnVerifyPeer(int verdict, X509_STORE_CTX* store)
    {
        const auto* connection =
            static_cast<const SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
        auto* execution = connection ? static_cast<TExecution*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(connection),
                                                                                   ExecutionIndex()))
                                     : nullptr;
        const X509* certificate = X509_STORE_CTX_get_current_cert(store);
        if (!execution || !certificate)
            return verdict;
        execution->FPending.Guarded([&] {
            execution->Log(TPureLogLevel::Info,
                           PureFormat(QStringLiteral("SSL: VerifyPeer: Certificate: Subject=\"%s\", Issuer=\"%s\", Serial=%s"),
                                      NameText(X509_get_subject_name(certificate)),
                                      NameText(X509_get_issuer_name(certificate)),
                                      SerialText(X509_get0_serialNumber(certificate))));
        });
        // A failure while logging stops the handshake; Hop then raises the kept exception in place
        // of the TLS error.
        return execution->FPending ? 0 : verdict;
    }

    void TakeHeader(QByteArray line)
    {
        // The empty line that ends the headers shrinks to nothing here and is dropped below.
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        if (line.startsWith("HTTP/")) {
            // Every status line starts an answer anew: a proxy's tunnel and a
            // "100 Continue" come before the answer itself.
            FStatusLine = line;
            FRawHeaders.clear();
        } else if (!line.isEmpty()) {
            FRawHeaders.append(line);
        }
    }

    void TakeBody(const char* data, qsizetype length) { FBody.append(data, length); }

    // Reports a start for each direction and then just changes, as libcurl calls this many times
    // without any. A 5000 byte body gives a total of 5000 with 0 done, then 5000 with 2000, and so
    // on. The started flags are not reset between hops, so each start comes once per execution.
    void Progress(qint64 downloadTotal, qint64 downloaded, qint64, qint64 uploaded)
    {
        if (!FOnProgress)
            return;
        if (!FSendStarted) {
            FSendStarted = true;
            FSendTotal = FSendBody ? FContent.size() : 0;
            Report(false, FSendTotal, 0);
        }
        if (uploaded != FUploaded) {
            FUploaded = uploaded;
            Report(false, FSendTotal, uploaded);
        }
        // Receiving starts with the first byte or a known length. The total is fixed at that
        // moment, so it stays 0 for an answer whose length was not known then.
        if (!FReceiveStarted && (downloaded > 0 || downloadTotal > 0)) {
            FReceiveStarted = true;
            FReceiveTotal = downloadTotal;
            Report(true, FReceiveTotal, 0);
        }
        if (downloaded != FDownloaded) {
            FDownloaded = downloaded;
            Report(true, FReceiveTotal, downloaded);
        }
    }

    void Report(bool receiving, qint64 total, qint64 done)
    {
        bool cancel = false;
        FOnProgress(receiving, cancel, total, done);
        // An exception carries the cancel out: it is kept while libcurl aborts, raised again in
        // Hop, and becomes CallCanceled in Classify.
        if (cancel)
            throw ECallCanceled(QStringLiteral("WapiWebCall canceled"));
    }

    static int OnDebug(CURL*, curl_infotype type, char* data, size_t size, void* self)
    {
        auto* execution = static_cast<TExecution*>(self);
        // The data has no terminating zero, so its size goes along. The return value stays 0 even
        // after a failure, which Hop raises once the transfer is over.
        execution->FPending.Guarded([&] { execution->Dump(type, QByteArray(data, static_cast<qsizetype>(size))); });
        return 0;
    }

    void Dump(curl_infotype type, const QByteArray& bytes)
    {
        switch (type) {
        case CURLINFO_TEXT:
            // These are libcurl's own informational texts. Should their wording differ, the
            // connect and disconnect lines are missing from the log, but the transfer is not
            // affected.
            if (bytes.startsWith("Connected to "))
                Log(TPureLogLevel::Progress, QStringLiteral("HTTP: Connect"));
            else if (bytes.startsWith("Closing connection"))
                Log(TPureLogLevel::Progress, QStringLiteral("HTTP: Disconnect"));
            break;
        case CURLINFO_HEADER_OUT:
        case CURLINFO_HEADER_IN:
            BeginDump(type == CURLINFO_HEADER_IN);
            FDump.AddHeader(bytes);
            break;
        case CURLINFO_DATA_OUT:
        case CURLINFO_DATA_IN:
            BeginDump(type == CURLINFO_DATA_IN);
            FDump.AddBody(bytes);
            break;
        // What remains, such as the raw TLS records, is left out of the log.
        default:
            break;
        }
    }

    void BeginDump(bool receiving)
    {
        // Pieces of one direction gather in one dump until the direction turns or another log line
        // flushes it; the next piece then opens a new block.
        if (!FDump.IsEmpty() && FDump.Receiving() == receiving)
            return;
        FlushDump();
        WapiLog()->WriteSeparator(TPureLogLevel::Info);
        WapiLog()->WriteFrom(TPureLogLevel::Progress, FSource,
                             PureFormat(QStringLiteral("HTTP: %s"), receiving ? QStringLiteral("Receiving")
                                                                              : QStringLiteral("Sending")));
        FDump.Start(receiving);
    }

    // A 2xx body whose length differs from its Content-Length, where that
    // length binds.
    bool LengthMismatch(int code, YWapiHeaders* headers) const
    {
        const QString announced = headers->GetHeader(QStringLiteral("Content-Length"));
        // Reached with a short body because Hop accepts CURLE_PARTIAL_FILE: 120 announced and 100
        // received is a mismatch, unless one of the exceptions below applies.
        if (announced.isEmpty() || announced.trimmed().toLongLong() == FBody.size())
            return false;
        // An answer to HEAD announces a length but has no body. Of the 2xx codes, 200 to 203 are
        // checked; a 206, for example, is not.
        if (FRequest->GetMethod() == TWapiMethod::Head || code < 200 || code > 203)
            return false;
        // For an encoded body the announced length is not compared; "identity" means no encoding
        // and is checked like a missing header.
        const QString encoding = headers->GetHeader(QStringLiteral("Content-Encoding")).trimmed();
        if (!encoding.isEmpty() && encoding.compare(QStringLiteral("identity"), Qt::CaseInsensitive) != 0)
            return false;
        return !headers->GetHeader(QStringLiteral("Transfer-Encoding")).contains(QStringLiteral("chunked"),
                                                                                   Qt::CaseInsensitive) &&
               !headers->GetHeader(QStringLiteral("Content-Type"))
                    .contains(QStringLiteral("multipart/byteranges"), Qt::CaseInsensitive);
    }

    PureRef<YWapiOutcome> FromAnswer()
    {
        // "HTTP/1.1 404 Not Found" gives the code 404 and the text "Not Found", as the text keeps
        // its own spaces. A line without a second word gives the code 0, which ends as HttpError.
        const QList<QByteArray> words = FStatusLine.split(' ');
        const int code = words.value(1).toInt();
        const QString text = QString::fromLatin1(FStatusLine).section(u' ', 2);
        const PureRef<TWapiHeaders> headers = PureNew<TWapiHeaders>();
        for (const QByteArray& line : FRawHeaders) {
            const qsizetype colon = line.indexOf(':');
            // Skips lines without a colon or without a name in front of it.
            if (colon <= 0)
                continue;
            const QString name = QString::fromLatin1(line.left(colon)).trimmed();
            // Of a repeated header the first value that is not empty stays: from two "Set-Cookie"
            // lines the response has the first.
            if (headers->GetHeader(name).isEmpty())
                headers->SetHeader(name, QString::fromLatin1(line.mid(colon + 1)).trimmed());
        }
        const PureRef<YWapiResponse> response = PureNew<TWapiResponse>(
            PureNew<TWapiResponseStatus>(code, text).get(), FCall.FId, PureNew<TPureData>(FBody).get(), headers.get());
        PureRef<YWapiOutcome> outcome;
        // 401 and 407 have outcomes of their own; the rest outside 2xx, including a redirect
        // status without a Location, is HttpError. The response goes along in each case, so its
        // body stays readable.
        if (code >= 200 && code <= 299)
            outcome = LengthMismatch(code, headers.get())
                          ? TWapiOutcome::ContentLengthMismatch(response.get(), FLogLines.get(), FRequest.get())
                          : TWapiOutcome::SuccessHttpResponse(response.get(), FLogLines.get(), FRequest.get());
        else if (code == 401)
            outcome = TWapiOutcome::HttpAuthorizationError(response.get(), FLogLines.get(), FRequest.get());
        else if (code == 407)
            outcome = TWapiOutcome::ProxyAuthorizationError(response.get(), FLogLines.get(), FRequest.get());
        else
            outcome = TWapiOutcome::HttpError(response.get(), FLogLines.get(), FRequest.get());
        Separator(TPureLogLevel::Notice);
        Log(TPureLogLevel::Notice, PureFormat(QStringLiteral("Outcome=%o"), outcome.get()));
        return outcome;
    }

    // Turns the exception into an outcome by its type, so Execute returns one instead of throwing.
    // A plain EWapiTransferError, such as a refused redirect or option, matches none of the
    // special types and becomes a GeneralError.
    PureRef<YWapiOutcome> Classify(const Exception& e)
    {
        const QString name = e.ClassName();
        const QString message = OneLine(e.Message());
        Separator(TPureLogLevel::Warning);
        Log(TPureLogLevel::Warning, PureFormat(QStringLiteral("ERROR: %s: %s"), name, message));
        YPureStringList* lines = FLogLines.get();
        YWapiRequest* request = FRequest.get();
        PureRef<YWapiOutcome> outcome;
        // The TLS, timeout and socket errors share the base EWapiTransferError; a test for that
        // base placed above theirs would hide them.
        if (dynamic_cast<const ECallCanceled*>(&e))
            outcome = TWapiOutcome::CallCanceled(lines, request);
        else if (dynamic_cast<const ERedirectLimitExceeded*>(&e))
            outcome = TWapiOutcome::RedirectLimitExceededError(lines, request);
        else if (dynamic_cast<const EWapiSslError*>(&e))
            outcome = TWapiOutcome::SslError(name, message, lines, request);
        else if (dynamic_cast<const EWapiTimeoutError*>(&e))
            outcome = TWapiOutcome::TimeoutError(lines, request);
        else if (const auto* socket = dynamic_cast<const EWapiSocketError*>(&e))
            outcome = TWapiOutcome::SocketError(socket->Number, message, lines, request);
        else if (dynamic_cast<const ELoadOpenSslError*>(&e))
            outcome = TWapiOutcome::LoadLibraryError(lines, request);
        else
            outcome = TWapiOutcome::GeneralError(name, message, lines, request);
        Log(TPureLogLevel::Warning, PureFormat(QStringLiteral("Outcome=%o"), outcome.get()));
        return outcome;
    }

    TWapiWebCall& FCall;
    PureRef<YWapiRequest> FRequest;
    const TWapiProgressEvent& FOnProgress;
    PureRef<YPureStringList> FLogLines;
    QString FSource;
    std::unique_ptr<CURL, TCurlFree> FHandle;
    std::unique_ptr<curl_slist, TCurlFree> FHeaderList;
    TCurlPending FPending;
    char FErrorText[CURL_ERROR_SIZE] = {};
    QByteArray FUrl;
    QByteArray FProxy;
    QByteArray FProxyUser;
    QByteArray FProxyPassword;
    QByteArray FUser;
    QByteArray FPassword;
    QByteArray FMethodName;
    QByteArray FContent;
    bool FSendBody = false;
    QByteArray FStatusLine;
    QList<QByteArray> FRawHeaders;
    QByteArray FBody;
    TWireDump FDump;
    bool FSendStarted = false;
    bool FReceiveStarted = false;
    qint64 FSendTotal = 0;
    qint64 FReceiveTotal = 0;
    qint64 FUploaded = 0;
    qint64 FDownloaded = 0;
};

// The id is read before the request is moved away. Members are initialised in the order of their
// declaration, so FId must stay declared ahead of FRequest.
TWapiWebCall::TWapiWebCall(PureRef<YWapiRequest> request, TWapiTransport transport)
    : FId(request->GetId()), FRequest(std::move(request)), FTransport(std::move(transport))
{
}

PureRef<YWapiOutcome> TWapiWebCall::Execute(const TWapiProgressEvent& onProgress)
{
    // A fresh execution each time, with its own handle, buffers and counters, so nothing of an
    // earlier run carries over when the same call is executed again.
    return TExecution(*this, onProgress).Run();
}

QString TWapiWebCall::GetDescription()
{
    return WithIdPart(FId, PureFormat(QStringLiteral("Request=%o"), FRequest.get()));
}
