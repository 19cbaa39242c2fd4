/*
 * Plays the ISDS data box service for tests: SOAP requests arriving over HTTPS are answered from
 * boxes and messages kept in memory. TTestHttpsPeer hands a request to Answer on its own thread;
 * Answer parses the body, applies the test's script, then checks path, login and schema before
 * AnswerOperation changes the state and builds the reply, which is checked against the schema too.
 * Tests set boxes, messages and the script and read the results from their own thread, so FLock
 * guards the state. The private lookups take no lock themselves and count on the caller holding
 * it. Message ids come from one counter, and messages sent and received share one list.
 */
#include "tests/support/TestIsdsPeer.h"

#include "tests/support/TestIsdsSchema.h"
#include "tests/support/TestPki.h"

#include <QXmlStreamReader>
#include <algorithm>

namespace {

// A request flattened: fields are keyed by local element name whatever their nesting, so of two
// elements with the same name the later one wins.
struct TSoapRequest
{
    QString Operation;
    QHash<QString, QString> Fields;
    QList<TTestIsdsFile> Files;
};

// Walks the start elements only. The first one after Body names the operation, and the later ones
// become files or fields. Broken XML ends the loop early and yields what was read until then;
// without a Body the operation stays empty.
TSoapRequest ReadRequest(const QByteArray& body)
{
    TSoapRequest request;
    QXmlStreamReader reader(body);
    bool inBody = false;
    // Lives outside the loop because a file comes in two steps: dmFile brings the name and type,
    // the dmEncodedContent inside it brings the bytes and completes the entry.
    TTestIsdsFile file;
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
            file.Name = reader.attributes().value(QLatin1String("dmFileDescr")).toString();
            file.MimeType = reader.attributes().value(QLatin1String("dmMimeType")).toString();
        } else if (name == QLatin1String("dmEncodedContent")) {
            file.Content = QByteArray::fromBase64(reader.readElementText().toLatin1());
            request.Files.append(file);
        } else if (!request.Operation.isEmpty() && name != QLatin1String("dmEnvelope")
                   && name != QLatin1String("dmFiles") && name != QLatin1String("dbOwnerInfo")) {
            // Takes the whole element, nested text included, and moves the reader to its end tag.
            // That is why the containers are excluded above: dmEnvelope read here would swallow
            // its children into one field. A new container with fields of its own has to join that
            // list. Example: <dmID>5</dmID> gives Fields["dmID"] = "5".
            const QString text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
            request.Fields.insert(name, text);
        }
    }
    return request;
}

QString Escaped(const QString& text)
{
    // Covers <, >, & and the double quote, so the result fits element text as well as the
    // double-quoted attributes of FileContent.
    return text.toHtmlEscaped();
}

QString Element(const QString& name, const QString& text)
{
    // Both values go into one arg call, so a "%1" inside the text stays as it is; chained calls
    // would replace it. The name is not escaped and must be a valid element name.
    return QStringLiteral("<%1>%2</%1>").arg(name, Escaped(text));
}

QString Nil(const QString& name)
{
    // The xsi prefix is declared on the envelope TestIsdsSoapAnswer writes, so the result is only
    // valid inside that.
    return QStringLiteral("<%1 xsi:nil=\"true\"/>").arg(name);
}

// The service's times carry their zone.
QString TimeElement(const QString& name, const QDateTime& time)
{
    // Qt writes a local time in ISO format without an offset; the conversion to a fixed offset
    // makes it appear, as in 2030-01-31T12:00:00.000+01:00. A time not set yet becomes a nil
    // element.
    return time.isValid() ? Element(name, time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODateWithMs))
                          : Nil(name);
}

// Empty elements in the order given, for values the tests leave blank.
QString Elements(const QStringList& names)
{
    QString elements;
    for (const QString& name : names)
        elements += QStringLiteral("<%1/>").arg(name);
    return elements;
}

