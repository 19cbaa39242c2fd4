/*
 * Runs a small HTTPS server on a thread of its own and answers each request through a handler.
 * Bytes from a connection go to TTestHttpRequestReader, which cuts them into complete requests;
 * each is recorded, handed to the handler, and its reply turned into bytes by TestHttpReplyBytes.
 * The handler is called on the server thread, while tests read the requests and the connection
 * count from theirs, so FLock guards those two.
 */
#include "tests/support/TestHttpsPeer.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <future>
#include <stdexcept>

namespace {

QByteArray ReadWhole(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Test peer: cannot read " + fileName.toStdString());
    return file.readAll();
}

// Runs in the thread that constructs the peer, so an unreadable certificate or key file throws
// straight to the test. The key must be RSA in PEM.
QSslConfiguration ServerConfiguration(const QString& certificateFile, const QString& keyFile,
                                      TTestTlsVersions versions)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(ReadWhole(certificateFile), QSsl::Pem));
    configuration.setPrivateKey(QSslKey(ReadWhole(keyFile), QSsl::Rsa, QSsl::Pem));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    if (versions == TTestTlsVersions::OnlyTls11) {
        // A server of yesterday, which a client must refuse: TLS 1.1 also
        // needs the signatures that today's security level forbids.
        configuration.setBackendConfigurationOption("MinProtocol", QByteArray("TLSv1.1"));
        configuration.setBackendConfigurationOption("MaxProtocol", QByteArray("TLSv1.1"));
        configuration.setBackendConfigurationOption("CipherString", QByteArray("DEFAULT:@SECLEVEL=0"));
    }
    return configuration;
}

} // namespace

