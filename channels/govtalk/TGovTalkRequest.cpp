/*
 * Builds the XML envelope of a GovTalk request from the fields of the object and returns it as
 * bytes. Both ways of building share BuildDocument: one imports the body as a node, the other
 * serializes the envelope with an empty body and splices ready-made bytes into it. The splice
 * depends on how the empty Body element is written out, so a change to that element has to be made
 * in both places.
 */
#include "channels/govtalk/TGovTalkRequest.h"

#include "channels/govtalk/GovTalkTypes.h"
#include "foundation/log/TPureLog.h"
#include "foundation/xml/MsXml.h"

#include <QBuffer>

namespace {

// An element in the envelope's namespace, appended to parent, with a text
// when one is given.
TXmlNode AddElement(const TXmlNode& parent, const QString& name, const QString& text = QString())
{
    TXmlNode element = XmlCreateElement(parent, name, true);
    if (!text.isEmpty())
        element.SetText(text);
    return element;
}

} // namespace

void TGovTalkRequest::Clear()
{
    FEndPoint.clear();
    FMessageClass.clear();
    FCorrelationId.clear();
    // Back to a plain submission. NullInteger below stands for no count, for which BuildDocument
    // leaves out Statistics.
    FKind = TGovTalkMessageKind::SubmissionRequest;
    FFormCount = NullInteger;
    FBody = TXmlNode();
    FKeys.Clear();
}

QByteArray TGovTalkRequest::BuildMessage()
{
    return BuildDocument(true).SaveToBytes();
}

QByteArray TGovTalkRequest::BuildMessageAround(const QByteArray& bodyMarkup)
{
    QByteArray message = BuildDocument(false).SaveToBytes();
    static const QByteArray emptyBody = QByteArrayLiteral("<Body/>");
    // The last match is the envelope's own Body, as it is the last element written and "<" in
    // field values is escaped. bodyMarkup goes in byte for byte, so it must be well-formed and in
    // the message's encoding.
    const qsizetype at = message.lastIndexOf(emptyBody);
    if (at < 0)
        throw EPureError(QStringLiteral("The GovTalk message has no empty Body to fill."));
    QByteArray filled;
    // "<Body>" and "</Body>" take 13 bytes and replace the 7 of "<Body/>", a net 6: 500 bytes of
    // envelope and 100 of markup make 606.
    filled.reserve(message.size() + bodyMarkup.size() + 6);
    filled.append(message.constData(), at).append("<Body>").append(bodyMarkup).append("</Body>");
    return filled.append(message.constData() + at + emptyBody.size(), message.size() - at - emptyBody.size());
}

TXmlDocument TGovTalkRequest::BuildDocument(bool withBody)
{
    AppLog()->Info(QStringLiteral("Build GovTalk Message"));
    // Looked up first, so a kind without specifiers throws before any part of the envelope is
    // built.
    const TMessageSpecifiers specifiers = GovTalkMessageSpecifiers(FKind);
    TXmlDocument document = TXmlDocument::Create();
    document.SetDeclaration(QString());
    const TXmlNode root = document.AsNode().AppendChild(
        document.CreateElement(QStringLiteral("GovTalkMessage"), GovTalkEnvelopeNamespace));
    AddElement(root, QStringLiteral("EnvelopeVersion"), QStringLiteral("2.0"));

    const TXmlNode header = AddElement(root, QStringLiteral("Header"));
    const TXmlNode details = AddElement(header, QStringLiteral("MessageDetails"));
    AddElement(details, QStringLiteral("Class"), FMessageClass);
    AddElement(details, QStringLiteral("Qualifier"), specifiers.Qualifier);
    AddElement(details, QStringLiteral("Function"), specifiers.Function);
    AddElement(details, QStringLiteral("CorrelationID"), FCorrelationId);
    AddElement(details, QStringLiteral("Transformation"), QStringLiteral("XML"));
    AddElement(header, QStringLiteral("SenderDetails"));

    const TXmlNode govTalkDetails = AddElement(root, QStringLiteral("GovTalkDetails"));
    if (FKeys.GetCount() > 0) {
        const TXmlNode keys = AddElement(govTalkDetails, QStringLiteral("Keys"));
        for (int i = 0; i < FKeys.GetCount(); ++i)
            AddElement(keys, QStringLiteral("Key"), FKeys.GetItem(i).Value())
                .SetAttribute(QStringLiteral("Type"), FKeys.GetItem(i).Name());
    }
    const TXmlNode additions = AddElement(govTalkDetails, QStringLiteral("GatewayAdditions"));
    if (FFormCount != NullInteger)
        AddElement(AddElement(additions, QStringLiteral("Statistics")), QStringLiteral("FormCount"),
                   QString::number(FFormCount));
    AddElement(AddElement(additions, QStringLiteral("Flags")), QStringLiteral("TimestampVersion"),
               QStringLiteral("xmldsig"));

    TXmlNode body = AddElement(root, QStringLiteral("Body"));
    // A deep copy is imported, as the node may belong to another document; FBody itself stays in
    // place for the next build.
    if (withBody && FBody)
        body.AppendChild(document.ImportNode(FBody, true));
    return document;
}

void TGovTalkRequest::SaveToStream(QBuffer& stream)
{
    // QBuffer ignores setData while it is open. The buffer is left closed, so the caller must open
    // it to read the message.
    stream.close();
    stream.setData(BuildMessage());
}
