#include "jmhz/JehlaShipmentProtocol.h"

#include "channels/govtalk/GovTalkTypes.h"
#include "foundation/text/PureFormat.h"
#include "jmhz/JehlaLocator.h"
#include "jmhz/JehlaTexts.h"

#include <array>

namespace {


// Tried in this order; the first that begins the text is removed.
const std::array<QString, 4> ErrorTextPrefixes = {QStringLiteral("JMHZ25_LT:"), QStringLiteral("JMHZ25_LT_G:"),
                                                  QStringLiteral("JMHZ25:"), QStringLiteral("JMHZ:")};

QString Trimmed(const TXmlNode& node, const QString& name)
{
    const TXmlNode child = node.SelectSingleNode(JehlaLocalPath(name));
    return child ? child.Text().trimmed() : QString();
}

QString TrimmedAttribute(const TXmlNode& node, const QString& name)
{
    return node.GetAttribute(name).trimmed();
}

// NullInteger for a text that is no integer.
int IntegerOrNull(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : NullInteger;
}

bool IsInteger(const QString& text)
{
    return IntegerOrNull(text) != NullInteger;
}

PureRef<YJehlaProcessingError> UnknownError(const QString& text, int code)
{
    return PureNew<TJehlaProcessingError>(text, code, TJehlaErrorKind::Unknown);
}

QString MissingDescription(const QString& code)
{
    return PureFormat(JehlaText(TJehlaText::NumberedErrorText), code);
}

// An error that is a number alone, or a description alone, keeps what it has;
// a description without a number keeps the number the answer gave beside it.
void GiveCodeToFirst(YJehlaProcessingErrorList* errors, const QString& number)
{
    const PureRef<YJehlaProcessingError> first = errors->GetError(0);
    if (first->GetCode() == NullInteger && IsInteger(number))
        first->SetCode(number.toInt());
}

PureRef<YJehlaProcessingErrorList> ErrorsOfItem(const QString& errMsg, const QString& errNum)
{
    PureRef<YJehlaProcessingErrorList> errors = JehlaErrorsOfText(errMsg);
    if (errors->GetCount() == 0)
        errors->Add(UnknownError(errMsg.isEmpty() ? MissingDescription(errNum) : errMsg, IntegerOrNull(errNum)).get());
    else
        GiveCodeToFirst(errors.get(), errNum);
    return errors;
}

PureRef<YJehlaProcessingErrorList> ErrorsOfGovTalkError(const TXmlNode& error)
{
    const QString text = Trimmed(error, QStringLiteral("Text"));
    const QString number = Trimmed(error, QStringLiteral("Number"));
    PureRef<YJehlaProcessingErrorList> errors = JehlaErrorsOfText(text);
    if (errors->GetCount() == 0) {
        QStringList parts;
        for (const QString& part : {Trimmed(error, QStringLiteral("RaisedBy")), number,
                                    Trimmed(error, QStringLiteral("Type")), text})
            if (!part.isEmpty())
                parts.append(part);
        errors->Add(
            UnknownError(PureFormat(JehlaText(TJehlaText::GovTalkErrorWithoutText), parts.join(u' ')),
                         IntegerOrNull(number))
                .get());
    } else
        GiveCodeToFirst(errors.get(), number);
    return errors;
}

PureRef<YJehlaLocator> LocatorOfItem(const QString& subtype, const QString& sqnr)
{
    if (subtype == QLatin1String("SOUHRN"))
        return TJehlaLocator::Create(TJehlaComponentKind::Summary);
    if (subtype == QLatin1String("PVPOJ"))
        return TJehlaLocator::Create(TJehlaComponentKind::Ensurance);
    if (!sqnr.isEmpty())
        return TJehlaLocator::CreateWithId(TJehlaComponentKind::Employment, sqnr);
    return {};
}

// Upper case of the ASCII letters only.
QString AsciiUpper(const QString& text)
{
    QString result = text;
    for (QChar& c : result)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return result;
}

} // namespace