// Names match in any case and the first of several equal headers wins. A missing header and an
// empty one both give an empty value; HasHeader tells them apart.
QByteArray TTestHttpRequest::Header(const QByteArray& name) const
{
    for (const auto& [key, value] : Headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

bool TTestHttpRequest::HasHeader(const QByteArray& name) const
{
    for (const auto& header : Headers)
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Keeps unfinished bytes in FBuffer between calls and may return none, one or several requests.
// For example, "POST /a HTTP/1.1", "Content-Length: 5" and the body part "hel" give headerEnd 35
// and bodyStart 39; 42 - 39 = 3 is below 5, so the loop stops. When "lo" arrives, the request is
// complete with the body "hello".
QList<TTestHttpRequest> TTestHttpRequestReader::Add(const QByteArray& bytes, bool& expectContinue)
{
    FBuffer.append(bytes);
    expectContinue = false;
    QList<TTestHttpRequest> complete;
    for (;;) {
        const qsizetype headerEnd = FBuffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            break;
        TTestHttpRequest request;
        const QList<QByteArray> lines = FBuffer.left(headerEnd).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        request.Method = requestLine.value(0);
        request.Target = requestLine.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            // Lines were split at LF alone, so trimming also removes the CR left at their end.
            const QByteArray line = lines.at(i).trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                request.Headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
        // A missing Content-Length converts to 0, which completes the request right after its
        // headers.
        const qsizetype length = request.Header("Content-Length").toLongLong();
        const qsizetype bodyStart = headerEnd + 4;
        if (FBuffer.size() - bodyStart < length) {
            // A client that sends "Expect: 100-continue" may hold its body back until told to go
            // on. The flag lets this happen once per request, however many reads the body takes,
            // and is reset when the request completes.
            if (!FContinueSent && request.Header("Expect").compare("100-continue", Qt::CaseInsensitive) == 0) {
                FContinueSent = true;
                expectContinue = true;
            }
            break;
        }
        request.Body = FBuffer.mid(bodyStart, length);
        FBuffer.remove(0, bodyStart + length);
        FContinueSent = false;
        complete.append(request);
    }
    return complete;
}

// The length is taken from the body itself, so a reply's Headers should not carry a Content-Length
// of their own.
QByteArray TestHttpReplyBytes(const TTestHttpReply& reply)
{
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(reply.Status) + ' ' + reply.Reason + "\r\n";
    for (const auto& [name, value] : reply.Headers)
        bytes += name + ": " + value + "\r\n";
    bytes += "Content-Length: " + QByteArray::number(reply.Body.size()) + "\r\n\r\n";
    return bytes + reply.Body;
}

class TTestHttpsPeer::TServerThread : public QThread
{
public:
    TServerThread(TTestHttpsPeer& peer, QSslConfiguration configuration)
        : FPeer(peer), FConfiguration(std::move(configuration))
    {
    }

    std::promise<quint16> Listening;

protected:
    void run() override
    {
        // Lives on the thread's stack, so the server and the sockets it owns are created and
        // destroyed in the thread that uses them.
        QSslServer server;
        server.setSslConfiguration(FConfiguration);
        if (!server.listen(QHostAddress::LocalHost, 0)) {
            Listening.set_exception(std::make_exception_ptr(std::runtime_error("Test peer: cannot listen")));
            return;
        }
        QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, &server, [this, &server] {
            // One signal may stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket* socket = server.nextPendingConnection())
                Serve(socket);
        });
        Listening.set_value(server.serverPort());
        exec();
    }

private:
    void Serve(QTcpSocket* socket)
    {
        // Counted per connection and not per request: two requests over one kept-alive connection
        // add 1.
        FPeer.CountConnection();
        auto reader = std::make_shared<TTestHttpRequestReader>();
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, reader] {
            bool expectContinue = false;
            const QList<TTestHttpRequest> requests = reader->Add(socket->readAll(), expectContinue);
            if (expectContinue)
                socket->write("HTTP/1.1 100 Continue\r\n\r\n");
            for (const TTestHttpRequest& request : requests) {
                FPeer.Record(request);
                const TTestHttpReply reply = FPeer.FHandler(request);
                // The socket stays open and silent. Further requests that came in the same read
                // are neither recorded nor answered.
                if (reply.Stall)
                    return;
                if (reply.Drop) {
                    // Closes at once and discards unsent bytes, unlike disconnectFromHost below,
                    // which first lets the reply go out.
                    socket->abort();
                    return;
                }
                socket->write(TestHttpReplyBytes(reply));
                if (request.Header("Connection").compare("close", Qt::CaseInsensitive) == 0)
                    socket->disconnectFromHost();
            }
        });
    }

    TTestHttpsPeer& FPeer;
    QSslConfiguration FConfiguration;
};

TTestHttpsPeer::TTestHttpsPeer(const QString& certificateFile, const QString& keyFile, TTestHttpHandler handler,
                               TTestTlsVersions versions)
    : FHandler(std::move(handler))
    , FThread(new TServerThread(*this, ServerConfiguration(certificateFile, keyFile, versions)))
{
    // Blocks until the server listens, so Port() and Url() are valid once the constructor returns;
    // a failure to listen is rethrown here.
    std::future<quint16> port = FThread->Listening.get_future();
    FThread->start();
    FPort = port.get();
}

TTestHttpsPeer::~TTestHttpsPeer()
{
    // The thread calls back into this object, so it must have finished before the members are
    // destroyed.
    FThread->quit();
    FThread->wait();
    delete FThread;
}

QString TTestHttpsPeer::Url(const QString& path) const
{
    return QStringLiteral("https://127.0.0.1:") + QString::number(FPort) + path;
}

QList<TTestHttpRequest> TTestHttpsPeer::Requests() const
{
    QMutexLocker locker(&FLock);
    // Returns a copy made under the lock, so the caller can go through it while new requests
    // arrive.
    return FRequests;
}

int TTestHttpsPeer::Connections() const
{
    QMutexLocker locker(&FLock);
    return FConnections;
}

void TTestHttpsPeer::Record(const TTestHttpRequest& request)
{
    QMutexLocker locker(&FLock);
    FRequests.append(request);
}

void TTestHttpsPeer::CountConnection()
{
    QMutexLocker locker(&FLock);
    ++FConnections;
}