// The envelope shared by delivery info, message lists and downloads. The sender's name is passed
// in because a message holds only the box id. Answer validates what is built from this, so an
// element the schema refuses turns all of those replies into a 500.
QString EnvelopeContent(const TTestIsdsMessage& message, const QString& senderName)
{
    return Element(QStringLiteral("dmID"), message.Id) + Element(QStringLiteral("dbIDSender"), message.SenderId)
           + Element(QStringLiteral("dmSender"), senderName)
           + Element(QStringLiteral("dmSenderAddress"), QStringLiteral("Letenská 15, 118 00 Praha 1"))
           + Element(QStringLiteral("dmSenderType"), QStringLiteral("10")) + Elements({QStringLiteral("dmRecipient"),
                                                                                      QStringLiteral("dmRecipientAddress"),
                                                                                      QStringLiteral("dmSenderOrgUnit")})
           + Nil(QStringLiteral("dmSenderOrgUnitNum")) + Element(QStringLiteral("dbIDRecipient"), message.RecipientId)
           + Elements({QStringLiteral("dmRecipientOrgUnit")}) + Nil(QStringLiteral("dmRecipientOrgUnitNum"))
           + Elements({QStringLiteral("dmToHands")}) + Element(QStringLiteral("dmAnnotation"), message.Annotation)
           + Elements({QStringLiteral("dmRecipientRefNumber"), QStringLiteral("dmSenderRefNumber"),
                       QStringLiteral("dmRecipientIdent"), QStringLiteral("dmSenderIdent")})
           + Nil(QStringLiteral("dmLegalTitleLaw")) + Nil(QStringLiteral("dmLegalTitleYear"))
           + Elements({QStringLiteral("dmLegalTitleSect"), QStringLiteral("dmLegalTitlePar"),
                       QStringLiteral("dmLegalTitlePoint")})
           + Element(QStringLiteral("dmPersonalDelivery"), QStringLiteral("false"))
           + Nil(QStringLiteral("dmAllowSubstDelivery"));
}

QString StatusElement(const TTestIsdsMessage& message)
{
    return Element(QStringLiteral("dmMessageStatus"), QString::number(message.Status));
}

QString TimesContent(const TTestIsdsMessage& message)
{
    return TimeElement(QStringLiteral("dmDeliveryTime"), message.DeliveryTime)
           + TimeElement(QStringLiteral("dmAcceptanceTime"), message.AcceptanceTime);
}

// Counts the raw bytes, not their longer Base64 form: files of 3 and 5 bytes give 8.
qsizetype AttachmentSize(const TTestIsdsMessage& message)
{
    qsizetype size = 0;
    for (const TTestIsdsFile& file : message.Files)
        size += file.Content.size();
    return size;
}

// The service's hash and qualified time stamp of a message: stand-ins of the
// right types, as no test checks them.
QString SealContent(const TTestIsdsMessage& message)
{
    // Built from the id, so different messages get different values: id 7 gives the Base64 of
    // "hash:7", which is aGFzaDo3.
    return QStringLiteral("<dmHash algorithm=\"SHA-256\">%1</dmHash>")
               .arg(QString::fromLatin1(QByteArray("hash:").append(message.Id.toUtf8()).toBase64()))
           + Element(QStringLiteral("dmQTimestamp"),
                     QString::fromLatin1(QByteArray("timestamp:").append(message.Id.toUtf8()).toBase64()));
}

QString FileContent(const TTestIsdsFile& file, bool main)
{
    // A file without a type is sent as application/octet-stream. All three values go into one arg
    // call, so a percent sign in a file name cannot be taken for a placeholder.
    const QString attributes = QStringLiteral("dmMimeType=\"%1\" dmFileMetaType=\"%2\" dmFileDescr=\"%3\"")
                                   .arg(Escaped(file.MimeType.isEmpty() ? QStringLiteral("application/octet-stream")
                                                                        : file.MimeType),
                                        main ? QStringLiteral("main") : QStringLiteral("enclosure"), Escaped(file.Name));
    // XML content goes in unescaped as markup of the answer, so the file must hold a well-formed
    // UTF-8 fragment without an XML declaration. Other content is sent as Base64.
    const QString content = file.AsXml ? QStringLiteral("<dmXMLContent>%1</dmXMLContent>").arg(QString::fromUtf8(file.Content))
                                       : QStringLiteral("<dmEncodedContent>%1</dmEncodedContent>")
                                             .arg(QString::fromLatin1(file.Content.toBase64()));
    return QStringLiteral("<dmFile %1>%2</dmFile>").arg(attributes, content);
}

