#include "tests/support/TestIsdsPeer.h"

#include "tests/support/TestPki.h"

#include <QXmlStreamReader>

namespace {

struct TSoapRequest
{
    QString Operation;
    QHash<QString, QString> Fields;
    QList<TTestIsdsFile> Files;
};

TSoapRequest ReadRequest(const QByteArray& body)
{
    TSoapRequest request;
    QXmlStreamReader reader(body);
    bool inBody = false;
    QString fileName;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        const QString name = reader.name().toString();
        if (name == QLatin1String("Body")) {
            inBody = true;
        } else if (inBody && request.Operation.isEmpty()) {
            request.Operation = name;
        } else if (name == QLatin1String("dmFile")) {
            fileName = reader.attributes().value(QLatin1String("dmFileDescr")).toString();
        } else if (name == QLatin1String("dmEncodedContent")) {
            request.Files.append({fileName, QByteArray::fromBase64(reader.readElementText().toLatin1())});
        } else if (!request.Operation.isEmpty() && name != QLatin1String("dmEnvelope")
                   && name != QLatin1String("dmFiles") && name != QLatin1String("dbOwnerInfo")) {
            const QString text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
            request.Fields.insert(name, text);
        }
    }
    return request;
}

QString Escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

QString Element(const QString& name, const QString& text)
{
    return QStringLiteral("<%1>%2</%1>").arg(name, Escaped(text));
}

QString TimeText(const QDateTime& time)
{
    return time.isValid() ? time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) : QString();
}

QString EnvelopeContent(const TTestIsdsMessage& message)
{
    return Element(QStringLiteral("dmID"), message.Id) + Element(QStringLiteral("dbIDSender"), message.SenderId)
           + Element(QStringLiteral("dbIDRecipient"), message.RecipientId)
           + Element(QStringLiteral("dmAnnotation"), message.Annotation);
}

QString StateContent(const TTestIsdsMessage& message)
{
    return Element(QStringLiteral("dmMessageStatus"), QString::number(message.Status))
           + Element(QStringLiteral("dmDeliveryTime"), TimeText(message.DeliveryTime))
           + Element(QStringLiteral("dmAcceptanceTime"), TimeText(message.AcceptanceTime));
}

QString OwnerContent(const TTestIsdsBox& box)
{
    return QStringLiteral("<dbOwnerInfo>") + Element(QStringLiteral("dbID"), box.Id)
           + Element(QStringLiteral("dbType"), QStringLiteral("PO")) + Element(QStringLiteral("ic"), box.Ic)
           + Element(QStringLiteral("firmName"), box.FirmName) + Element(QStringLiteral("adCity"), QStringLiteral("Praha"))
           + Element(QStringLiteral("dbState"), QStringLiteral("1")) + QStringLiteral("</dbOwnerInfo>");
}

TTestHttpReply SoapReply(const QByteArray& body)
{
    TTestHttpReply reply;
    reply.Headers = {{"Content-Type", "text/xml; charset=utf-8"}};
    reply.Body = body;
    return reply;
}

} // namespace

QByteArray TestIsdsSoapAnswer(const QString& operation, const QString& prefix, const QString& content,
                              const QString& code, const QString& message)
{
    const QString status = QStringLiteral("<%1Status><%1StatusCode>%2</%1StatusCode><%1StatusMessage>%3"
                                          "</%1StatusMessage></%1Status>")
                               .arg(prefix, Escaped(code), Escaped(message));
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV="
                           "\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body><%1Response xmlns=\"%2\">")
                .arg(operation, TTestIsdsPeer::Namespace())
            + content + status + QStringLiteral("</%1Response></SOAP-ENV:Body></SOAP-ENV:Envelope>").arg(operation))
        .toUtf8();
}

TTestIsdsPeer::TTestIsdsPeer(const TTestIdentity& server)
    : FPeer(std::make_unique<TTestHttpsPeer>(server.CertificateFile, server.KeyFile,
                                             [this](const TTestHttpRequest& request) { return Answer(request); }))
{
}

