#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>

// An HTTP proxy on an ephemeral port of 127.0.0.1 that tunnels CONNECT to
// 127.0.0.1 only, on a thread of its own. With a user name it wants basic
// authentication and answers 407 until the credentials match.
class TTestProxyPeer
{
public:
    explicit TTestProxyPeer(const QString& userName = QString(), const QString& password = QString());
    ~TTestProxyPeer();
    TTestProxyPeer(const TTestProxyPeer&) = delete;
    TTestProxyPeer& operator=(const TTestProxyPeer&) = delete;

    quint16 Port() const { return FPort; }

    // One CONNECT as the proxy received it.
    struct TTunnelRequest
    {
        QByteArray Target;
        // The "Proxy-Authorization" header; empty when none came.
        QByteArray Authorization;
        bool Granted = false;
    };
    QList<TTunnelRequest> Tunnels() const;

private:
    class TServerThread;
    friend class TServerThread;

    void Record(const TTunnelRequest& tunnel);

    QByteArray FExpectedAuthorization;
    mutable QMutex FLock;
    QList<TTunnelRequest> FTunnels;
    quint16 FPort = 0;
    TServerThread* FThread = nullptr;
};
