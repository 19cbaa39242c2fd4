/*
 * Keeps a tax office's answer as an XML tree and derives from it the receipt, the hand-over and
 * the error texts. The setters rebuild the tree below the root, mark it with its kind and then run
 * ReadContent, the one place that turns the tree into fields, so a fresh answer and a stored one
 * are read alike. The kind attribute steers that reading and must be in place before it.
 * GetErrorCode then judges the outcome from what was read.
 */
#include "channels/epo/TMfdsResponse.h"

#include "channels/crypto/TCryptoApiUnsigner.h"
#include "channels/epo/EpoErrors.h"
#include "channels/govtalk/TGovTalkError.h"
#include "foundation/text/PureFormat.h"

#include <array>
#include <limits>

namespace {

// Indexed by the value of TResponseKind, so the order must follow the enum: Epo is 1 and gives
// "EPO".
constexpr std::array<const char*, 3> KindNames{"PVS", "EPO", "ISDS"};

const QString KindAttribute = QStringLiteral("Kind");
const QString ReceiptElement = QStringLiteral("Receipt");

} // namespace

QString ResponseKindName(TResponseKind kind)
{
    return QLatin1StringView(KindNames.at(static_cast<std::size_t>(kind)));
}

TResponseKind ParseResponseKind(const QString& text)
{
    for (std::size_t i = 0; i < KindNames.size(); ++i)
        if (text.compare(QLatin1StringView(KindNames[i]), Qt::CaseInsensitive) == 0)
            return static_cast<TResponseKind>(i);
    throw EConvertError(PureFormat(QStringLiteral("Cannot convert \"%s\" to TResponseKind."), text));
}

TResponseKind TMfdsResponse::Kind() const
{
    // A root without the attribute counts as Pvs, while an attribute with an unknown text raises
    // EConvertError.
    const TXmlNode attribute = GetRoot().GetAttributeNode(KindAttribute);
    return attribute ? ParseResponseKind(attribute.Text()) : TResponseKind::Pvs;
}

void TMfdsResponse::SetEpoReply(const QByteArray& reply)
{
    TXmlDocument answer = TXmlDocument::Create();
    if (answer.LoadBytes(reply)) {
        Reset();
        TXmlNode root = GetRoot();
        root.AppendChild(root.OwnerDocument().ImportNode(answer.DocumentElement(), true));
    } else {
        // Verified before Reset, so a reply with a bad signature leaves the stored answer
        // untouched. The values are taken later, when ReadContent decodes the stored Base64 and
        // verifies it once more.
        try {
            TCryptoApiUnsigner().Verify(reply);
        } catch (const std::exception& e) {
            RaiseEpoSignatureError(ExceptionMessage(e));
        }
        Reset();
        TXmlNode root = GetRoot();
        TXmlNode receipt = root.AppendChild(root.OwnerDocument().CreateElement(ReceiptElement));
        receipt.SetText(QString::fromLatin1(reply.toBase64()));
    }
    // Must precede ReadContent: without the attribute Kind would answer Pvs and the reply would be
    // looked for in a Body.
    GetRoot().SetAttribute(KindAttribute, ResponseKindName(TResponseKind::Epo));
    ReadContent();
}

void TMfdsResponse::SetIsdsDelivered()
{
    Reset();
    GetRoot().SetAttribute(KindAttribute, ResponseKindName(TResponseKind::Isds));
    ReadContent();
}

int TMfdsResponse::GetErrorCode()
{
    const bool clean = GovTalkErrors().GetCount() == 0 && FErrors.GetCount() == 0 && FErrorTexts.isEmpty();
    // The EPO confirms a filing only with its signed receipt: any other answer
    // (an error list in a namespace, a proxy's page) is no acceptance.
    const bool confirmed = Kind() != TResponseKind::Epo || FReceipt.IsAssigned() || FHandOver.has_value();
    // An EPO reply that is well-formed XML with no errors, no receipt and no hand-over is clean
    // but not confirmed, so it yields the largest int.
    return clean && confirmed ? 0 : std::numeric_limits<int>::max();
}

std::optional<TMfdsReceiptValues> TMfdsResponse::GetReceiptValues()
{
    if (!FReceipt.IsAssigned())
        return std::nullopt;
    return TMfdsReceiptValues{FReceipt.GetNumber(), FReceipt.GetPassword(), FReceipt.GetDate(),
                              FReceipt.GetFileName(), FReceipt.GetKC(),
                              FReceipt.Certificate()->GetPageCertificate()};
}

