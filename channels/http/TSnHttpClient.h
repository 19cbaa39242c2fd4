#pragma once

#include <QByteArray>
#include <QFlags>
#include <QList>
#include <QString>
#include <functional>

class TInetConnection;
class TLogger;

// Which data flows of a request the log shows.
enum class THttpLogFlow : unsigned { Upload = 1, Download = 2 };
Q_DECLARE_FLAGS(THttpLogFlows, THttpLogFlow)
Q_DECLARE_OPERATORS_FOR_FLAGS(THttpLogFlows)

// A failure below HTTP: a system error code (those of the authorities'
// channels: 10013 access denied, 10051 network unreachable, 10091 network
// down, 10060 timed out, others by their errno) or a TLS failure, with its
// text. Code 0 means none.
struct THttpTransportError
{
    int Code = 0;
    QString Text;
};

// The one HTTP client of the authority channels: synchronous on the GUI
// thread, HTTP/1.1 over HTTPS that verifies the peer's chain and host name
// with TLS 1.2 or later, no redirects followed. With a Connection, each
// request takes its user agent and proxy from the connection's setup in
// force, connecting first when needed. The log shows status lines and headers
// (authorization values masked), and in place of a body one line with its
// length, type and SHA-256: a filing and its receipt never go into the log.
class TSnHttpClient
{
public:
    TSnHttpClient();
    ~TSnHttpClient();
    TSnHttpClient(const TSnHttpClient&) = delete;
    TSnHttpClient& operator=(const TSnHttpClient&) = delete;

    // Not owned.
    TInetConnection* Connection = nullptr;
    TLogger* Logger = nullptr;
    THttpLogFlows LogFlows = THttpLogFlow::Upload | THttpLogFlow::Download;
    // Byte progress of the current request, at most once per change. What it
    // raises ends the request and comes out of HTTPMethod.
    std::function<void(bool download, qint64 maximum, qint64 position)> OnProgress;

    // What a request is sent with.
    QString MimeType;
    // The whole request, in milliseconds; the connecting and a transfer that
    // stalls end sooner.
    int Timeout = 210000;
    int ConnectTimeout = 30000;
    // A transfer below one byte per second for this long ends as timed out;
    // long enough for an authority that works a while before it answers.
    int StallSeconds = 120;
    bool KeepAlive = true;
    // Sends "Expect: 100-continue" and waits for the go-ahead before the body.
    bool Status100 = false;
    QString UserAgent;
    // Empty host: direct. User and password are sent as basic authentication.
    QString ProxyHost;
    QString ProxyPort;
    QString ProxyUser;
    QString ProxyPass;
    // Sent to the server as basic authentication when UserName is not empty.
    QString UserName;
    QString Password;
    QByteArray Body;
    // An answer that grows beyond this ends the request with a displayable
    // error. The largest real answer, a data-box message of 50 MB of
    // attachments in Base64, stays well below the default; reading a larger
    // one whole would take several times its size in memory.
    qint64 MaxAnswerSize = 80 * 1024 * 1024;

    // Forgets the last answer and the body; the setup stays.
    void Clear();
    // True when an HTTP answer came back (whatever its code); false with a
    // transport or TLS error. Refuses to start while a request runs.
    bool HTTPMethod(const QString& method, const QString& url);

    // The answer of the last request.
    int ResultCode() const { return FResultCode; }
    QString ResultString() const { return FResultString; }
    // The answer's header lines, without the status line.
    const QList<QByteArray>& Headers() const { return FHeaders; }
    const QByteArray& Document() const { return FDocument; }
    const THttpTransportError& SocketError() const { return FSocketError; }
    const THttpTransportError& SslError() const { return FSslError; }
    qint64 UploadedBytes() const { return FUploaded; }
    qint64 DownloadedBytes() const { return FDownloaded; }

private:
    class TTransfer;
    friend class TTransfer;

    void TakeSetupFromConnection(const QString& url);
    void ResetAnswer();

    bool FRunning = false;
    int FResultCode = 0;
    QString FResultString;
    QList<QByteArray> FHeaders;
    QByteArray FDocument;
    THttpTransportError FSocketError;
    THttpTransportError FSslError;
    qint64 FUploaded = 0;
    qint64 FDownloaded = 0;
};
