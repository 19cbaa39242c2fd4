#pragma once

#include "tests/support/TestHttpsPeer.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <memory>

struct TTestIdentity;

// How the EPO peer answers a filing (a post with a body); the connection
// test (an empty body) always gets a short plain answer.
enum class TTestEpoAnswer {
    // Verifies the signed zip and answers a receipt signed by the
    // authority; a filing that does not verify gets an error list.
    Receipt,
    // A receipt whose signed content was changed on the way.
    BadSignature,
    // A plain error list with ErrorText ("Kod" and "Text" children).
    Errors,
    // A plain error list whose entry carries type, code and ErrorText as
    // attributes.
    ErrorAttributes,
    // A large filing taken to be processed later: "Odpoved" with
    // "Potvrzeni" and the hand-over's id and code (TTestEpoReceipt).
    HandOver,
    // Status and Reason with an error list as body.
    Status,
    // Nothing, with status 200.
    Empty,
    // Body as XML, with status 200.
    Xml,
    // Never answers.
    Stall,
    // Takes the filing and closes the connection without answering.
    Drop,
};

struct TTestEpoScript
{
    TTestEpoAnswer Answer = TTestEpoAnswer::Receipt;
    int Status = 200;
    QByteArray Reason = "OK";
    QString ErrorText = QStringLiteral("Chybný formát data v údaji d_poddp.");
    QByteArray Body;
    // Every post first meets this many redirects (Redirect status) through
    // "/redirect/<n>" of LocationBase ("https://127.0.0.1:<port>" when empty).
    int Redirects = 0;
    int RedirectStatus = 302;
    QString LocationBase;
};

// The values of the receipts the peer gives.
struct TTestEpoReceipt
{
    static QString Number() { return QStringLiteral("3124567/25"); }
    static QString Password() { return QStringLiteral("ab7Kq9"); }
    static QString Date() { return QStringLiteral("2025-04-22T10:15:42.318+02:00"); }
    static QString ControlNumber() { return QStringLiteral("88123"); }
    static QString FileName() { return QStringLiteral("Formular.zip"); }
    static QString HandOverId() { return QStringLiteral("7300125/2025/EPO"); }
    static QString HandOverPassword() { return QStringLiteral("Qx4&m2"); }
};

// The tax administration's EPO as a local peer: POST "/dpr/epo_podani" with
// "application/octet-stream" over HTTPS. It verifies the PKCS#7 message
// (signed by a certificate of the test CA) over a zip holding
// "Formular.xml" and answers as scripted, signing receipts with the test
// authority's signing certificate. Cryptography is OpenSSL's own.
class TTestEpoPeer
{
public:
    explicit TTestEpoPeer(const TTestIdentity& server, TTestTlsVersions versions = TTestTlsVersions::Current);
    ~TTestEpoPeer();
    TTestEpoPeer(const TTestEpoPeer&) = delete;
    TTestEpoPeer& operator=(const TTestEpoPeer&) = delete;

    void SetScript(const TTestEpoScript& script);
    quint16 Port() const { return FPeer->Port(); }
    // "127.0.0.1:<port>": the host of an EPO endpoint setting.
    QString Host() const;
    QList<TTestHttpRequest> Requests() const { return FPeer->Requests(); }

    // Of the last filing that verified: its "Formular.xml" and the short
    // name of the signature's digest ("SHA256", "MD5" ...).
    QByteArray LastForm() const;
    QString LastDigest() const;

private:
    TTestHttpReply Answer(const TTestHttpRequest& request);
    TTestHttpReply AnswerFiling(const TTestHttpRequest& request, const TTestEpoScript& script);

    mutable QMutex FLock;
    TTestEpoScript FScript;
    QByteArray FLastForm;
    QString FLastDigest;
    std::unique_ptr<TTestHttpsPeer> FPeer;
};

// The peer's cryptography, for the benchmark's bare client too: the
// content of a PKCS#7 message whose signer the test CA issued, and the
// digest's short name; false when it does not verify.
bool VerifyTestSignedData(const QByteArray& message, QByteArray& content, QString& digest);
// The one entry "Formular.xml" of a zip; false when there is none.
bool ReadFormularFromZip(const QByteArray& zip, QByteArray& form);
// Attached SignedData over content by the test authority's signing certificate.
QByteArray SignAsTestAuthority(const QByteArray& content);
// Attached SignedData over content by the identity, which needs its key.
QByteArray SignAttached(const QByteArray& content, const TTestIdentity& signer);