// Describes a box both to its own login and as a hit of FindDataBox. Only id, ic and firm name
// come from the box, the rest is fixed.
QString OwnerContent(const TTestIsdsBox& box)
{
    return QStringLiteral("<dbOwnerInfo>") + Element(QStringLiteral("dbID"), box.Id)
           + Element(QStringLiteral("dbType"), QStringLiteral("PO")) + Element(QStringLiteral("ic"), box.Ic)
           + Elements({QStringLiteral("pnFirstName"), QStringLiteral("pnMiddleName"), QStringLiteral("pnLastName"),
                       QStringLiteral("pnLastNameAtBirth")})
           + Element(QStringLiteral("firmName"), box.FirmName) + Nil(QStringLiteral("biDate"))
           + Elements({QStringLiteral("biCity"), QStringLiteral("biCounty"), QStringLiteral("biState")})
           + Element(QStringLiteral("adCity"), QStringLiteral("Praha"))
           + Elements({QStringLiteral("adStreet"), QStringLiteral("adNumberInStreet"),
                       QStringLiteral("adNumberInMunicipality"), QStringLiteral("adZipCode"), QStringLiteral("adState"),
                       QStringLiteral("nationality"), QStringLiteral("identifier"), QStringLiteral("registryCode")})
           + Element(QStringLiteral("dbState"), QStringLiteral("1"))
           + Element(QStringLiteral("dbEffectiveOVM"), QStringLiteral("false"))
           + Element(QStringLiteral("dbOpenAddressing"), QStringLiteral("false")) + QStringLiteral("</dbOwnerInfo>");
}

QString UserContent(const TTestIsdsBox& box)
{
    return QStringLiteral("<dbUserInfo>") + Element(QStringLiteral("pnFirstName"), QStringLiteral("Jana"))
           + Elements({QStringLiteral("pnMiddleName")}) + Element(QStringLiteral("pnLastName"), QStringLiteral("Nová"))
           + Elements({QStringLiteral("pnLastNameAtBirth"), QStringLiteral("adCity"), QStringLiteral("adStreet"),
                       QStringLiteral("adNumberInStreet"), QStringLiteral("adNumberInMunicipality"),
                       QStringLiteral("adZipCode"), QStringLiteral("adState")})
           + Nil(QStringLiteral("biDate")) + Nil(QStringLiteral("userID"))
           + Element(QStringLiteral("userType"), QStringLiteral("PRIMARY_USER"))
           + Element(QStringLiteral("userPrivils"), QString::number(box.Privileges))
           + Elements({QStringLiteral("ic"), QStringLiteral("firmName"), QStringLiteral("caStreet"),
                       QStringLiteral("caCity"), QStringLiteral("caZipCode")})
           + QStringLiteral("</dbUserInfo>");
}

TTestHttpReply SoapReply(const QByteArray& body)
{
    TTestHttpReply reply;
    reply.Headers = {{"Content-Type", "text/xml; charset=utf-8"}};
    reply.Body = body;
    return reply;
}

// What the service answers to a request its schema refuses: a SOAP fault.
TTestHttpReply SchemaFault(const QString& complaint)
{
    // The complaint may quote markup from the request, hence the escaping. Status 500 goes with it
    // because SOAP 1.1 over HTTP requires that for a fault.
    TTestHttpReply reply = SoapReply(
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV="
                       "\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body><SOAP-ENV:Fault>"
                       "<faultcode>SOAP-ENV:Client</faultcode><faultstring>%1</faultstring></SOAP-ENV:Fault>"
                       "</SOAP-ENV:Body></SOAP-ENV:Envelope>")
            .arg(Escaped(complaint))
            .toUtf8());
    reply.Status = 500;
    reply.Reason = "Internal Server Error";
    return reply;
}

