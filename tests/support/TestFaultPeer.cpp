/*
 * Serves raw, possibly broken HTTP answers from a thread with its own event loop. The constructor
 * starts the thread and waits until it listens; from then on the bytes of each connection pass
 * through a request reader, and each complete request is recorded and given to the handler, whose
 * bytes go out untouched. The handler runs on the server thread, so whatever it shares with the
 * test needs its own locking; FLock covers only FRequests.
 */
#include "tests/support/TestFaultPeer.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>
#include <future>
#include <memory>
#include <stdexcept>

namespace {

QByteArray ReadWhole(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Fault peer: cannot read " + fileName.toStdString());
    return file.readAll();
}

std::unique_ptr<QTcpServer> MakeServer(const QString& certificateFile, const QString& keyFile,
                                       TTestTlsVersions versions)
{
    // QSslServer derives from QTcpServer, so the thread can run either kind through the same
    // pointer.
    if (certificateFile.isEmpty())
        return std::make_unique<QTcpServer>();
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(ReadWhole(certificateFile), QSsl::Pem));
    configuration.setPrivateKey(QSslKey(ReadWhole(keyFile), QSsl::Rsa, QSsl::Pem));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    // Equal minimum and maximum pin the handshake to TLS 1.1. Security level 0 is needed as well,
    // since OpenSSL's higher levels forbid the signatures that this version uses.
    if (versions == TTestTlsVersions::OnlyTls11) {
        configuration.setBackendConfigurationOption("MinProtocol", QByteArray("TLSv1.1"));
        configuration.setBackendConfigurationOption("MaxProtocol", QByteArray("TLSv1.1"));
        configuration.setBackendConfigurationOption("CipherString", QByteArray("DEFAULT:@SECLEVEL=0"));
    }
    auto server = std::make_unique<QSslServer>();
    server->setSslConfiguration(configuration);
    return server;
}

} // namespace

class TTestFaultPeer::TServerThread : public QThread
{
public:
    TServerThread(TTestFaultPeer& peer, QString certificateFile, QString keyFile, TTestTlsVersions versions)
        : FPeer(peer), FCertificateFile(std::move(certificateFile)), FKeyFile(std::move(keyFile)), FVersions(versions)
    {
    }

    std::promise<quint16> Listening;

protected:
    void run() override
    {
        // The server is made here and not in the constructor, because a Qt socket object must
        // belong to the thread whose event loop drives it.
        const std::unique_ptr<QTcpServer> server = MakeServer(FCertificateFile, FKeyFile, FVersions);
        if (!server->listen(QHostAddress::LocalHost, 0)) {
            Listening.set_exception(std::make_exception_ptr(std::runtime_error("Fault peer: cannot listen")));
            return;
        }
        QTcpServer* listener = server.get();
        QObject::connect(listener, &QTcpServer::pendingConnectionAvailable, listener, [this, listener] {
            while (QTcpSocket* socket = listener->nextPendingConnection())
                Serve(socket);
        });
        Listening.set_value(server->serverPort());
        exec();
    }

private:
    void Serve(QTcpSocket* socket)
    {
        // One reader per connection holds a partly received request between reads; the lambda owns
        // it, so it goes with the socket.
        auto reader = std::make_shared<TTestHttpRequestReader>();
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, reader] {
            bool expectContinue = false;
            const QList<TTestHttpRequest> requests = reader->Add(socket->readAll(), expectContinue);
            if (expectContinue)
                socket->write("HTTP/1.1 100 Continue\r\n\r\n");
            for (const TTestHttpRequest& request : requests) {
                // Recorded before the handler runs, so a stalled request is listed too. Record has
                // released the lock by then, so the handler may call Requests() without a
                // deadlock.
                FPeer.Record(request);
                const TTestRawReply reply = FPeer.FHandler(request);
                if (reply.Stall)
                    return;
                socket->write(reply.Bytes);
                if (reply.Close) {
                    // Closes only after the pending bytes have been sent, so a truncated answer
                    // still reaches the client as far as it was given.
                    socket->disconnectFromHost();
                    return;
                }
            }
        });
    }

    TTestFaultPeer& FPeer;
    QString FCertificateFile;
    QString FKeyFile;
    TTestTlsVersions FVersions;
};

TTestFaultPeer::TTestFaultPeer(TTestRawHandler handler, const QString& certificateFile, const QString& keyFile,
                               TTestTlsVersions versions)
    : FHandler(std::move(handler))
    , FTls(!certificateFile.isEmpty())
    , FThread(new TServerThread(*this, certificateFile, keyFile, versions))
{
    // The future must be taken before the thread starts. get() blocks until the port is known and
    // rethrows a failure to listen in the caller's thread.
    std::future<quint16> port = FThread->Listening.get_future();
    FThread->start();
    FPort = port.get();
}

TTestFaultPeer::~TTestFaultPeer()
{
    // Ends the event loop and waits for run() to return, as the thread uses this object's handler
    // and request list until then.
    FThread->quit();
    FThread->wait();
    delete FThread;
}

QString TTestFaultPeer::UrlOnHost(const QString& host, const QString& path) const
{
    return (FTls ? QStringLiteral("https://") : QStringLiteral("http://")) + host + u':' + QString::number(FPort) +
           path;
}

QList<TTestHttpRequest> TTestFaultPeer::Requests() const
{
    QMutexLocker locker(&FLock);
    return FRequests;
}

void TTestFaultPeer::Record(const TTestHttpRequest& request)
{
    QMutexLocker locker(&FLock);
    FRequests.append(request);
}
