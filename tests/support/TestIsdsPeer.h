#pragma once

#include "tests/support/TestHttpsPeer.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

struct TTestIdentity;

// A box of the data-box peer and, when it has one, the login of its user.
struct TTestIsdsBox
{
    QString Id;
    QString FirmName;
    QString Ic;
    QString UserName;
    QString Password;
    // The "userPrivils" mask of the box's user.
    int Privileges = 31;
};

struct TTestIsdsFile
{
    QString Name;
    QByteArray Content;
    // As sent by the client; answered as "application/octet-stream" when empty.
    QString MimeType{};
    // Delivered as "dmXMLContent" (Content is then the XML element's markup)
    // in place of "dmEncodedContent".
    bool AsXml = false;
};

// A message in the peer: what was sent, or what a box received.
struct TTestIsdsMessage
{
    QString Id;
    QString SenderId;
    QString RecipientId;
    QString Annotation;
    QList<TTestIsdsFile> Files;
    QDateTime DeliveryTime;
    QDateTime AcceptanceTime;
    int Status = 1;
    // The states reported by the next delivery queries, one per query; the
    // last one stays.
    QList<int> States;
};

// How the peer answers, for the test's scripting.
struct TTestIsdsScript
{
    // Operation name -> status code (four digits) and message for the
    // next answers of that operation.
    QMap<QString, std::pair<QString, QString>> Statuses;
    // FindDataBox: -1 answers the boxes with the pattern's id; otherwise
    // this many copies of the first box found (or none). Without a hit the
    // status is 0002 unless Statuses names another.
    int FindResults = -1;
    // States given to each message sent from now on (see TTestIsdsMessage).
    QList<int> DeliveryStates{1, 4};
    // Fixed HTTP answer in place of SOAP, when Status is not 0.
    int HttpStatus = 0;
    QByteArray HttpReason;
    QByteArray HttpBody;
    // Answers a sent message by putting a reply into a box; called on the
    // peer's thread for every CreateMessage.
    std::function<QList<TTestIsdsMessage>(const TTestIsdsMessage& sent)> Reply;
    // Messages sent from now on carry no delivery and acceptance times until
    // Deliver and Accept give them.
    bool TimesOnDelivery = false;
    // CreateMessage with a scripted status still takes the message and
    // answers its dmID, as after a failure behind the hand-over.
    bool CreateDespiteStatus = false;
    // GetDeliveryInfo answers success without the message's dmDelivery.
    bool DeliveryWithoutRecord = false;
    // Called on the peer's thread with each operation's name before the
    // operation is carried out.
    std::function<void(const QString& operation)> BeforeAnswer;
    // Operations carried out, their answers dropped with the connection.
    QStringList DroppedAnswers;
    // The most records one list answer carries, whatever "dmLimit" asks;
    // "dmOffset" (from 1) chooses the first.
    int ListPageSize = 1000;
};

// The data-box web services (interface v20, SOAP 1.1) as a local HTTPS peer:
// "DS/dz", "DS/dx", "DS/DsManage" and "DS/df" with basic authentication
// against the boxes' logins; boxes and messages in memory. 401 for a wrong
// login. Every request's payload is validated against the services' published
// schemas and refused with a SOAP fault (HTTP 500) when it does not validate;
// an answer of its own that does not validate fails with HTTP 500 too.
class TTestIsdsPeer
{
public:
    explicit TTestIsdsPeer(const TTestIdentity& server);
    ~TTestIsdsPeer();
    TTestIsdsPeer(const TTestIsdsPeer&) = delete;
    TTestIsdsPeer& operator=(const TTestIsdsPeer&) = delete;

    // The namespace the peer speaks; tests set it as the client's setting.
    static QString Namespace() { return QStringLiteral("urn:dokalis-test:isds:v20"); }
    // "https://127.0.0.1:<port>".
    QString BaseUrl() const;

    void AddBox(const TTestIsdsBox& box);
    void SetScript(const TTestIsdsScript& script);
    // A message already in a box (its Id given or made).
    QString AddReceived(TTestIsdsMessage message);
    // The sent message reached the recipient's box (state 4), or the recipient
    // accepted it (state 6), now; later queries report that state.
    void Deliver(const QString& messageId);
    void Accept(const QString& messageId);

    QList<TTestHttpRequest> Requests() const { return FPeer->Requests(); }
    // The messages created so far, in order.
    QList<TTestIsdsMessage> Sent() const;
    // The operation names received, in order.
    QStringList Operations() const;
    // Of a box.
    QString Password(const QString& boxId) const;
    // The schema's complaints about the requests refused and the answers
    // withheld so far, each "operation: complaint" ("operation answer: ...").
    QStringList SchemaFaults() const;

private:
    TTestHttpReply Answer(const TTestHttpRequest& request);
    // The SOAP answer of a valid request; empty for an unknown operation.
    QByteArray AnswerOperation(const QString& operation, const QHash<QString, QString>& fields,
                               const QList<TTestIsdsFile>& files, TTestIsdsBox& box);
    QString BoxName(const QString& boxId) const;
    TTestIsdsBox* BoxOfLogin(const QByteArray& authorization);
    TTestIsdsMessage* MessageOfId(const QString& messageId);

    mutable QMutex FLock;
    QList<TTestIsdsBox> FBoxes;
    TTestIsdsScript FScript;
    QList<TTestIsdsMessage> FMessages;
    QList<int> FSentIndexes;
    QStringList FOperations;
    QStringList FSchemaFaults;
    int FNextId = 1000;
    std::unique_ptr<TTestHttpsPeer> FPeer;
};

// A SOAP answer of the peer's shape: the operation's response element in the
// namespace, with content and the status of prefix ("dm" or "db").
QByteArray TestIsdsSoapAnswer(const QString& operation, const QString& prefix, const QString& content,
                              const QString& code = QStringLiteral("0000"),
                              const QString& message = QStringLiteral("Provedeno úspěšně."));