void TMfdsResponse::ReadContent()
{
    TResponse::ReadContent();
    // Emptied before the receipt is loaded, because loading can throw and not every kind fills
    // these fields again.
    FErrorTexts.clear();
    FErrors.Clear();
    FHandOver.reset();
    const TXmlNode root = GetRoot();
    switch (Kind()) {
    case TResponseKind::Pvs: {
        const TXmlNode body = GetBody();
        // A missing Signature or Body passes a nil node, which drops the receipt of an earlier
        // answer.
        FReceipt.LoadFromXml(body ? body.SelectSingleNode(QStringLiteral("OkResponse/Application/Signature"))
                                  : TXmlNode());
        if (body) {
            FErrors.ReadFromXml(body.SelectSingleNode(QStringLiteral("ErrorResponse/Application")));
            ReadErrorTexts(body, QStringLiteral("ErrorResponse/Application/Chyby/Chyba"));
        }
        break;
    }
    case TResponseKind::Epo:
        FReceipt.LoadFromXml(root.SelectSingleNode(ReceiptElement));
        // The answer's own elements, in whatever namespace it sends them.
        ReadErrorTexts(root, QStringLiteral("*[local-name()='Chyby']/*[local-name()='Chyba']"));
        ReadHandOver(root.SelectSingleNode(QStringLiteral("*[local-name()='Odpoved']/*[local-name()='Potvrzeni']")));
        break;
    case TResponseKind::Isds:
        FReceipt.Clear();
        break;
    }
}

void TMfdsResponse::ReadHandOver(const TXmlNode& confirmation)
{
    // A blank ID_predani is no hand-over: FHandOver stays empty as ReadContent left it, and
    // without a receipt GetErrorCode then reports failure.
    const QString id = confirmation ? confirmation.GetAttribute(QStringLiteral("ID_predani")).trimmed() : QString();
    if (!id.isEmpty())
        FHandOver = TMfdsHandOver{id, confirmation.GetAttribute(QStringLiteral("Heslo")).trimmed()};
}

void TMfdsResponse::ReadErrorTexts(const TXmlNode& parent, const QString& path)
{
    // A value of an error as a child element or as an attribute, whichever
    // the answer uses.
    const auto value = [](const TXmlNode& error, const QString& name) {
        // The child wins even when it is empty; the attribute is read only when there is no such
        // child.
        const TXmlNode child = error.SelectSingleNode(QStringLiteral("*[local-name()='%1']").arg(name));
        return (child ? child.Text() : error.GetAttribute(name)).trimmed();
    };
    // The message may also stand as the error's own text, its values as
    // attributes beside it.
    const auto ownText = [](const TXmlNode& error) {
        QString text;
        // Only direct text and CDATA count, so the contents of children such as Kod do not run
        // into the message.
        for (TXmlNode child = error.FirstChild(); child; child = child.NextSibling())
            if (child.NodeType() == TXmlNodeType::Text || child.NodeType() == TXmlNodeType::CDataSection)
                text += child.Text();
        return text.trimmed();
    };
    for (const TXmlNode& error : parent.SelectNodes(path)) {
        QString text = value(error, QStringLiteral("Text"));
        if (text.isEmpty())
            text = ownText(error);
        QStringList labels;
        if (const QString type = value(error, QStringLiteral("Typ")); !type.isEmpty())
            labels.append(QStringLiteral("typ chyby: ") + type);
        if (const QString code = value(error, QStringLiteral("Kod")); !code.isEmpty())
            labels.append(QStringLiteral("kód chyby: ") + code);
        if (const QString abbreviation = value(error, QStringLiteral("Zkr")); !abbreviation.isEmpty())
            labels.append(QStringLiteral("zkratka chyby: ") + abbreviation);
        // Text "Chybí DIČ" with Typ "K" and Kod "12" gives "Chybí DIČ (typ chyby: K, kód chyby:
        // 12)"; with no message the bracket stands alone.
        if (!labels.isEmpty())
            text += (text.isEmpty() ? QStringLiteral("(") : QStringLiteral(" (")) + labels.join(QStringLiteral(", "))
                    + u')';
        // Appended even when empty, so a bare Chyba still counts as an error in GetErrorCode.
        FErrorTexts.append(text);
    }
}