// Decides two things at once: the schema an exchange is checked against and the "db" or "dm"
// prefix of its status. A new box operation must be listed here, as an unlisted name, even an
// empty one, counts as a message operation.
bool IsBoxOperation(const QString& operation)
{
    static const QStringList operations{QStringLiteral("GetOwnerInfoFromLogin"), QStringLiteral("GetUserInfoFromLogin"),
                                        QStringLiteral("GetPasswordInfo"), QStringLiteral("ChangeISDSPassword"),
                                        QStringLiteral("FindDataBox")};
    return operations.contains(operation);
}

const TTestIsdsSchema& SchemaOf(const QString& operation)
{
    return TTestIsdsSchema::Of(IsBoxOperation(operation) ? TTestIsdsSchema::TKind::Boxes
                                                         : TTestIsdsSchema::TKind::Messages,
                               TTestIsdsPeer::Namespace());
}

} // namespace

// Wraps the content in the operation's response, followed by the status. The content is taken as
// finished markup and is not escaped, while code and message are.
QByteArray TestIsdsSoapAnswer(const QString& operation, const QString& prefix, const QString& content,
                              const QString& code, const QString& message)
{
    // The prefix makes the element names: "dm" gives dmStatus with dmStatusCode and
    // dmStatusMessage inside.
    const QString status = QStringLiteral("<%1Status><%1StatusCode>%2</%1StatusCode><%1StatusMessage>%3"
                                          "</%1StatusMessage></%1Status>")
                               .arg(prefix, Escaped(code), Escaped(message));
    // The placeholders are filled before content and status are appended, so percent signs in
    // those stay untouched. The default namespace on the response element also covers the
    // unprefixed elements within it.
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV="
                           "\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:xsi="
                           "\"http://www.w3.org/2001/XMLSchema-instance\"><SOAP-ENV:Body><%1Response xmlns=\"%2\">")
                .arg(operation, TTestIsdsPeer::Namespace())
            + content + status + QStringLiteral("</%1Response></SOAP-ENV:Body></SOAP-ENV:Envelope>").arg(operation))
        .toUtf8();
}

// The handler keeps a pointer to this object and runs on the peer's thread, so the object must
// stay at its address for as long as FPeer lives.
TTestIsdsPeer::TTestIsdsPeer(const TTestIdentity& server)
    : FPeer(std::make_unique<TTestHttpsPeer>(server.CertificateFile, server.KeyFile,
                                             [this](const TTestHttpRequest& request) { return Answer(request); }))
{
}

TTestIsdsPeer::~TTestIsdsPeer()
{
    // Ends the HTTPS peer while the lock, boxes and messages still exist, since its handler uses
    // them. Without this the order of the member declarations would decide.
    FPeer.reset();
}

QString TTestIsdsPeer::BaseUrl() const
{
    return FPeer->Url(QString());
}

// Nothing checks for duplicates: a login, a password query or a name lookup takes the first box
// that fits, in the order added, while FindDataBox reports all boxes with the id.
void TTestIsdsPeer::AddBox(const TTestIsdsBox& box)
{
    QMutexLocker locker(&FLock);
    FBoxes.append(box);
}

// Replaces the whole script. Answer holds the same lock for a full request, so a change applies
// between requests and not in the middle of one.
void TTestIsdsPeer::SetScript(const TTestIsdsScript& script)
{
    QMutexLocker locker(&FLock);
    FScript = script;
}

// Gives the message a number if it has no id and returns the id in use. An id set by the test is
// kept unchecked. RecipientId decides which box sees the message, so it must be set to that box's
// id.
QString TTestIsdsPeer::AddReceived(TTestIsdsMessage message)
{
    QMutexLocker locker(&FLock);
    if (message.Id.isEmpty())
        message.Id = QString::number(FNextId++);
    FMessages.append(message);
    return message.Id;
}

// Needs FLock held by the caller. The pointer leads into FMessages and is good only until the list
// changes.
TTestIsdsMessage* TTestIsdsPeer::MessageOfId(const QString& messageId)
{
    for (TTestIsdsMessage& message : FMessages)
        if (message.Id == messageId)
            return &message;
    return nullptr;
}

