/*
 * Runs a small HTTP proxy for tests. The constructor starts the server thread and waits until it
 * reports a port. Serve gathers a client's bytes into a request and hands it to Answer, which
 * either refuses and closes or opens a second socket and relays bytes both ways. Requests reaching
 * Answer are recorded, granted or not, in a list that the test's thread also reads, so a mutex
 * guards it.
 */
#include "tests/support/TestProxyPeer.h"

#include "tests/support/TestHttpsPeer.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <future>
#include <memory>
#include <stdexcept>

class TTestProxyPeer::TServerThread : public QThread
{
public:
    explicit TServerThread(TTestProxyPeer& peer) : FPeer(peer) {}

    // Carries the port, or the failure to listen, from run() to the constructor.
    std::promise<quint16> Listening;

protected:
    void run() override
    {
        // Created here, not in the constructor, so that the server and its sockets belong to this
        // thread and exec() delivers their signals.
        QTcpServer server;
        if (!server.listen(QHostAddress::LocalHost, 0)) {
            Listening.set_exception(std::make_exception_ptr(std::runtime_error("Test proxy: cannot listen")));
            return;
        }
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
            while (QTcpSocket* socket = server.nextPendingConnection())
                Serve(socket);
        });
        Listening.set_value(server.serverPort());
        exec();
    }

private:
    void Serve(QTcpSocket* client)
    {
        // Keeps an incomplete request between reads; the lambda below holds it as long as the
        // connection lives.
        auto reader = std::make_shared<TTestHttpRequestReader>();
        QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        QObject::connect(client, &QTcpSocket::readyRead, client, [this, client, reader] {
            // Once the tunnel stands, the bytes belong to the relay connected in Answer; reading
            // them here would take them from the target.
            if (client->property("tunnel").toBool())
                return;
            bool expectContinue = false;
            const QList<TTestHttpRequest> requests = reader->Add(client->readAll(), expectContinue);
            if (requests.isEmpty())
                return;
            Answer(client, requests.first());
        });
    }

    void Answer(QTcpSocket* client, const TTestHttpRequest& request)
    {
        TTunnelRequest tunnel{request.Target, request.Header("Proxy-Authorization"), false};
        const bool authorized =
            FPeer.FExpectedAuthorization.isEmpty() || tunnel.Authorization == FPeer.FExpectedAuthorization;
        const int colon = static_cast<int>(request.Target.lastIndexOf(':'));
        const bool local = request.Method == "CONNECT" && request.Target.left(colon) == "127.0.0.1";
        if (!local || !authorized) {
            FPeer.Record(tunnel);
            TTestHttpReply refusal;
            // The target is judged before the credentials: a foreign host gets 403 even with a
            // wrong password, and 407 is left for 127.0.0.1.
            refusal.Status = local ? 407 : 403;
            refusal.Reason = local ? "Proxy Authentication Required" : "Forbidden";
            if (local)
                refusal.Headers.emplaceBack("Proxy-Authenticate", "Basic realm=\"test\"");
            refusal.Headers.emplaceBack("Connection", "close");
            client->write(TestHttpReplyBytes(refusal));
            client->disconnectFromHost();
            return;
        }
        tunnel.Granted = true;
        FPeer.Record(tunnel);
        // A child of the client socket, so it is deleted with it. The client hears 200 only after
        // the target has connected.
        auto* target = new QTcpSocket(client);
        client->setProperty("tunnel", true);
        QObject::connect(target, &QTcpSocket::connected, client, [client] {
            client->write("HTTP/1.1 200 Connection established\r\n\r\n");
        });
        QObject::connect(target, &QTcpSocket::readyRead, client, [client, target] { client->write(target->readAll()); });
        QObject::connect(client, &QTcpSocket::readyRead, target, [client, target] { target->write(client->readAll()); });
        QObject::connect(target, &QTcpSocket::disconnected, client, [client] { client->disconnectFromHost(); });
        QObject::connect(client, &QTcpSocket::disconnected, target, [target] { target->disconnectFromHost(); });
        target->connectToHost(QHostAddress::LocalHost, request.Target.mid(colon + 1).toUShort());
    }

    TTestProxyPeer& FPeer;
};

// The expected header is compared whole: "user" and "pass" give "Basic dXNlcjpwYXNz". An empty
// user name leaves it empty, which lets everyone in.
TTestProxyPeer::TTestProxyPeer(const QString& userName, const QString& password)
    : FExpectedAuthorization(userName.isEmpty() ? QByteArray()
                                                : "Basic " + (userName + u':' + password).toUtf8().toBase64())
    , FThread(new TServerThread(*this))
{
    std::future<quint16> port = FThread->Listening.get_future();
    FThread->start();
    // Blocks until the server listens, so Port() is valid once the constructor returns; a failure
    // to listen is thrown here.
    FPort = port.get();
}

TTestProxyPeer::~TTestProxyPeer()
{
    FThread->quit();
    // A QThread must have finished before it is deleted.
    FThread->wait();
    delete FThread;
}

QList<TTestProxyPeer::TTunnelRequest> TTestProxyPeer::Tunnels() const
{
    QMutexLocker locker(&FLock);
    return FTunnels;
}

void TTestProxyPeer::Record(const TTunnelRequest& tunnel)
{
    QMutexLocker locker(&FLock);
    FTunnels.append(tunnel);
}
