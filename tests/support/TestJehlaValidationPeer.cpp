/*
 * Plays a scripted validation service behind a local HTTPS peer. Each request runs through Answer
 * on the peer's side: it may first be held, then its path, headers and body are checked, and only
 * a request that passes gets the scripted answer. The test's thread steers this through the script
 * and the hold flags, which both sides touch only under FLock. To catch a request in flight, a
 * test calls HoldNext, sends the request, calls WaitUntilHolding and finally Release.
 */
#include "tests/support/TestJehlaValidationPeer.h"

#include "tests/support/TestPki.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

const QString SoapNamespace = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString ContentNamespace = QStringLiteral("urn:cz:isvs:cssz:schemas:ePodaniValidace:v1");

TTestHttpReply Reply(int status, const QByteArray& reason, const QByteArray& body)
{
    TTestHttpReply reply;
    reply.Status = status;
    reply.Reason = reason;
    reply.Body = body;
    reply.Headers.emplaceBack("Content-Type", "text/xml; charset=utf-8");
    return reply;
}

// The two texts are put in by one arg call, which replaces in a single pass, so a "%1" inside an
// error's text stays as it is.
QString Element(const QString& name, const QString& text)
{
    return text.isEmpty() ? QString()
                          : QStringLiteral("<v:%1>%2</v:%1>").arg(name, text.toHtmlEscaped());
}

// Expects the next start element, skipping text.
bool NextElement(QXmlStreamReader& reader, const QString& namespaceUri, const QString& name)
{
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement)
            return reader.namespaceUri() == namespaceUri && reader.name() == name;
        // The parent closed before the expected child came. On either kind of failure the reader
        // stays at the token that caused it, which the check of the report relies on.
        if (token == QXmlStreamReader::EndElement)
            return false;
    }
    return false;
}

} // namespace

QByteArray TestValidationAnswer(const TTestValidationScript& script)
{
    QString result;
    switch (script.Answer) {
    case TTestValidationAnswer::Ok:
        result = QStringLiteral("OK");
        break;
    case TTestValidationAnswer::Errors:
        result = QStringLiteral("CHYBA");
        break;
    case TTestValidationAnswer::Result:
        result = script.Result;
        break;
    // The remaining kinds leave the result empty; of these, only NoResult also leaves out the
    // element itself.
    default:
        break;
    }
    QString errors;
    for (const TTestValidationError& error : script.Errors)
        errors += QStringLiteral("<v:Chyba>") + Element(QStringLiteral("Kod"), error.Code)
                  + Element(QStringLiteral("Popis"), error.Description)
                  + Element(QStringLiteral("Kategorie"), error.Category)
                  + Element(QStringLiteral("FormularIdentifikace"), error.Identification) + QStringLiteral("</v:Chyba>");
    const QString code = script.Answer == TTestValidationAnswer::NoResult
                             ? QString()
                             : QStringLiteral("<v:VysledekKod>%1</v:VysledekKod>").arg(result.toHtmlEscaped());
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"%1\"><s:Body>"
                          "<v:ValidujPodaniOdpoved xmlns:v=\"%2\">%3%4</v:ValidujPodaniOdpoved></s:Body></s:Envelope>")
        .arg(SoapNamespace, ContentNamespace, code, errors)
        .toUtf8();
}

// Walks the request strictly in document order, so a child that is missing, misplaced or in a
// wrong namespace is reported under the name expected at that point.
QString CheckTestValidationRequest(const QByteArray& body)
{
    QXmlStreamReader reader(body);
    if (!NextElement(reader, SoapNamespace, QStringLiteral("Envelope")))
        return QStringLiteral("no SOAP envelope");
    if (!NextElement(reader, SoapNamespace, QStringLiteral("Body")))
        return QStringLiteral("no SOAP body");
    if (!NextElement(reader, ContentNamespace, QStringLiteral("ValidujPodani")))
        return QStringLiteral("no ValidujPodani");
    if (!NextElement(reader, ContentNamespace, QStringLiteral("PozadavekId")))
        return QStringLiteral("no PozadavekId");
    static const QRegularExpression guid(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    // readElementText leaves the reader on the element's end tag, so the next NextElement starts
    // with the following sibling.
    if (!guid.match(reader.readElementText()).hasMatch())
        return QStringLiteral("PozadavekId is no upper-case GUID");
    if (!NextElement(reader, ContentNamespace, QStringLiteral("PozadavekCas")))
        return QStringLiteral("no PozadavekCas");
    // Exactly three decimals and no zone: a time part of 08:05:09.123 passes, while 08:05:09 and
    // 08:05:09.123Z are refused.
    static const QRegularExpression time(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}\\.\\d{3}$"));
    if (!time.match(reader.readElementText()).hasMatch())
        return QStringLiteral("PozadavekCas is no local time with milliseconds");
    // Called only to move on to the next tag; its result says nothing here, as the report's name
    // is not known. The reader's own state then tells whether an element was found.
    NextElement(reader, {}, {});
    if (!reader.isStartElement() || reader.namespaceUri().isEmpty() || reader.namespaceUri() == ContentNamespace)
        return QStringLiteral("no report in a namespace of its own");
    // Skips the report with all its descendants and stops at its end tag. The next end tag is
    // therefore that of ValidujPodani, and a start tag before it means a further child.
    reader.skipCurrentElement();
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement)
            return QStringLiteral("the report is not the last child");
        if (token == QXmlStreamReader::EndElement)
            break;
    }
    // Reads the rest of the document so that an XML error behind the payload is found too. The
    // loop ends on an error as well, since atEnd is then true.
    while (!reader.atEnd())
        reader.readNext();
    return reader.hasError() ? QStringLiteral("not well-formed: ") + reader.errorString() : QString();
}