QString JehlaLocalPath(const QString& path)
{
    QString result;
    const QStringList steps = path.split(u'/');
    for (qsizetype i = 0; i < steps.size(); ++i) {
        if (i > 0)
            result += u'/';
        if (!steps[i].isEmpty())
            result += QStringLiteral("*[local-name()='%1']").arg(steps[i]);
    }
    return result;
}

QList<TXmlNode> JehlaLocalChildren(const TXmlNode& node, const QStringList& path)
{
    QList<TXmlNode> level{node};
    for (const QString& name : path) {
        QList<TXmlNode> next;
        for (const TXmlNode& parent : level)
            for (TXmlNode child = parent.FirstChild(); child; child = child.NextSibling())
                if (child.NodeType() == TXmlNodeType::Element && child.LocalName() == name)
                    next.append(child);
        level = std::move(next);
    }
    return level;
}

PureRef<YJehlaProcessingErrorList> JehlaErrorsOfText(const QString& text)
{
    QString rest = text.trimmed();
    for (const QString& prefix : ErrorTextPrefixes)
        if (rest.startsWith(prefix)) {
            rest = rest.mid(prefix.size()).trimmed();
            break;
        }
    const PureRef<YJehlaProcessingErrorList> errors = PureNew<TJehlaProcessingErrorList>();
    for (const QString& part : rest.split(u';')) {
        const QString item = part.trimmed();
        if (item.isEmpty())
            continue;
        const qsizetype dash = item.indexOf(u'-');
        const QString head = (dash < 0 ? item : item.left(dash)).trimmed();
        const QString tail = dash < 0 ? QString() : item.mid(dash + 1).trimmed();
        PureRef<YJehlaProcessingError> error;
        if (IsInteger(head))
            error = UnknownError(tail.isEmpty() ? MissingDescription(head) : tail, head.toInt());
        else
            error = UnknownError(item, NullInteger);
        if (!errors->ContainsCode(error->GetCode()))
            errors->Add(error.get());
    }
    return errors;
}

TJehlaShipmentProtocol::TJehlaShipmentProtocol(TXmlDocument document)
    : FDocument(std::move(document)), FErrors(PureNew<TJehlaProcessingErrorList>()),
      FComponentReports(PureNew<TJehlaComponentReportList>()),
      FItems(JehlaLocalChildren(FDocument.AsNode(), {QStringLiteral("GovTalkMessage"), QStringLiteral("Body"),
                                                     QStringLiteral("Message"), QStringLiteral("Body"),
                                                     QStringLiteral("ProcessingResult"), QStringLiteral("Details"),
                                                     QStringLiteral("Item")}))
{
    for (const TXmlNode& error :
         FDocument.AsNode().SelectNodes(JehlaLocalPath(QStringLiteral("/GovTalkMessage/GovTalkDetails/GovTalkErrors/Error"))))
        FErrors->Merge(ErrorsOfGovTalkError(error).get(), 0);
    for (const TXmlNode& item : FItems) {
        const QString errMsg = TrimmedAttribute(item, QStringLiteral("errMsg"));
        const QString errNum = TrimmedAttribute(item, QStringLiteral("errNum"));
        if (errMsg.isEmpty() && errNum.isEmpty())
            continue;
        const PureRef<YJehlaProcessingErrorList> errors = ErrorsOfItem(errMsg, errNum);
        const PureRef<YJehlaLocator> locator = LocatorOfItem(AsciiUpper(TrimmedAttribute(item, QStringLiteral("subtype"))),
                                                             TrimmedAttribute(item, QStringLiteral("sqnr")));
        if (locator)
            FComponentReports->Add(PureNew<TJehlaComponentReport>(locator, errors, TJehlaComponentResult::Rejected,
                                                                  JehlaText(TJehlaText::RejectedFormText))
                                       .get());
        else
            FErrors->Merge(errors.get(), 0);
    }
}

PureRef<YJehlaShipmentProtocol> TJehlaShipmentProtocol::Create(const TXmlDocument& document)
{
    return PureNew<TJehlaShipmentProtocol>(document);
}