// An unknown id is ignored.
void TTestIsdsPeer::Deliver(const QString& messageId)
{
    QMutexLocker locker(&FLock);
    if (TTestIsdsMessage* message = MessageOfId(messageId)) {
        message->DeliveryTime = QDateTime::currentDateTime();
        // A single state is not used up: GetDeliveryInfo copies it into Status at each query. It
        // also replaces scripted states that were still waiting.
        message->States = {4};
    }
}

void TTestIsdsPeer::Accept(const QString& messageId)
{
    QMutexLocker locker(&FLock);
    if (TTestIsdsMessage* message = MessageOfId(messageId)) {
        // Keeps an earlier delivery time and fills in a missing one first, so an accepted message
        // has both times.
        if (!message->DeliveryTime.isValid())
            message->DeliveryTime = QDateTime::currentDateTime();
        message->AcceptanceTime = QDateTime::currentDateTime();
        message->States = {6};
    }
}

// Returns copies as the messages stand now, with later changes by Deliver or Accept. The indexes
// stay right only while messages are appended to FMessages and not removed or reordered.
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

// Shows the password after any ChangeISDSPassword, so a test can compare it with what the client
// stored. Empty for an unknown box.
QString TTestIsdsPeer::Password(const QString& boxId) const
{
    QMutexLocker locker(&FLock);
    for (const TTestIsdsBox& box : FBoxes)
        if (box.Id == boxId)
            return box.Password;
    return QString();
}

// Needs FLock held by the caller. The box returned is the stored one, so changes made through it
// last.
TTestIsdsBox* TTestIsdsPeer::BoxOfLogin(const QByteArray& authorization)
{
    if (!authorization.startsWith("Basic "))
        return nullptr;
    const QString credentials = QString::fromUtf8(QByteArray::fromBase64(authorization.mid(6)));
    // Splits at the first colon, so a password may contain more of them: "box1:a:b" is user "box1"
    // with password "a:b". Credentials without a colon match no box, nor does a box without a user
    // name.
    const qsizetype colon = credentials.indexOf(u':');
    for (TTestIsdsBox& box : FBoxes)
        if (!box.UserName.isEmpty() && colon >= 0 && box.UserName == credentials.left(colon)
            && box.Password == credentials.mid(colon + 1))
            return &box;
    return nullptr;
}

// Needs FLock held by the caller. A sender that is not among the boxes gives an empty name, and
// the envelope then carries an empty dmSender.
QString TTestIsdsPeer::BoxName(const QString& boxId) const
{
    for (const TTestIsdsBox& box : FBoxes)
        if (box.Id == boxId)
            return box.FirmName;
    return QString();
}

// Complaints about requests read "CreateMessage: ...", those about the peer's own answers
// "CreateMessage answer: ...". An empty list means no exchange failed validation.
QStringList TTestIsdsPeer::SchemaFaults() const
{
    QMutexLocker locker(&FLock);
    return FSchemaFaults;
}

