/*
 * Goes through the sections of a control statement and adds warnings to the report list it was
 * given. The constructor reads the filer's DIČ once and settles whether it is a VAT group's, and
 * the checks reuse both answers. Run makes one round of the sections for each check, so the
 * reports come grouped by check and then by section. Which columns a check reads comes from the
 * section's row, and an empty column name or list there switches that check off for the section.
 */
#include "kinds/tax/kohla/KohlaChecks.h"

#include "filing/document/TDocumentReport.h"
#include "filing/document/TDocumentReportList.h"
#include "formengine/validators/TEuroVatIdValidator.h"
#include "foundation/collections/TPureDictionaryByString.h"
#include "kinds/tax/kohla/TKohlaDocument2016.h"

namespace {

constexpr std::uint8_t VatGroupVariant = 3;

} // namespace

bool IsVatGroupDic(const QString& dic)
{
    if (dic.isEmpty())
        return false;
    const TEuroVatIdValidationResult result = TEuroVatIdValidator::ValidateEuroVatId(QStringLiteral("CZ"), dic, dic);
    return result.Valid && result.Details.Kind == VatGroupVariant;
}

// FOwnDicIsVatGroup is computed from FOwnDic, so FOwnDic must stay declared before it in the
// class: members are initialised in the order of declaration.
TKohlaChecks::TKohlaChecks(TKohlaDocument2016& document, TDocumentReportList& reports)
    : FDocument(document), FReports(reports),
      FOwnDic(document.ReadFormValue(QStringLiteral("VetaP/@dic")).trimmed()), FOwnDicIsVatGroup(IsVatGroupDic(FOwnDic))
{
}

void TKohlaChecks::Run()
{
    if (!FDocument.GetFormElement())
        return;
    // Without this test an empty own DIČ would equal every blank counterparty and each such line
    // would be reported.
    if (!FOwnDic.isEmpty())
        for (const TKohlaSectionRow& section : KohlaSections())
            CheckOwnDic(section);
    for (const TKohlaSectionRow& section : KohlaSections())
        CheckDuplicates(section);
    if (FDocument.HasRapidAnswer())
        for (const TKohlaSectionRow& section : KohlaSections())
            CheckRapidAnswer(section);
}

void TKohlaChecks::CheckOwnDic(const TKohlaSectionRow& section)
{
    if (section.CounterpartyColumn.isEmpty())
        return;
    YTableManager& table = FDocument.Table(section.Section);
    const int count = table.GetLineCount();
    for (int index = 0; index < count; ++index)
        if (table.GetLine(index).GetAttribute(section.CounterpartyColumn).trimmed() == FOwnDic)
            FReports.Add(TDocumentReport::CreateMessage(
                rkWarning, section.Caption, table.GetLineLocation(index, section.CounterpartyField),
                QStringLiteral("Vlastní DIČ podávajícího subjektu nemůže být uvedeno jako DIČ protistrany transakce.")));
}

void TKohlaChecks::CheckDuplicates(const TKohlaSectionRow& section)
{
    // For sections marked so, a filer that is itself a VAT group gets no duplicate check.
    if (section.KeyColumns.isEmpty() || (section.KeysOnlyOutsideVatGroup && FOwnDicIsVatGroup))
        return;
    YTableManager& table = FDocument.Table(section.Section);
    const int count = table.GetLineCount();
    const auto positions = PureNew<TPureIntegersByString>(count / 10 + 10);
    QStringList values;
    for (int index = 0; index < count; ++index) {
        const TXmlNode line = table.GetLine(index);
        // Such a line is neither reported nor remembered, so it cannot make a later line a
        // duplicate either.
        if (!section.SupplierColumn.isEmpty() && IsVatGroupSupplier(line.GetAttribute(section.SupplierColumn).trimmed()))
            continue;
        values.clear();
        for (const QString& column : section.KeyColumns) {
            const QString value = line.GetAttribute(column).trimmed();
            if (value.isEmpty())
                break;
            values.append(value);
        }
        // A line with any key value blank is left out: two unfinished lines are not duplicates of
        // each other.
        if (values.size() < section.KeyColumns.size())
            continue;
        // The separator keeps neighbouring values apart; without it "1", "23" and "12", "3" would
        // give the same key.
        const QString key = values.join(u'|');
        const int earlier = positions->GetValue(key);
        // Compared with NullInteger and not with zero, since 0 is the index of the first line.
        if (earlier != NullInteger)
            FReports.Add(TDocumentReport::CreateMessage(
                rkWarning, section.Caption, table.GetLineLocation(index, QString()),
                PureFormat(QStringLiteral("Nepřípustná duplicita (řádek %d má položky %s vyplněny stejně jako řádek %d)."),
                           {index + 1, section.KeyDescription, earlier + 1})));
        positions->SetValue(key, index);
    }
}

bool TKohlaChecks::IsVatGroupSupplier(const QString& dic)
{
    const auto known = FVatGroupSuppliers.constFind(dic);
    if (known != FVatGroupSuppliers.constEnd())
        return known.value();
    const bool vatGroup = IsVatGroupDic(dic);
    // Negative answers are kept too, so an ordinary supplier is not validated again on its next
    // line.
    FVatGroupSuppliers.insert(dic, vatGroup);
    return vatGroup;
}

void TKohlaChecks::CheckRapidAnswer(const TKohlaSectionRow& section)
{
    YTableManager& table = FDocument.Table(section.Section);
    if (table.GetLineCount() == 0)
        return;
    // One warning for the whole table, placed at the table and not at a line.
    FReports.Add(TDocumentReport::CreateMessage(
        rkWarning, section.Caption, table.GetTableLocation(false),
        PureFormat(QStringLiteral("Pokud je vyplněna kolonka Rychlá odpověď na výzvu (viz. první strana formuláře) nesmí "
                                  "mít %s žádné řádky."),
                   {section.Caption})));
}