TTestIsdsPeer::~TTestIsdsPeer()
{
    FPeer.reset();
}

QString TTestIsdsPeer::BaseUrl() const
{
    return FPeer->Url(QString());
}

void TTestIsdsPeer::AddBox(const TTestIsdsBox& box)
{
    QMutexLocker locker(&FLock);
    FBoxes.append(box);
}

void TTestIsdsPeer::SetScript(const TTestIsdsScript& script)
{
    QMutexLocker locker(&FLock);
    FScript = script;
}

QString TTestIsdsPeer::AddReceived(TTestIsdsMessage message)
{
    QMutexLocker locker(&FLock);
    if (message.Id.isEmpty())
        message.Id = QString::number(FNextId++);
    FMessages.append(message);
    return message.Id;
}

TTestIsdsMessage* TTestIsdsPeer::MessageOfId(const QString& messageId)
{
    for (TTestIsdsMessage& message : FMessages)
        if (message.Id == messageId)
            return &message;
    return nullptr;
}

void TTestIsdsPeer::Deliver(const QString& messageId)
{
    QMutexLocker locker(&FLock);
    if (TTestIsdsMessage* message = MessageOfId(messageId)) {
        message->DeliveryTime = QDateTime::currentDateTime();
        message->States = {4};
    }
}

void TTestIsdsPeer::Accept(const QString& messageId)
{
    QMutexLocker locker(&FLock);
    if (TTestIsdsMessage* message = MessageOfId(messageId)) {
        if (!message->DeliveryTime.isValid())
            message->DeliveryTime = QDateTime::currentDateTime();
        message->AcceptanceTime = QDateTime::currentDateTime();
        message->States = {6};
    }
}

QList<TTestIsdsMessage> TTestIsdsPeer::Sent() const
{
    QMutexLocker locker(&FLock);
    QList<TTestIsdsMessage> sent;
    for (const int index : FSentIndexes)
        sent.append(FMessages.at(index));
    return sent;
}

QStringList TTestIsdsPeer::Operations() const
{
    QMutexLocker locker(&FLock);
    return FOperations;
}

QString TTestIsdsPeer::Password(const QString& boxId) const
{
    QMutexLocker locker(&FLock);
    for (const TTestIsdsBox& box : FBoxes)
        if (box.Id == boxId)
            return box.Password;
    return QString();
}

TTestIsdsBox* TTestIsdsPeer::BoxOfLogin(const QByteArray& authorization)
{
    if (!authorization.startsWith("Basic "))
        return nullptr;
    const QString credentials = QString::fromUtf8(QByteArray::fromBase64(authorization.mid(6)));
    const qsizetype colon = credentials.indexOf(u':');
    for (TTestIsdsBox& box : FBoxes)
        if (!box.UserName.isEmpty() && colon >= 0 && box.UserName == credentials.left(colon)
            && box.Password == credentials.mid(colon + 1))
            return &box;
    return nullptr;
}