TTestHttpReply TTestIsdsPeer::Answer(const TTestHttpRequest& httpRequest)
{
    // Held until the reply is ready, also while the script's BeforeAnswer and Reply callbacks run.
    // Unless the mutex is recursive, these must not call the peer's locking methods, such as
    // Deliver.
    QMutexLocker locker(&FLock);
    const TSoapRequest request = ReadRequest(httpRequest.Body);
    // Recorded before any check, so Operations also lists requests that are then refused by
    // script, login or schema.
    FOperations.append(request.Operation);
    if (FScript.BeforeAnswer)
        FScript.BeforeAnswer(request.Operation);
    // Zero means no scripted status. Any other value answers at once, before path, login and
    // schema are looked at, and leaves boxes and messages unchanged.
    if (FScript.HttpStatus != 0) {
        TTestHttpReply reply = SoapReply(FScript.HttpBody);
        reply.Status = FScript.HttpStatus;
        reply.Reason = FScript.HttpReason;
        return reply;
    }
    const QByteArray path = httpRequest.Target;
    static const QList<QByteArray> paths{"/DS/dz", "/DS/dx", "/DS/DsManage", "/DS/df"};
    // Compares the whole target, so a query string leads to 404. The path is not matched with the
    // operation: each of these paths serves them all.
    if (httpRequest.Method != "POST" || !paths.contains(path))
        return {404, "Not Found", {}, "no such service"};
    // The login comes before the schema check, so wrong credentials give 401 even when the body is
    // invalid.
    TTestIsdsBox* box = BoxOfLogin(httpRequest.Header("Authorization"));
    if (!box)
        return {401, "Unauthorized", {{"WWW-Authenticate", "Basic realm=\"ISDS\""}}, QByteArray()};
    // A refused request never reaches AnswerOperation, so it changes no box or message.
    if (const QString complaint = SchemaOf(request.Operation).Validate(httpRequest.Body); !complaint.isEmpty()) {
        FSchemaFaults.append(request.Operation + QStringLiteral(": ") + complaint);
        return SchemaFault(complaint);
    }
    // Changes made here remain even if the answer is refused or dropped below.
    const QByteArray answer = AnswerOperation(request.Operation, request.Fields, request.Files, *box);
    if (answer.isEmpty())
        return {500, "", {}, "unknown operation"};
    // A canned answer the service could not give would hide faults of the
    // client's reading: it fails the exchange loudly.
    if (const QString complaint = SchemaOf(request.Operation).Validate(answer); !complaint.isEmpty()) {
        FSchemaFaults.append(request.Operation + QStringLiteral(" answer: ") + complaint);
        return {500, "Peer Answer Invalid", {}, complaint.toUtf8()};
    }
    TTestHttpReply reply = SoapReply(answer);
    // The operation has already run by now. A dropped CreateMessage therefore leaves its message
    // in Sent while the client sees only a closed connection, the case in which it cannot know
    // whether the sending worked.
    reply.Drop = FScript.DroppedAnswers.contains(request.Operation);
    return reply;
}

