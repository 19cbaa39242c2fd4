#include "channels/cssz/TCsszResponse.h"

#include "foundation/system/VexCommon.h"

#include <limits>

namespace {

const QString Failed = QStringLiteral("(@result=\"ERROR\" or @result=\"WARNING\" or @result=\"FATAL\")"
                                      " and (@errNum!=\"\" or @errMsg!=\"\")");
const QString WithoutForm = QStringLiteral("(not(@sqnr) or @sqnr=\"\" or @sqnr=\"0\") and ") + Failed;
const QString WithForm = QStringLiteral("@sqnr and @sqnr!=\"\" and @sqnr!=\"0\" and ") + Failed;

} // namespace

QString CsszLocalPath(const QString& path)
{
    QStringList steps;
    for (const QString& step : path.split(u'/'))
        steps.append(QStringLiteral("*[local-name()='%1']").arg(step));
    return steps.join(u'/');
}

void TCsszResponse2009::ReadContent()
{
    TResponse::ReadContent();
    FGeneralErrors.clear();
    FMessageErrors.clear();
    FFormErrors.clear();
    const TXmlNode body = GetBody();
    Sign().ReadFromXml(body ? body.SelectSingleNode(CsszLocalPath(QStringLiteral("Message/Header"))) : TXmlNode());
    if (!body)
        return;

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
        message.Code = error.Number;
        FGeneralErrors.push_back(message);
    }
    for (const TXmlNode& item : SelectItems(body, WithoutForm)) {
        TCsszErrorMessageList messages = ItemMessages(item);
        FMessageErrors.insert(FMessageErrors.end(), messages.begin(), messages.end());
    }
    for (const TXmlNode& item : SelectItems(body, WithForm))
        FFormErrors.push_back({item.GetAttribute(QStringLiteral("sqnr")), ItemMessages(item)});
}

QList<TXmlNode> TCsszResponse2009::SelectItems(const TXmlNode& body, const QString& predicate) const
{
    const QString selector = QStringLiteral("[%1]").arg(predicate);
    QList<TXmlNode> items =
        body.SelectNodes(CsszLocalPath(QStringLiteral("Message/Body/ProcessingResult/Details/Item")) + selector);
    if (items.isEmpty())
        items = body.SelectNodes(CsszLocalPath(QStringLiteral("ErrorResponse/Application/Protocol/error/rec")) + selector);
    return items;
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
    const QString quotes = QStringLiteral("\"");
    const int count = WordCount(text, QStringLiteral(";"), quotes);
    for (int i = 1; i <= count; ++i) {
        const QString part = ExtractWord(text, QStringLiteral(";"), i, true, quotes).trimmed();
        if (!part.isEmpty())
            messages.push_back(ParseCsszErrorMessage(part, Prefixes));
    }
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
        const TCsszErrorMessageList& messages = FFormErrors.front().Messages;
        const int code = messages.empty() ? NullInteger : messages.front().Code;
        return code == NullInteger ? std::numeric_limits<int>::max() : code;
    }
    return 0;
}