TTestHttpReply TTestIsdsPeer::Answer(const TTestHttpRequest& httpRequest)
{
    QMutexLocker locker(&FLock);
    const TSoapRequest request = ReadRequest(httpRequest.Body);
    FOperations.append(request.Operation);
    if (FScript.BeforeAnswer)
        FScript.BeforeAnswer(request.Operation);
    if (FScript.HttpStatus != 0) {
        TTestHttpReply reply = SoapReply(FScript.HttpBody);
        reply.Status = FScript.HttpStatus;
        reply.Reason = FScript.HttpReason;
        return reply;
    }
    const QByteArray path = httpRequest.Target;
    static const QList<QByteArray> paths{"/DS/dz", "/DS/dx", "/DS/DsManage", "/DS/df"};
    if (httpRequest.Method != "POST" || !paths.contains(path))
        return {404, "Not Found", {}, "no such service"};
    TTestIsdsBox* box = BoxOfLogin(httpRequest.Header("Authorization"));
    if (!box)
        return {401, "Unauthorized", {{"WWW-Authenticate", "Basic realm=\"ISDS\""}}, QByteArray()};

    const QString& op = request.Operation;
    const bool manage = op == QLatin1String("GetOwnerInfoFromLogin") || op == QLatin1String("GetUserInfoFromLogin")
                        || op == QLatin1String("GetPasswordInfo") || op == QLatin1String("ChangeISDSPassword")
                        || op == QLatin1String("FindDataBox");
    const QString prefix = manage ? QStringLiteral("db") : QStringLiteral("dm");
    QString code = QStringLiteral("0000");
    QString message = QStringLiteral("Provedeno úspěšně.");
    if (const auto scripted = FScript.Statuses.find(op); scripted != FScript.Statuses.end()) {
        code = scripted->first;
        message = scripted->second;
    }
    QString content;
    if (op == QLatin1String("GetOwnerInfoFromLogin")) {
        content = OwnerContent(*box);
    } else if (op == QLatin1String("GetUserInfoFromLogin")) {
        content = QStringLiteral("<dbUserInfo>") + Element(QStringLiteral("pnFirstName"), QStringLiteral("Jana"))
                  + Element(QStringLiteral("pnLastName"), QStringLiteral("Nová"))
                  + Element(QStringLiteral("userPrivils"), QString::number(box->Privileges))
                  + QStringLiteral("</dbUserInfo>");
    } else if (op == QLatin1String("GetPasswordInfo")) {
        content = Element(QStringLiteral("pswExpDate"), QStringLiteral("2030-01-31T12:00:00.000+01:00"));
    } else if (op == QLatin1String("ChangeISDSPassword")) {
        if (request.Fields.value(QStringLiteral("dbOldPassword")) == box->Password) {
            box->Password = request.Fields.value(QStringLiteral("dbNewPassword"));
        } else {
            code = QStringLiteral("1066");
            message = QStringLiteral("Chybné heslo.");
        }
    } else if (op == QLatin1String("FindDataBox")) {
        const QString id = request.Fields.value(QStringLiteral("dbID"));
        QList<const TTestIsdsBox*> found;
        for (const TTestIsdsBox& candidate : FBoxes)
            if (candidate.Id == id)
                found.append(&candidate);
        if (FScript.FindResults >= 0) {
            const TTestIsdsBox* first = found.isEmpty() ? nullptr : found.first();
            found.clear();
            for (int i = 0; first && i < FScript.FindResults; ++i)
                found.append(first);
        }
        content = QStringLiteral("<dbResults>");
        for (const TTestIsdsBox* owner : found)
            content += OwnerContent(*owner);
        content += QStringLiteral("</dbResults>");
    } else if (op == QLatin1String("CreateMessage")) {
        TTestIsdsMessage sent;
        sent.Id = QString::number(FNextId++);
        sent.SenderId = box->Id;
        sent.RecipientId = request.Fields.value(QStringLiteral("dbIDRecipient"));
        sent.Annotation = request.Fields.value(QStringLiteral("dmAnnotation"));
        sent.Files = request.Files;
        sent.States = FScript.DeliveryStates;
        if (!FScript.TimesOnDelivery) {
            sent.DeliveryTime = QDateTime::currentDateTime().addSecs(-60);
            sent.AcceptanceTime = sent.DeliveryTime.addSecs(30);
        }
        if (code == QLatin1String("0000") || FScript.CreateDespiteStatus) {
            FSentIndexes.append(static_cast<int>(FMessages.size()));
            FMessages.append(sent);
            content = Element(QStringLiteral("dmID"), sent.Id);
            if (FScript.Reply)
                for (TTestIsdsMessage reply : FScript.Reply(sent)) {
                    if (reply.Id.isEmpty())
                        reply.Id = QString::number(FNextId++);
                    FMessages.append(reply);
                }
        }
    } else if (op == QLatin1String("GetDeliveryInfo")) {
        const QString id = request.Fields.value(QStringLiteral("dmID"));
        for (TTestIsdsMessage& sent : FMessages)
            if (sent.Id == id && sent.SenderId == box->Id) {
                if (!sent.States.isEmpty())
                    sent.Status = sent.States.size() > 1 ? sent.States.takeFirst() : sent.States.first();
                content = QStringLiteral("<dmDelivery><dmDm>") + EnvelopeContent(sent) + QStringLiteral("</dmDm>")
                          + StateContent(sent) + QStringLiteral("<dmEvents><dmEvent>")
                          + Element(QStringLiteral("dmEventTime"), TimeText(sent.DeliveryTime))
                          + Element(QStringLiteral("dmEventDescr"), QStringLiteral("EV0: Zpráva byla dodána"))
                          + QStringLiteral("</dmEvent></dmEvents></dmDelivery>");
            }
        if (content.isEmpty() && code == QLatin1String("0000")) {
            code = QStringLiteral("1219");
            message = QStringLiteral("Zpráva neexistuje.");
        }
    } else if (op == QLatin1String("GetListOfReceivedMessages") || op == QLatin1String("GetListOfSentMessages")) {
        const bool received = op == QLatin1String("GetListOfReceivedMessages");
        const QDateTime from = QDateTime::fromString(request.Fields.value(QStringLiteral("dmFromTime")).left(19),
                                                     QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
        content = QStringLiteral("<dmRecords>");
        for (const TTestIsdsMessage& candidate : FMessages)
            if ((received ? candidate.RecipientId : candidate.SenderId) == box->Id
                && (!from.isValid() || candidate.DeliveryTime >= from))
                content += QStringLiteral("<dmRecord>") + EnvelopeContent(candidate) + StateContent(candidate)
                           + QStringLiteral("</dmRecord>");
        content += QStringLiteral("</dmRecords>");
    } else if (op == QLatin1String("MessageDownload")) {
        const QString id = request.Fields.value(QStringLiteral("dmID"));
        for (const TTestIsdsMessage& candidate : FMessages)
            if (candidate.Id == id && candidate.RecipientId == box->Id) {
                content = QStringLiteral("<dmReturnedMessage><dmDm>") + EnvelopeContent(candidate)
                          + QStringLiteral("<dmFiles>");
                for (const TTestIsdsFile& file : candidate.Files)
                    content += QStringLiteral("<dmFile dmFileDescr=\"%1\" dmFileMetaType=\"main\"><dmEncodedContent>"
                                              "%2</dmEncodedContent></dmFile>")
                                   .arg(Escaped(file.Name), QString::fromLatin1(file.Content.toBase64()));
                content += QStringLiteral("</dmFiles></dmDm>") + StateContent(candidate)
                           + QStringLiteral("</dmReturnedMessage>");
            }
        if (content.isEmpty() && code == QLatin1String("0000")) {
            code = QStringLiteral("1219");
            message = QStringLiteral("Zpráva neexistuje.");
        }
    } else if (op == QLatin1String("SignedMessageDownload") || op == QLatin1String("SignedSentMessageDownload")
               || op == QLatin1String("GetSignedDeliveryInfo")) {
        content = Element(QStringLiteral("dmSignature"), QString::fromLatin1(QByteArray("signed:").append(
                                                             request.Fields.value(QStringLiteral("dmID")).toUtf8())
                                                                                 .toBase64()));
    } else if (op == QLatin1String("AuthenticateMessage")) {
        content = Element(QStringLiteral("dmAuthResult"), QStringLiteral("true"));
    } else if (op != QLatin1String("MarkMessageAsDownloaded")) {
        return {500, "", {}, "unknown operation"};
    }
    TTestHttpReply reply = SoapReply(TestIsdsSoapAnswer(op, prefix, content, code, message));
    reply.Drop = FScript.DroppedAnswers.contains(op);
    return reply;
}