TTestJehlaValidationPeer::TTestJehlaValidationPeer(const TTestIdentity& server)
    : FPeer(std::make_unique<TTestHttpsPeer>(server.CertificateFile, server.KeyFile,
                                             [this](const TTestHttpRequest& request) { return Answer(request); }))
{
}

TTestJehlaValidationPeer::~TTestJehlaValidationPeer()
{
    // A handler still waiting in Answer has to be woken, or nobody would be left to release it.
    // The peer is then ended while the lock, the condition and the script used by its handler
    // still exist.
    Release();
    FPeer.reset();
}

void TTestJehlaValidationPeer::SetScript(const TTestValidationScript& script)
{
    std::unique_lock<std::mutex> locker(FLock);
    FScript = script;
}

QString TTestJehlaValidationPeer::Host() const
{
    return QStringLiteral("127.0.0.1:") + QString::number(FPeer->Port());
}

QString TTestJehlaValidationPeer::LastRefusal() const
{
    std::unique_lock<std::mutex> locker(FLock);
    return FLastRefusal;
}

void TTestJehlaValidationPeer::HoldNext()
{
    std::unique_lock<std::mutex> locker(FLock);
    FHoldNext = true;
}

// Also cancels a HoldNext that no request has used yet.
void TTestJehlaValidationPeer::Release()
{
    std::unique_lock<std::mutex> locker(FLock);
    FHoldNext = false;
    FHolding = false;
    FChanged.notify_all();
}

bool TTestJehlaValidationPeer::WaitUntilHolding(int milliseconds)
{
    std::unique_lock<std::mutex> locker(FLock);
    // The condition is tested before waiting, so a request that is already held returns true at
    // once. False means the time ran out.
    return FChanged.wait_for(locker, std::chrono::milliseconds(milliseconds), [this] { return FHolding; });
}

TTestHttpReply TTestJehlaValidationPeer::Answer(const TTestHttpRequest& request)
{
    TTestValidationScript script;
    {
        std::unique_lock<std::mutex> locker(FLock);
        // The hold comes before every check, so even a request for an unknown path is held.
        // Clearing the flag here limits the hold to one request.
        if (FHoldNext) {
            FHoldNext = false;
            FHolding = true;
            FChanged.notify_all();
            // Waiting gives up FLock, which lets the test's thread call SetScript and Release
            // meanwhile.
            FChanged.wait(locker, [this] { return !FHolding; });
        }
        // Copied after the hold, so a script set while the request was held already applies to it.
        // Working on the copy lets the rest run without the lock, which is taken again below for a
        // refusal and is not recursive.
        script = FScript;
    }
    if (request.Method != "POST" || request.Target != "/ePodaniValidace.svc")
        return Reply(404, "Not Found", "unknown");
    QString refusal;
    if (request.Header("Content-Type") != "text/xml; charset=utf-8")
        refusal = QStringLiteral("wrong Content-Type");
    else if (request.Header("SOAPAction") != "\"ePodaniValidace\"")
        refusal = QStringLiteral("wrong SOAPAction");
    else
        refusal = CheckTestValidationRequest(request.Body);
    if (!refusal.isEmpty()) {
        std::unique_lock<std::mutex> locker(FLock);
        // Stays until the next refusal; a later accepted request does not clear it, and the 404
        // above does not set it.
        FLastRefusal = refusal;
        return Reply(400, "Bad Request", refusal.toUtf8());
    }
    switch (script.Answer) {
    case TTestValidationAnswer::Malformed:
        return Reply(200, "OK", "<s:Envelope><unclosed>");
    case TTestValidationAnswer::Status:
        return Reply(script.Status, script.Reason, "<error/>");
    case TTestValidationAnswer::Stall: {
        TTestHttpReply reply;
        reply.Stall = true;
        return reply;
    }
    case TTestValidationAnswer::Drop: {
        TTestHttpReply reply;
        reply.Drop = true;
        return reply;
    }
    // Ok, Errors, Result and NoResult differ only in the envelope's content, which
    // TestValidationAnswer builds.
    default:
        return Reply(200, "OK", TestValidationAnswer(script));
    }
}
