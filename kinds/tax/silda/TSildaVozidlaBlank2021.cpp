/*
 * Supplies the cell lists of three periods of the road-tax vehicles page and gives months cells a
 * display that depends on the rest of their line. CellBuilt hooks each control as it is made:
 * months cells format their text through MonthsDataToText, and tax base cells call
 * TaxBaseDataChange, which refreshes those texts. HasTaxBase governs both the slash on screen and
 * how ExemptionMonths reads a value, so the two must stay in step. The totals are written after
 * the base class has stored the lines.
 */
#include "kinds/tax/silda/TSildaVozidlaBlank2021.h"

#include "formengine/TBlankCustomEdit.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "formengine/tables/TTableManager.h"
#include "formengine/tables/TableLinePages.h"
#include "kinds/tax/common/TaxInteger.h"
#include "kinds/tax/silda/SildaVehicleCells.h"
#include "kinds/tax/silda/TSildaDocument2022.h"

namespace {

constexpr int CellFontHeight = -9;

const QString SubjectMonths = QStringLiteral("edtMdDpovin");
const QString ExemptMonths = QStringLiteral("edtMdOsvob");

bool FilledAndValid(const TBlankTableLine& line, const QString& field)
{
    return TableLineEdit(line, field).IsFilledAndValid();
}

} // namespace

const std::vector<TSildaVehicleCell>& TSildaVozidlaBlank2021::Cells() const
{
    return SildaVehicleCells2021();
}

const std::vector<TSildaVehicleCell>& TSildaVozidlaBlank2016::Cells() const
{
    return SildaVehicleCells2016();
}

const std::vector<TSildaVehicleCell>& TSildaVozidlaBlank2015::Cells() const
{
    return SildaVehicleCells2015();
}

void TSildaVozidlaBlank2021::CellBuilt(const TSildaVehicleCell& cell, TBlankCustomEdit& edit, TBlankTableLine& line)
{
    // Twenty-five cells across the page: a year fits its cell of 30 only in
    // the small font.
    edit.Font().SetHeight(CellFontHeight);
    // The lines live as long as the table, which keeps them across pages.
    if (cell.Kind == TSildaCell::Months)
        edit.OnDataToText = [this, &line](QObject*, const QString& data, QString& editText, QString& displayText) {
            MonthsDataToText(line, data, editText, displayText);
        };
    if (cell.TaxBase)
        edit.OnDataChange = [this, &line](QObject*) { TaxBaseDataChange(line); };
}

bool TSildaVozidlaBlank2021::HasTaxBase(const TBlankTableLine& line) const
{
    // Axles and weight count only as a pair; an engine volume is enough by itself.
    return FilledAndValid(line, QStringLiteral("edtObjemMot")) ||
           (FilledAndValid(line, QStringLiteral("edtPNaprav")) && FilledAndValid(line, QStringLiteral("edtHmotnost")));
}

void TSildaVozidlaBlank2021::MonthsDataToText(const TBlankTableLine& line, const QString& data, QString& editText,
                                              QString& displayText) const
{
    // One character leaves nothing to follow the slash, so "1" stays "1" even with a tax base.
    if (data.size() >= 2 && HasTaxBase(line))
        editText = data.left(1) + u'/' + data.mid(1);
    else
        editText = data;
    displayText = editText;
}

void TSildaVozidlaBlank2021::TaxBaseDataChange(const TBlankTableLine& line)
{
    // Matching by prefix reaches each months column of the line, whatever follows the common part
    // of its name.
    for (TBlankItem* item : line.Controls.Items()) {
        auto* edit = dynamic_cast<TBlankCustomEdit*>(item);
        if (edit && (edit->objectName().startsWith(SubjectMonths) || edit->objectName().startsWith(ExemptMonths)))
            edit->RefreshText();
    }
}

std::optional<qint64> TSildaVozidlaBlank2021::ExemptionMonths(const TBlankTableLine& line) const
{
    const bool taxBase = HasTaxBase(line);
    // Stays unset until a filled cell is met, which keeps "all empty" apart from a total of 0.
    // Cells "112" and "206" give 1 + 2 = 3 with a tax base, but 112 + 206 = 318 without one.
    std::optional<qint64> sum;
    for (TBlankItem* item : line.Controls.Items()) {
        auto* edit = dynamic_cast<TBlankCustomEdit*>(item);
        if (!edit || !edit->objectName().startsWith(ExemptMonths) || edit->IsEmpty())
            continue;
        // One bad cell voids the whole total, so a partial sum is never stored.
        if (!edit->IsFilledAndValid())
            return std::nullopt;
        // With a tax base the first digit counts months, the rest days.
        const QString value = taxBase ? edit->GetValue().left(1) : edit->GetValue();
        const std::optional<qint64> months = ReadTaxInteger(value);
        if (!months)
            return std::nullopt;
        sum = sum.value_or(0) + *months;
    }
    return sum;
}

void TSildaVozidlaBlank2021::PageAfterSaveData()
{
    TSildaVozidlaBlank2022::PageAfterSaveData();
    YTableManager& vehicles = Return().GetVehicleTable();
    for (const TBlankTableLine* line : Table().Lines()) {
        // Index counts within the page: with a first line of 30, the line of index 4 belongs to
        // record 34. Lines of the page beyond the last record have none and are skipped.
        TXmlNode record = vehicles.GetLine(FirstLine() + line->Index);
        if (!record)
            continue;
        // Without a total the attribute is removed, or the record would keep one from an earlier
        // save.
        if (const std::optional<qint64> months = ExemptionMonths(*line))
            record.SetAttribute(QStringLiteral("md_osvob"), QString::number(*months));
        else
            record.RemoveAttribute(QStringLiteral("md_osvob"));
    }
}
