#pragma once

#include "tests/support/TestHttpsPeer.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <memory>
#include <optional>

struct TTestIdentity;

// One GovTalk request as the test gateway read it.
struct TTestGatewayRequest
{
    QByteArray Target;
    QString Function;
    QString Qualifier;
    QString Class;
    QString CorrelationId;
    // "Type=value" of each key.
    QStringList Keys;
    // The record kind ("eType") of a submission's envelope.
    QString RecordKind;
};

// One scripted answer of the test gateway.
struct TTestGatewayReply
{
    QString Function = QStringLiteral("submit");
    QString Qualifier = QStringLiteral("acknowledgement");
    // Where the next request goes: empty for the request's own address, a
    // path for one on this gateway, else the address as it stands.
    QString EndPoint;
    // Below 0 writes no "PollInterval".
    int PollInterval = 0;
    // An error of "GovTalkErrors" when Number or Type is set.
    int ErrorNumber = 0;
    QString ErrorType;
    QString ErrorText;
    // The content of "Body", as it stands.
    QByteArray Body;
    // A comment before the root element (the protocol text of JMHZ answers).
    QString Comment;
    // The gateway takes the request and drops the connection unanswered.
    bool Drop = false;
};

// The ČSSZ gateway as a local peer: GovTalk 2.0 POSTs of "text/xml" to
// "/VREP/submission" and to the addresses it hands out, over HTTPS on
// 127.0.0.1. The connection test is acknowledged unless scripted otherwise.
// A submission request's envelope is decrypted with the test ČSSZ key and its
// detached signature verified against the test CA; one that fails gets a
// fatal error 1001. The employer-report classes must carry their record kind
// ("CSSZ_JMHZ" "JMHZ25", "CSSZ_DZMH" "DZMH25"); another gets a fatal error
// 1046. Other requests take the scripted answers in turn; without
// one a submission is acknowledged, a poll answered with an accepting
// result and a delete request with a delete response. Cryptography is
// OpenSSL's own.
class TTestCsszGateway
{
public:
    explicit TTestCsszGateway(const TTestIdentity& server);
    ~TTestCsszGateway();
    TTestCsszGateway(const TTestCsszGateway&) = delete;
    TTestCsszGateway& operator=(const TTestCsszGateway&) = delete;

    void Script(const QList<TTestGatewayReply>& replies);
    // The answer to every connection test from now on.
    void ScriptConnectionTest(const TTestGatewayReply& reply);
    quint16 Port() const { return FPeer->Port(); }
    // "127.0.0.1:<port>": the host of a gateway endpoint setting.
    QString Host() const;
    QString Url(const QString& path) const { return FPeer->Url(path); }
    // Every HTTP request, connection tests included, as it came.
    QList<TTestHttpRequest> HttpRequests() const { return FPeer->Requests(); }
    // Every GovTalk request but the connection tests, in order.
    QList<TTestGatewayRequest> Requests() const;
    // Of the last submission request that verified: the decrypted content
    // and the signature's digest ("SHA256", "SHA1" ...).
    QByteArray LastContent() const;
    QString LastDigest() const;
    // The DER of the certificate that signed it.
    QByteArray LastSigner() const;

private:
    TTestHttpReply Answer(const TTestHttpRequest& request);
    TTestGatewayReply Default(const TTestGatewayRequest& request);

    mutable QMutex FLock;
    QList<TTestGatewayReply> FScript;
    std::optional<TTestGatewayReply> FSignReply;
    QList<TTestGatewayRequest> FRequests;
    QByteArray FLastContent;
    QString FLastDigest;
    QByteArray FLastSigner;
    int FTransactions = 0;
    std::unique_ptr<TTestHttpsPeer> FPeer;
};

// The test ČSSZ encryption certificate of the test PKI.
const TTestIdentity& TestCsszEncryption();

// Envelope 1.2 around content as the gateway expects it: the detached
// signature of the signer (Base64 in lines of 64 with CR LF) and the content
// enveloped with des-ede3-cbc for the test ČSSZ certificate (one Base64
// text).
QByteArray TestCsszEnvelope(const QByteArray& content, const TTestIdentity& signer);
// The content of such an envelope and its signature's digest; false when it
// does not decrypt or verify.
bool OpenTestCsszEnvelope(const QByteArray& envelope, QByteArray& content, QString& digest);

// The protocol text of an employer-report answer: its state and the ČSSZ's
// identifier of the submission on labelled lines.
QString TestJehlaProtocolComment(const QString& state, const QString& submissionId);

// One "Item" of a result: attributes written as given, empty ones left out.
struct TTestResultItem
{
    QString Sqnr;
    QString Result;
    QString ErrNum;
    QString ErrMsg;
    // The 2005 answers' key of a form.
    QString Col1;
};

// A "Message" answer: a header signed by the signer over the time stamp when
// one is given, an optional processing error and the result items.
QByteArray TestCsszResultBody(const QList<TTestResultItem>& items, const TTestIdentity* signer = nullptr,
                              const QString& date = QString(), const QString& time = QString(),
                              int errorNumber = 0, const QString& errorText = QString());
// An "ErrorResponse" answer: its application error and protocol records.
QByteArray TestCsszErrorResponseBody(const QList<TTestResultItem>& records, int errorNumber = 0,
                                     const QString& errorText = QString());

// The bytes as one gzip member, as the authority packs its status answers.
QByteArray JehlaTestGzip(const QByteArray& bytes);

// The status query's namespace as the authority's schema gives it.
inline const QString JehlaTestStatusNamespace = QStringLiteral("http://schemas.cssz.cz/JMHZ/dotazNaStav/2025");

// One protocol of a "DZMHOdpoved": the submission's identifier as the
// authority answers it (over the gateway the exchange's CorrelationId), its
// state and its "chyba" elements.
struct TJehlaTestStatusProtocol
{
    QString SubmissionId;
    QString Code = QStringLiteral("1");
    QString Name = QStringLiteral("Zpracováno");
    QString Errors{};
};

// A "DZMHOdpoved" with the overall state code and the protocols.
QByteArray JehlaTestStatusAnswer(const QList<TJehlaTestStatusProtocol>& protocols,
                                 const QString& code = QStringLiteral("1"));
// The body of the gateway's answer to a status query: the processing result
// with the answer packed and in Base64. Scripted as a reply's Body.
QByteArray JehlaTestDzmhBody(const QByteArray& answer, const QString& result = QStringLiteral("OK"));
// The whole GovTalk answer to a status query, as the authority delivers it
// into a data box, with optional GovTalk errors.
QByteArray JehlaTestDzmhResponse(const QByteArray& body, const QString& govTalkErrors = QString());