PureRef<YJehlaShipmentProtocol> TJehlaShipmentProtocol::CreateFromData(YPureImmutableData* data)
{
    QByteArray bytes = BytesOfData(data);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    TXmlDocument document = TXmlDocument::Create();
    if (!document.LoadUtf8(bytes))
        document = TXmlDocument::Create();
    return Create(document);
}

bool TJehlaShipmentProtocol::FindLabelledValue(const QString& label, QString& value)
{
    const TXmlNode comment = FDocument.AsNode().SelectSingleNode(QStringLiteral("/comment()"));
    const QString text = comment ? comment.Text().trimmed() : QString();
    if (text.isEmpty())
        return false;
    const qsizetype found = text.toUpper().indexOf(label.toUpper());
    if (found < 0)
        return false;
    qsizetype position = found + label.size();
    while (position < text.size() && (text[position] == u' ' || text[position] == u'\t'))
        ++position;
    value = text.mid(position);
    return true;
}

TJehlaShipmentProtocol::TStatedState TJehlaShipmentProtocol::GetStatedState()
{
    QString value;
    if (!FindLabelledValue(QStringLiteral("Stav podání:"), value))
        return TStatedState::None;
    if (value.startsWith(QStringLiteral("Podání bylo přijato")))
        return TStatedState::Accepted;
    if (value.startsWith(QStringLiteral("Podání bylo zamítnuto")))
        return TStatedState::Rejected;
    return TStatedState::None;
}

QString TJehlaShipmentProtocol::GetSubmissionId()
{
    QString value;
    if (!FindLabelledValue(QStringLiteral("Identifikátor podání (ČSSZ):"), value))
        return {};
    static const QString allowed = QStringLiteral("0123456789abcdef-");
    qsizetype length = 0;
    while (length < value.size() && allowed.contains(value[length]))
        ++length;
    return value.left(length);
}

bool TJehlaShipmentProtocol::HasOutcome()
{
    return GetStatedState() != TStatedState::None && !GetSubmissionId().isEmpty();
}

bool TJehlaShipmentProtocol::IsRejected()
{
    const TXmlNode details = FDocument.AsNode().SelectSingleNode(
        JehlaLocalPath(QStringLiteral("/GovTalkMessage/Header/MessageDetails")));
    const TGovTalkMessageKind kind =
        ParseGovTalkMessageKind(details ? Trimmed(details, QStringLiteral("Function")) : QString(),
                                details ? Trimmed(details, QStringLiteral("Qualifier")) : QString());
    return kind != TGovTalkMessageKind::SubmissionResponse || GetStatedState() == TStatedState::Rejected;
}

PureRef<YJehlaEmploymentIdentificationList> TJehlaShipmentProtocol::GetEmploymentIdentifications()
{
    const PureRef<YJehlaEmploymentIdentificationList> list = PureNew<TJehlaEmploymentIdentificationList>();
    for (const TXmlNode& item : FItems) {
        const QString sqnr = TrimmedAttribute(item, QStringLiteral("sqnr"));
        if (sqnr.isEmpty())
            continue;
        const QStringList fields = TrimmedAttribute(item, QStringLiteral("identifier")).split(u';');
        const QString ikMpsv = fields.value(0).trimmed();
        const QString idPpv = fields.value(1).trimmed();
        if (!ikMpsv.isEmpty() || !idPpv.isEmpty())
            list->Add(PureNew<TJehlaEmploymentIdentification>(
                          TJehlaLocator::CreateWithId(TJehlaComponentKind::Employment, sqnr), ikMpsv, idPpv)
                          .get());
    }
    return list;
}

PureRef<YPureData> TJehlaShipmentProtocol::GetXmlData()
{
    // The very bytes of GetXmlText, written straight as UTF-8: a stored
    // answer of many forms is not made into text first.
    return DataOfByteArray(FDocument.AsNode().Utf8Xml());
}
