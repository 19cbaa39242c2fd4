/*
 * Turns an answer's XML body into three lists of messages: the general error, the messages tied to
 * no form and the messages grouped by form. ReadContent rebuilds the lists and the electronic mark
 * on every read; ClassifyItem and SplitFailed decide which items count and where they go, and
 * ItemMessages breaks an item's text into single messages. GetErrorCode judges the finished lists
 * without going back to the XML, so it has to be called after a read. RegisterCsszResponse
 * supplies the factory that makes such answers.
 */
#include "channels/cssz/TCsszResponse.h"

#include "filing/cssz/TCsszKind.h"
#include "foundation/system/VexCommon.h"

#include <limits>

namespace {

// An answer's result item as the item selections of the authority's format
// judge it: failed (an error, warning or fatal result with a number or a
// text) and keyed to a form by a "sqnr" other than "" and "0".
struct TItemClass
{
    bool Failed = false;
    bool WithForm = false;
};

TItemClass ClassifyItem(const TXmlNode& item)
{
    const QString result = item.GetAttribute(QStringLiteral("result"));
    // An item with another result, or with neither a number nor a text, is dropped by SplitFailed
    // and reaches no list.
    const bool failedResult = result == u"ERROR" || result == u"WARNING" || result == u"FATAL";
    const bool described = !item.GetAttribute(QStringLiteral("errNum")).isEmpty()
                           || !item.GetAttribute(QStringLiteral("errMsg")).isEmpty();
    const QString sqnr = item.GetAttribute(QStringLiteral("sqnr"));
    return {failedResult && described, !sqnr.isEmpty() && sqnr != u"0"};
}

// The child elements of the name below every element the parent path selects.
QList<TXmlNode> Children(const TXmlNode& body, const QString& parentPath, const QString& name)
{
    QList<TXmlNode> children;
    // Only direct element children are taken, matched by local name like the path itself, so text
    // between the items is skipped and the answer's namespaces do not matter.
    for (const TXmlNode& parent : body.SelectNodes(CsszLocalPath(parentPath)))
        for (TXmlNode child = parent.FirstChild(); child; child = child.NextSibling())
            if (child.NodeType() == TXmlNodeType::Element && child.LocalName() == name)
                children.append(child);
    return children;
}

// The failed items of the list without a form and with one.
void SplitFailed(const QList<TXmlNode>& items, QList<TXmlNode>& withoutForm, QList<TXmlNode>& withForm)
{
    for (const TXmlNode& item : items) {
        const TItemClass itemClass = ClassifyItem(item);
        if (itemClass.Failed)
            (itemClass.WithForm ? withForm : withoutForm).append(item);
    }
}

} // namespace

QString CsszLocalPath(const QString& path)
{
    // Each step goes between apostrophes as it stands, so the path may hold plain element names
    // only. A predicate has to be appended to the result, as TCsszResponse2005::Select does.
    QStringList steps;
    for (const QString& step : path.split(u'/'))
        steps.append(QStringLiteral("*[local-name()='%1']").arg(step));
    return steps.join(u'/');
}

