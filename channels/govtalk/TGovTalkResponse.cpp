/*
 * Turns the bytes or text of a gateway answer into the fields of a response. Both loaders parse
 * into a fresh document and hand it with the outcome to LoadParsed, which sends a parsed one on to
 * ReadDocument and gives a structural failure the user's message. ReadDocument empties the object
 * before reading, so nothing of an earlier message survives, then walks from the root down and
 * throws at the first mandatory node it misses. The body and error nodes it keeps belong to the
 * tree in FDocument.
 */
#include "channels/govtalk/TGovTalkResponse.h"

#include "channels/govtalk/GovTalkTypes.h"

#include <QIODevice>

namespace {

TXmlNode MandatoryChild(const TXmlNode& parent, const QString& name)
{
    const TXmlNode child = GovTalkChild(parent, name);
    if (!child)
        throw EGovTalkParseError::CreateFmt(QStringLiteral("Mandatory node \"%s\" missing."), {name});
    return child;
}

QString ChildText(const TXmlNode& parent, const QString& name)
{
    const TXmlNode child = GovTalkChild(parent, name);
    return child ? child.Text() : QString();
}

// A node belongs to the document that made it, so each is imported deeply before it is appended.
// Top-level nodes of other types, such as processing instructions, are dropped. A nil document
// yields an empty one, not nil.
TXmlDocument CopyOf(const TXmlDocument& document)
{
    TXmlDocument copy = TXmlDocument::Create();
    if (!document)
        return copy;
    // The comments beside the root go too: the authorities write the
    // protocol's text into one before it.
    for (const TXmlNode& child : document.AsNode().ChildNodes())
        if (child.NodeType() == TXmlNodeType::Element || child.NodeType() == TXmlNodeType::Comment)
            copy.AsNode().AppendChild(copy.ImportNode(child, true));
    return copy;
}

} // namespace

void TGovTalkResponse::LoadFromStream(QIODevice& stream)
{
    // A sequential device, such as a socket, cannot seek and is read from where it stands.
    if (!stream.isSequential())
        stream.seek(0);
    TXmlDocument document = TXmlDocument::Create();
    const bool parsed = document.LoadBytes(stream.readAll());
    LoadParsed(document, parsed);
}

void TGovTalkResponse::LoadFromText(const QString& text)
{
    TXmlDocument document = TXmlDocument::Create();
    const bool parsed = document.LoadXml(text);
    LoadParsed(document, parsed);
}

void TGovTalkResponse::LoadParsed(const TXmlDocument& document, bool parsed)
{
    try {
        if (!parsed) {
            // ReadDocument, which clears otherwise, is not reached on this path; without this call
            // the previous answer would stay readable after the failure.
            Clear();
            const TXmlParseError& error = document.ParseError();
            throw EGovTalkParseError::CreateFmt(QStringLiteral("%s (line %d, position %d)"),
                                                {error.Reason, error.Line, error.LinePos});
        }
        ReadDocument(document, true);
    } catch (const EGovTalkParseError& e) {
        throw EGovTalkParseError::CreateWithDetails(
            QStringLiteral("<b>Chyba ve struktuře odpovědi ze serveru.</b><br>Server má pravděpodobně technické "
                           "problémy. Zkuste se připojit později."),
            e.Details());
    }
}

void TGovTalkResponse::Clear()
{
    FDocument = TXmlDocument();
    FKind = TGovTalkMessageKind::None;
    FCorrelationId.clear();
    FResponseEndPoint.clear();
    FPollInterval = 0;
    FBody = TXmlNode();
    FGovTalkErrors = TXmlNode();
    FError.Clear();
}

void TGovTalkResponse::ReadDocument(const TXmlDocument& document, bool share)
{
    Clear();
    FDocument = share ? document : CopyOf(document);
    const TXmlNode message = FDocument ? FDocument.DocumentElement() : TXmlNode();
    // Only the local name counts, so a namespace prefix on the root makes no difference.
    if (!message || message.LocalName() != u"GovTalkMessage")
        throw EGovTalkParseError::CreateFmt(QStringLiteral("Mandatory node \"%s\" missing."), {"GovTalkMessage"});
    const TXmlNode header = MandatoryChild(message, QStringLiteral("Header"));
    const TXmlNode details = MandatoryChild(header, QStringLiteral("MessageDetails"));
    const TXmlNode qualifier = MandatoryChild(details, QStringLiteral("Qualifier"));
    const TXmlNode function = MandatoryChild(details, QStringLiteral("Function"));
    FKind = ParseGovTalkMessageKind(function.Text(), qualifier.Text());
    FCorrelationId = ChildText(details, QStringLiteral("CorrelationID"));
    if (const TXmlNode endPoint = GovTalkChild(details, QStringLiteral("ResponseEndPoint"))) {
        FResponseEndPoint = endPoint.Text();
        // toInt takes whole numbers only: " 30 " gives 30 after trimming, while "2.5" gives 0.
        bool isNumber = false;
        const int interval = endPoint.GetAttribute(QStringLiteral("PollInterval")).trimmed().toInt(&isNumber);
        FPollInterval = isNumber ? interval : 0;
    }
    // Both nodes are optional and no check stands between the nested lookups, so GovTalkChild has
    // to cope with a nil parent.
    FGovTalkErrors =
        GovTalkChild(GovTalkChild(message, QStringLiteral("GovTalkDetails")), QStringLiteral("GovTalkErrors"));
    FError.ReadFromXml(GovTalkChild(FGovTalkErrors, QStringLiteral("Error")));
    FBody = GovTalkChild(message, QStringLiteral("Body"));
}

TXmlDocument TGovTalkResponse::GetDocument(bool share) const
{
    if (!FDocument || share)
        return FDocument;
    return CopyOf(FDocument);
}
