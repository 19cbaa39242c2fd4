#pragma once

#include "tests/support/TestHttpsPeer.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <functional>

// What the fault peer sends back: the answer's bytes exactly as given, so
// that an answer may lie about its length, be chunked or never come.
struct TTestRawReply
{
    QByteArray Bytes;
    // Sends nothing and keeps the connection open.
    bool Stall = false;
    // Closes the connection once the bytes are written.
    bool Close = false;
};

using TTestRawHandler = std::function<TTestRawReply(const TTestHttpRequest&)>;

// A peer for the faults of HTTP clients, on an ephemeral port of 127.0.0.1
// and a thread of its own: plain HTTP without a certificate, else TLS with
// the certificate and key files given. It records each request it received,
// headers included.
class TTestFaultPeer
{
public:
    explicit TTestFaultPeer(TTestRawHandler handler, const QString& certificateFile = QString(),
                            const QString& keyFile = QString(), TTestTlsVersions versions = TTestTlsVersions::Current);
    ~TTestFaultPeer();
    TTestFaultPeer(const TTestFaultPeer&) = delete;
    TTestFaultPeer& operator=(const TTestFaultPeer&) = delete;

    quint16 Port() const { return FPort; }
    // "<scheme>://127.0.0.1:<port>" and the path.
    QString Url(const QString& path) const { return UrlOnHost(QStringLiteral("127.0.0.1"), path); }
    // The same peer under another host name ("localhost").
    QString UrlOnHost(const QString& host, const QString& path) const;
    QList<TTestHttpRequest> Requests() const;

private:
    class TServerThread;
    friend class TServerThread;

    void Record(const TTestHttpRequest& request);

    TTestRawHandler FHandler;
    bool FTls;
    mutable QMutex FLock;
    QList<TTestHttpRequest> FRequests;
    quint16 FPort = 0;
    TServerThread* FThread = nullptr;
};
