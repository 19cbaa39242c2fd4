#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>
#include <functional>
#include <utility>

// One request as a test peer received it.
struct TTestHttpRequest
{
    QByteArray Method;
    QByteArray Target;
    QList<std::pair<QByteArray, QByteArray>> Headers;
    QByteArray Body;

    // The first header of the name, letter case ignored; empty when missing.
    QByteArray Header(const QByteArray& name) const;
    bool HasHeader(const QByteArray& name) const;
};

// What a test peer answers. Content-Length is added.
struct TTestHttpReply
{
    int Status = 200;
    // Sent as it stands, also empty.
    QByteArray Reason = "OK";
    QList<std::pair<QByteArray, QByteArray>> Headers;
    QByteArray Body;
    // Keeps the connection open without answering.
    bool Stall = false;
    // Closes the connection without answering, as after a dropped line.
    bool Drop = false;
};

using TTestHttpHandler = std::function<TTestHttpReply(const TTestHttpRequest&)>;

// The TLS versions a peer speaks.
enum class TTestTlsVersions { Current, OnlyTls11 };

// An HTTPS server on an ephemeral port of 127.0.0.1 for the channels' tests,
// on a thread of its own (the channels' client blocks the test's thread),
// with the certificate and key files given. HTTP/1.1 with keep-alive and
// "100 Continue"; each request goes to the handler on the peer's thread.
class TTestHttpsPeer
{
public:
    TTestHttpsPeer(const QString& certificateFile, const QString& keyFile, TTestHttpHandler handler,
                   TTestTlsVersions versions = TTestTlsVersions::Current);
    ~TTestHttpsPeer();
    TTestHttpsPeer(const TTestHttpsPeer&) = delete;
    TTestHttpsPeer& operator=(const TTestHttpsPeer&) = delete;

    quint16 Port() const { return FPort; }
    // "https://127.0.0.1:<port>" and the path.
    QString Url(const QString& path) const;
    // The requests received so far, in order.
    QList<TTestHttpRequest> Requests() const;
    // TCP connections accepted so far.
    int Connections() const;

private:
    class TServerThread;
    friend class TServerThread;

    void Record(const TTestHttpRequest& request);
    void CountConnection();

    TTestHttpHandler FHandler;
    mutable QMutex FLock;
    QList<TTestHttpRequest> FRequests;
    int FConnections = 0;
    quint16 FPort = 0;
    TServerThread* FThread = nullptr;
};

// Reads HTTP/1.1 requests from a byte stream: the peers' shared parser.
class TTestHttpRequestReader
{
public:
    // Adds received bytes; answers the requests now complete. expectContinue
    // turns true once a request waiting for "100 Continue" has its headers.
    QList<TTestHttpRequest> Add(const QByteArray& bytes, bool& expectContinue);

private:
    QByteArray FBuffer;
    bool FContinueSent = false;
};

// An answer's bytes on the wire.
QByteArray TestHttpReplyBytes(const TTestHttpReply& reply);
