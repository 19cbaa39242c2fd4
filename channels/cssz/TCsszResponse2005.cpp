/*
 * Reads the older answer, whose error protocol lists its results as records: those with a filled
 * "col1" belong to a form, the failed ones without it are general. ReadContent reads the
 * application's errors and the mark and drops both cached record lists; each list is selected by
 * XPath on first use and kept until the next read. The accessors take zero-based indexes, and one
 * out of range ends in EListError.
 */
#include "channels/cssz/TCsszResponse2005.h"

#include "foundation/collections/TPureList.h"

namespace {

QString Attribute(const TXmlNode& record, const QString& name)
{
    return record.GetAttribute(name).trimmed();
}

// The record's "errMsg", or the text of its number when it has none.
QString MessageOrNumber(const TXmlNode& record)
{
    const QString message = Attribute(record, QStringLiteral("errMsg"));
    if (!message.isEmpty())
        return message;
    return QStringLiteral("Chyba číslo %1 (server úřadu nevrátil podrobnější popis)")
        .arg(Attribute(record, QStringLiteral("errNum")));
}

// The reference points into the list passed in, so for the cached lists it holds only until the
// next ReadContent.
const TXmlNode& Item(const QList<TXmlNode>& records, int index)
{
    if (index < 0 || index >= records.size())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return records[index];
}

} // namespace

void TCsszResponse2005::ReadContent()
{
    TCsszResponse::ReadContent();
    const TXmlNode body = GetBody();
    FApplicationErrors.ReadFromXml(
        body ? body.SelectSingleNode(CsszLocalPath(QStringLiteral("ErrorResponse/Application"))) : TXmlNode());
    // The mark is looked for directly below the body here, not in a message header as in the later
    // format.
    Sign().ReadFromXml(body);
    // Without the reset the accessors would go on serving records of the previous answer.
    FFormRecords.reset();
    FGeneralRecords.reset();
}

QList<TXmlNode> TCsszResponse2005::Select(const QString& predicate) const
{
    const TXmlNode body = GetBody();
    if (!body)
        return {};
    return body.SelectNodes(CsszLocalPath(QStringLiteral("ErrorResponse/Application/Protocol/error/rec"))
                            + QStringLiteral("[%1]").arg(predicate));
}

const QList<TXmlNode>& TCsszResponse2005::FormRecords() const
{
    if (!FFormRecords)
        FFormRecords = Select(QStringLiteral("@col1 and @col1!=\"\""));
    return *FFormRecords;
}

const QList<TXmlNode>& TCsszResponse2005::GeneralRecords() const
{
    // In XPath a comparison with a missing attribute is false. That is why not(@col1) is tested on
    // its own, and why a record without "result" is not selected.
    if (!FGeneralRecords)
        FGeneralRecords = Select(QStringLiteral(
            "(not(@col1) or @col1=\"\") and @result!=\"OK\" and (@errMsg!=\"\" or @errNum!=\"\")"));
    return *FGeneralRecords;
}

bool TCsszResponse2005::IsRecordOk(int index) const
{
    return Attribute(Item(FormRecords(), index), QStringLiteral("result")).compare(u"OK", Qt::CaseInsensitive) == 0;
}

QString TCsszResponse2005::RecordKey(int index) const
{
    return Attribute(Item(FormRecords(), index), QStringLiteral("col1"));
}

QString TCsszResponse2005::RecordMessage(int index) const
{
    return IsRecordOk(index) ? QStringLiteral("OK") : MessageOrNumber(Item(FormRecords(), index));
}

QStringList TCsszResponse2005::RecordMessageParts(int index) const
{
    QStringList parts = RecordMessage(index).split(u';');
    // One blank last part goes: "a;b;" gives two parts, while "a;;" keeps "a" and an empty one. A
    // single part is always kept.
    if (parts.size() > 1 && parts.last().trimmed().isEmpty())
        parts.removeLast();
    return parts;
}

int TCsszResponse2005::RecordMessageCount(int index) const
{
    return static_cast<int>(RecordMessageParts(index).size());
}

QString TCsszResponse2005::RecordMessagePart(int index, int part) const
{
    const QStringList parts = RecordMessageParts(index);
    if (part < 0 || part >= parts.size())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(part));
    const QString text = parts[part].trimmed();
    // The first prefix that fits is cut, whatever its case: "reldp - text" becomes "text".
    for (const char* prefix : {"RELDP - ", "PRIHL - ", "OSVC - "})
        if (text.startsWith(QLatin1StringView(prefix), Qt::CaseInsensitive))
            return text.mid(static_cast<qsizetype>(qstrlen(prefix)));
    return text;
}

QString TCsszResponse2005::GeneralRecordText(int index) const
{
    return MessageOrNumber(Item(GeneralRecords(), index));
}