// Carries out one operation for the box logged in, with FLock held by Answer. An empty result
// means the operation is unknown; otherwise there is a full envelope, even when the status reports
// a failure.
QByteArray TTestIsdsPeer::AnswerOperation(const QString& op, const QHash<QString, QString>& fields,
                                          const QList<TTestIsdsFile>& files, TTestIsdsBox& box)
{
    const QString prefix = IsBoxOperation(op) ? QStringLiteral("db") : QStringLiteral("dm");
    QString code = QStringLiteral("0000");
    QString message = QStringLiteral("Provedeno úspěšně.");
    // A scripted status replaces the success code but does not skip the operation. The branches
    // below decide themselves what they do under another code.
    const auto scripted = FScript.Statuses.find(op);
    if (scripted != FScript.Statuses.end()) {
        code = scripted->first;
        message = scripted->second;
    }
    QString content;
    if (op == QLatin1String("GetOwnerInfoFromLogin")) {
        content = OwnerContent(box);
    } else if (op == QLatin1String("GetUserInfoFromLogin")) {
        content = UserContent(box);
    } else if (op == QLatin1String("GetPasswordInfo")) {
        content = Element(QStringLiteral("pswExpDate"), QStringLiteral("2030-01-31T12:00:00.000+01:00"));
    } else if (op == QLatin1String("ChangeISDSPassword")) {
        if (fields.value(QStringLiteral("dbOldPassword")) == box.Password) {
            // Writes into the stored box, so the next request has to log in with the new password.
            box.Password = fields.value(QStringLiteral("dbNewPassword"));
        } else {
            code = QStringLiteral("1066");
            message = QStringLiteral("Chybné heslo.");
        }
    } else if (op == QLatin1String("FindDataBox")) {
        const QString id = fields.value(QStringLiteral("dbID"));
        QList<const TTestIsdsBox*> found;
        for (const TTestIsdsBox& candidate : FBoxes)
            if (candidate.Id == id)
                found.append(&candidate);
        // A negative FindResults keeps the real hits. Otherwise the first hit is repeated that
        // many times: 3 lists it three times, 0 lists nothing. Without a real hit there is nothing
        // to repeat.
        if (FScript.FindResults >= 0) {
            const TTestIsdsBox* first = found.isEmpty() ? nullptr : found.first();
            found.clear();
            for (int i = 0; first && i < FScript.FindResults; ++i)
                found.append(first);
        }
        // The service answers a search without a hit with a status of its
        // own, not with an empty list.
        if (found.isEmpty() && scripted == FScript.Statuses.end()) {
            code = QStringLiteral("0002");
            message = QStringLiteral("Datová schránka nenalezena.");
        }
        if (!found.isEmpty()) {
            content = QStringLiteral("<dbResults>");
            for (const TTestIsdsBox* owner : found)
                content += OwnerContent(*owner);
            content += QStringLiteral("</dbResults>");
        }
    } else if (op == QLatin1String("CreateMessage")) {
        TTestIsdsMessage sent;
        // The number is taken before the status is looked at, so a refused message uses one up as
        // well.
        sent.Id = QString::number(FNextId++);
        sent.SenderId = box.Id;
        sent.RecipientId = fields.value(QStringLiteral("dbIDRecipient"));
        sent.Annotation = fields.value(QStringLiteral("dmAnnotation"));
        sent.Files = files;
        sent.States = FScript.DeliveryStates;
        // Either the times stay unset until Deliver or Accept, or the message counts as already
        // delivered and accepted: sent at 12:00:00, it shows 11:59:00 and 11:59:30.
        if (!FScript.TimesOnDelivery) {
            sent.DeliveryTime = QDateTime::currentDateTime().addSecs(-60);
            sent.AcceptanceTime = sent.DeliveryTime.addSecs(30);
        }
        // CreateDespiteStatus stores the message and returns its id although the status reports a
        // failure.
        if (code == QLatin1String("0000") || FScript.CreateDespiteStatus) {
            // Must come before the append: the current size is the index the new message is about
            // to get.
            FSentIndexes.append(static_cast<int>(FMessages.size()));
            FMessages.append(sent);
            content = Element(QStringLiteral("dmID"), sent.Id);
            // The script may answer a sent message with others. They join FMessages, where their
            // recipient finds them, but not FSentIndexes, so Sent leaves them out.
            if (FScript.Reply)
                for (TTestIsdsMessage reply : FScript.Reply(sent)) {
                    if (reply.Id.isEmpty())
                        reply.Id = QString::number(FNextId++);
                    FMessages.append(reply);
                }
        }
    } else if (op == QLatin1String("GetDeliveryInfo")) {
        const QString id = fields.value(QStringLiteral("dmID"));
        for (TTestIsdsMessage& sent : FMessages)
            if (sent.Id == id && sent.SenderId == box.Id) {
                // Each query uses up one state until the last, which then repeats: states 1, 4, 6
                // are reported as 1, 4, 6, 6 and so on. With no states Status stays as it is.
                if (!sent.States.isEmpty())
                    sent.Status = sent.States.size() > 1 ? sent.States.takeFirst() : sent.States.first();
                content = QStringLiteral("<dmDelivery><dmDm>") + EnvelopeContent(sent, BoxName(sent.SenderId))
                          + QStringLiteral("</dmDm>") + SealContent(sent) + TimesContent(sent) + StatusElement(sent)
                          + QStringLiteral("<dmEvents><dmEvent>")
                          + TimeElement(QStringLiteral("dmEventTime"), sent.DeliveryTime)
                          + Element(QStringLiteral("dmEventDescr"), QStringLiteral("EV0: Zpráva byla dodána"))
                          + QStringLiteral("</dmEvent></dmEvents></dmDelivery>");
            }
        // DeliveryWithoutRecord keeps the status and removes the record, so a client can meet a
        // success without data. Otherwise a message that is missing or was sent by another box
        // gives 1219, unless a scripted code is already in place.
        if (FScript.DeliveryWithoutRecord)
            content.clear();
        else if (content.isEmpty() && code == QLatin1String("0000")) {
            code = QStringLiteral("1219");
            message = QStringLiteral("Zpráva neexistuje.");
        }
    } else if (op == QLatin1String("GetListOfReceivedMessages") || op == QLatin1String("GetListOfSentMessages")) {
        const bool received = op == QLatin1String("GetListOfReceivedMessages");
        // A missing or unreadable time is invalid and sets no lower limit.
        const QDateTime from = QDateTime::fromString(fields.value(QStringLiteral("dmFromTime")), Qt::ISODateWithMs);
        // One page: from the 1-based offset, at most the limit asked for
        // and never more than the service's page.
        const int offset = std::max(1, fields.value(QStringLiteral("dmOffset")).toInt());
        const int asked = fields.value(QStringLiteral("dmLimit")).toInt();
        const int limit = asked > 0 ? std::min(asked, FScript.ListPageSize) : FScript.ListPageSize;
        content = QStringLiteral("<dmRecords>");
        // Counts matches, not messages: the increment stands after the box and time tests and runs
        // only if both hold. With offset 3 and limit 2, matches 3 and 4 are written, while 1, 2
        // and 5 are merely counted. dmOrdinal is thus the place in the full result, not on the
        // page.
        int ordinal = 0;
        for (const TTestIsdsMessage& candidate : FMessages)
            if ((received ? candidate.RecipientId : candidate.SenderId) == box.Id
                && (!from.isValid() || candidate.DeliveryTime >= from) && ++ordinal >= offset
                && ordinal < offset + limit)
                content += QStringLiteral("<dmRecord>") + Element(QStringLiteral("dmOrdinal"), QString::number(ordinal))
                           + EnvelopeContent(candidate, BoxName(candidate.SenderId)) + StatusElement(candidate)
                           + Element(QStringLiteral("dmAttachmentSize"), QString::number(AttachmentSize(candidate)))
                           + TimesContent(candidate) + QStringLiteral("</dmRecord>");
        content += QStringLiteral("</dmRecords>");
    } else if (op == QLatin1String("MessageDownload")) {
        // Only the recipient finds the message here; its sender gets 1219 like anyone else.
        const QString id = fields.value(QStringLiteral("dmID"));
        for (const TTestIsdsMessage& candidate : FMessages)
            if (candidate.Id == id && candidate.RecipientId == box.Id) {
                content = QStringLiteral("<dmReturnedMessage><dmDm>")
                          + EnvelopeContent(candidate, BoxName(candidate.SenderId)) + QStringLiteral("<dmFiles>");
                // The first file is marked as main, the others as enclosures, so the order of
                // Files matters.
                for (qsizetype i = 0; i < candidate.Files.size(); ++i)
                    content += FileContent(candidate.Files.at(i), i == 0);
                content += QStringLiteral("</dmFiles></dmDm>") + SealContent(candidate) + TimesContent(candidate)
                           + StatusElement(candidate)
                           + Element(QStringLiteral("dmAttachmentSize"), QString::number(AttachmentSize(candidate)))
                           + QStringLiteral("</dmReturnedMessage>");
            }
        if (FScript.DeliveryWithoutRecord)
            content.clear();
        else if (content.isEmpty() && code == QLatin1String("0000")) {
            code = QStringLiteral("1219");
            message = QStringLiteral("Zpráva neexistuje.");
        }
    } else if (op == QLatin1String("SignedMessageDownload") || op == QLatin1String("SignedSentMessageDownload")
               || op == QLatin1String("GetSignedDeliveryInfo")) {
        // No message is looked up, so any id gets an answer. Id 7 gives the Base64 of "signed:7",
        // c2lnbmVkOjc=, from which a test can tell which id was asked for.
        content = Element(QStringLiteral("dmSignature"),
                          QString::fromLatin1(
                              QByteArray("signed:").append(fields.value(QStringLiteral("dmID")).toUtf8()).toBase64()));
    } else if (op == QLatin1String("AuthenticateMessage")) {
        content = Element(QStringLiteral("dmAuthResult"), QStringLiteral("true"));
    } else if (op != QLatin1String("MarkMessageAsDownloaded")) {
        // MarkMessageAsDownloaded alone passes by without content and is answered with just the
        // status. For other names the empty array makes Answer reply 500.
        return QByteArray();
    }
    return TestIsdsSoapAnswer(op, prefix, content, code, message);
}