void TCsszResponse2009::ReadContent()
{
    TResponse::ReadContent();
    // The lists are emptied before the check for a body, so an answer without one does not keep
    // the messages of an earlier read.
    FGeneralErrors.clear();
    FMessageErrors.clear();
    FFormErrors.clear();
    const TXmlNode body = GetBody();
    // Without a body the mark still gets a nil node, which resets it to unsigned.
    Sign().ReadFromXml(body ? body.SelectSingleNode(CsszLocalPath(QStringLiteral("Message/Header"))) : TXmlNode());
    if (!body)
        return;

    // The processing result's error goes before the error response's. One of them at most is read,
    // so the general list holds no more than one message.
    TXmlNode errorNode = body.SelectSingleNode(CsszLocalPath(QStringLiteral("Message/Body/ProcessingResult/Error")));
    if (!errorNode)
        errorNode = body.SelectSingleNode(CsszLocalPath(QStringLiteral("ErrorResponse/Application/Error")));
    TGovTalkError error;
    error.ReadFromXml(errorNode);
    if (error.IsAssigned()) {
        TCsszErrorMessage message;
        if (!error.Text.isEmpty())
            message = ParseCsszErrorMessage(error.Text, Prefixes);
        else
            message.Text = QStringLiteral("Chyba číslo %1 (server úřadu nevrátil podrobnější popis).").arg(error.Number);
        // The error's own number replaces any code that was parsed out of its text.
        message.Code = error.Number;
        FGeneralErrors.push_back(message);
    }
    // Each selection falls back to the error protocol's records when the
    // result list has none of its items.
    QList<TXmlNode> withoutForm;
    QList<TXmlNode> withForm;
    SplitFailed(Children(body, QStringLiteral("Message/Body/ProcessingResult/Details"), QStringLiteral("Item")),
                withoutForm, withForm);
    // The two lists fall back separately. If the details hold a failed item with "sqnr" 0 but none
    // with a form's number, the first list stays as it is and only the second is taken from the
    // protocol.
    if (withoutForm.isEmpty() || withForm.isEmpty()) {
        QList<TXmlNode> protocolWithoutForm;
        QList<TXmlNode> protocolWithForm;
        SplitFailed(Children(body, QStringLiteral("ErrorResponse/Application/Protocol/error"), QStringLiteral("rec")),
                    protocolWithoutForm, protocolWithForm);
        if (withoutForm.isEmpty())
            withoutForm = protocolWithoutForm;
        if (withForm.isEmpty())
            withForm = protocolWithForm;
    }
    for (const TXmlNode& item : withoutForm) {
        TCsszErrorMessageList messages = ItemMessages(item);
        FMessageErrors.insert(FMessageErrors.end(), messages.begin(), messages.end());
    }
    // Each item makes an entry of its own, so two items with the same "sqnr" give two entries for
    // that form.
    for (const TXmlNode& item : withForm)
        FFormErrors.push_back({item.GetAttribute(QStringLiteral("sqnr")), ItemMessages(item)});
}

TCsszErrorMessageList TCsszResponse2009::ItemMessages(const TXmlNode& item) const
{
    const QString errorNumber = item.GetAttribute(QStringLiteral("errNum")).trimmed();
    const QString text = item.GetAttribute(QStringLiteral("errMsg")).trimmed();
    TCsszErrorMessageList messages;
    if (text.isEmpty()) {
        TCsszErrorMessage message;
        message.Text = QStringLiteral("Chyba číslo %1 (server úřadu nevrátil podrobnější popis).").arg(errorNumber);
        message.Code = CsszErrorNumber(errorNumber);
        messages.push_back(message);
        return messages;
    }
    // Quoted parts hold semicolons of their own.
    const QString quotes = QStringLiteral("\"");
    // Words are counted from 1. A text without a semicolon is taken whole and never goes through
    // ExtractWord.
    const int count = text.contains(u';') ? WordCount(text, QStringLiteral(";"), quotes) : 1;
    for (int i = 1; i <= count; ++i) {
        const QString part = count == 1 ? text : ExtractWord(text, QStringLiteral(";"), i, true, quotes).trimmed();
        if (!part.isEmpty())
            messages.push_back(ParseCsszErrorMessage(part, Prefixes));
    }
    // The item's "errNum" belongs to the item as a whole, so it fills in a missing code only when
    // the text is a single message. With several parts each keeps what its own text gave.
    if (count == 1 && messages.size() == 1 && messages.front().Code == NullInteger)
        messages.front().Code = CsszErrorNumber(errorNumber);
    return messages;
}

int TCsszResponse2009::GetErrorCode()
{
    if (!ReportsErrorCode)
        return 0;
    if (!FGeneralErrors.empty())
        return FGeneralErrors.front().Code;
    if (!FMessageErrors.empty())
        return FMessageErrors.front().Code;
    if (!FFormErrors.empty()) {
        // Only the first form entry counts. ItemMessages may return no message when no part has
        // any text; that case and a message without a code both give the largest int, so that a
        // form error is still reported as an error.
        const TCsszErrorMessageList& messages = FFormErrors.front().Messages;
        const int code = messages.empty() ? NullInteger : messages.front().Code;
        return code == NullInteger ? std::numeric_limits<int>::max() : code;
    }
    return 0;
}

void RegisterCsszResponse()
{
    CsszResponseService.Set([](const QString& prefixes, bool reportsErrorCode) {
        const PureRef<TCsszResponse2009> response = PureNew<TCsszResponse2009>(prefixes);
        response->ReportsErrorCode = reportsErrorCode;
        return PureRef<YReceivedData>(response);
    });
}
