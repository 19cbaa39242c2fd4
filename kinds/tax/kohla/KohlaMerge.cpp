/*
 * Merges two control statements in their XML. The line records of A1 to A4, B1 and B2 move from
 * the source to the target, while the one-line sections A5 and B3 are added up attribute by
 * attribute. The number check runs over both forms before the first node is touched, so a failure
 * cannot leave a half-merged pair. Table managers, cached sums and line numbers are not handled
 * here: the calling document has to refresh them afterwards.
 */
#include "kinds/tax/kohla/KohlaMerge.h"

#include "foundation/object/EDisplaingException.h"
#include "foundation/system/VexCommon.h"
#include "foundation/xml/MsXml.h"
#include "kinds/tax/common/TTaxAmount.h"
#include "kinds/tax/kohla/TKohlaDocument2016.h"

#include <QStringList>

namespace {

const QStringList& AmountAttributes()
{
    static const QStringList attributes{QStringLiteral("zakl_dane1"), QStringLiteral("dan1"),
                                        QStringLiteral("zakl_dane2"), QStringLiteral("dan2"),
                                        QStringLiteral("zakl_dane3"), QStringLiteral("dan3")};
    return attributes;
}

// A one-line section and the section's name in messages.
struct TAmountRecord
{
    QString Record;
    QString Section;
};

const QList<TAmountRecord>& AmountRecords()
{
    static const QList<TAmountRecord> records{{QStringLiteral("VetaA5"), QStringLiteral("A5")},
                                              {QStringLiteral("VetaB3"), QStringLiteral("B3")}};
    return records;
}

void RequireNumbers(const TXmlNode& form)
{
    // Six attributes in two records make twelve values per form, and the first unreadable one ends
    // the check with an exception that names its value, attribute and section.
    for (const TAmountRecord& record : AmountRecords())
        for (const QString& attribute : AmountAttributes()) {
            const QString text = XmlGetText(form, record.Record + QStringLiteral("/@") + attribute);
            if (TTaxAmount::Read(text).IsNull())
                throw EDisplaingException::CreateWithDetails(
                    PureFormat(QStringLiteral("Kontrolní hlášení nelze sloučit: hodnota \"%s\" položky %s v oddílu %s "
                                              "není číslo."),
                               {HtmlEscape(text), attribute, record.Section}),
                    QString());
        }
}

void MoveLines(const TXmlNode& target, const TXmlNode& source, const QString& record)
{
    TXmlDocument owner = XmlOwnerDocument(target);
    for (TXmlNode line : source.SelectNodes(record)) {
        // A node belongs to the document that made it, so the target's document makes a deep copy
        // and the source's own node is then removed. The copy goes to the end of the form, behind
        // records of other sections; PrepareForSave puts the records in order again.
        TXmlNode(target).AppendChild(owner.ImportNode(line, true));
        TXmlNode(source).RemoveChild(line);
    }
}

void AddAmounts(const TXmlNode& target, const TXmlNode& source, const QString& record)
{
    for (const QString& attribute : AmountAttributes()) {
        const QString path = record + QStringLiteral("/@") + attribute;
        const TTaxAmount sum = TTaxAmount::Read(XmlGetText(target, path)) + TTaxAmount::Read(XmlGetText(source, path));
        // Create mode supplies a record or attribute that the target lacks. With 100 in the target
        // and 50 in the source the target gets 150; the source keeps its 50.
        XmlSelectNode(target, path, TXmlSelectMode::Create).SetText(sum.CacheText());
    }
}

} // namespace

void MergeKohlaStatements(TKohlaDocument2016& target, TKohlaDocument2016& source)
{
    const TXmlNode into = target.GetFormElement();
    const TXmlNode from = source.GetFormElement();
    if (!into || !from)
        throw EDisplaingException::Create(QStringLiteral("Kontrolní hlášení nelze sloučit: chybí element DPHKH1."));
    RequireNumbers(into);
    RequireNumbers(from);
    for (const QString& record : {QStringLiteral("VetaA1"), QStringLiteral("VetaA2"), QStringLiteral("VetaA3"),
                                  QStringLiteral("VetaA4")})
        MoveLines(into, from, record);
    AddAmounts(into, from, QStringLiteral("VetaA5"));
    for (const QString& record : {QStringLiteral("VetaB1"), QStringLiteral("VetaB2")})
        MoveLines(into, from, record);
    AddAmounts(into, from, QStringLiteral("VetaB3"));
}
