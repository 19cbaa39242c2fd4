/*
 * Shows one page of a section's lines and carries their values to and from the document. On load,
 * FFirstLine takes the index of the page's first record, and the line count and cell values follow
 * from the section's table manager; saving uses the same FFirstLine to find the records again, so
 * a load must come before a save. Cells are built on demand by one shared cell builder. The check
 * methods walk the lines now in the table and find cells by control name, and the section classes
 * choose which of them to run.
 */
#include "kinds/tax/kohla/TKohlaTableBlank2016.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "formengine/TBlankButton.h"
#include "formengine/TBlankContainer.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankDateTimeEdit.h"
#include "formengine/edits/TBlankKeyValueCombo.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "formengine/tables/TTableManager.h"
#include "foundation/text/DateTime.h"
#include "kinds/tax/kohla/KohlaCellBuilder.h"
#include "kinds/tax/kohla/KohlaColumns.h"
#include "kinds/tax/kohla/TKohlaDocument2016.h"

#include <algorithm>

namespace {

const QString Country = QStringLiteral("cbxKStat");
const QString BadDebtFlag = QStringLiteral("cbxZdph44");
const QString Duzp = QStringLiteral("edtDUZP");
constexpr int LastYearOfGreatBritain = 2020;

// The cast is not checked at run time, so the cell passed in must be a date edit. Callers first
// make sure that it is filled and valid.
TDateTime DateIn(TBlankCustomEdit& edit)
{
    return static_cast<TBlankDateTimeEdit&>(edit).GetAsDateTime();
}

// As with DateIn, the caller answers for the type: the cell must be a key-value combo.
QString KeyIn(TBlankCustomEdit& edit)
{
    return static_cast<TBlankKeyValueCombo&>(edit).GetKey();
}

} // namespace

// Warns when exactly one of two fields is given, and attaches the warning to the empty one. A
// strict side counts as given only when its value is valid; the other kind counts once filled.
// With a base of 1000 and no tax, the warning sits on the tax and names the tax first, then the
// base. Two empty or two filled fields give no warning.
void CheckKohlaPair(TBlankCustomEdit& first, bool firstStrict, TBlankCustomEdit& second, bool secondStrict,
                    TBlankReportList& reports)
{
    static const QString message = QStringLiteral("Položka %s musí být vyplněna pokud je vyplněná položka %s "
                                                  "(položky musí být vyplněny obě nebo žádná).");
    const bool firstFilled = firstStrict ? first.IsFilledAndValid() : first.IsFilled();
    const bool secondFilled = secondStrict ? second.IsFilledAndValid() : second.IsFilled();
    if (firstFilled && second.IsEmpty())
        reports.AddWarningFmt(message, {second.FriendlyName(), first.FriendlyName()}, &second);
    else if (first.IsEmpty() && secondFilled)
        reports.AddWarningFmt(message, {first.FriendlyName(), second.FriendlyName()}, &first);
}

TKohlaTableBlank2016::TKohlaTableBlank2016(TKohlaSection section) : FSection(section) {}

TKohlaTableBlank2016::~TKohlaTableBlank2016() = default;

TKohlaDocument2016* TKohlaTableBlank2016::GetDocument() const
{
    return dynamic_cast<TKohlaDocument2016*>(CurrentLocation()->GetDocument());
}

// For callers that cannot go on without a statement, such as the GetTableManager overrides. Checks
// that can do without one call GetDocument and test for null.
TKohlaDocument2016& TKohlaTableBlank2016::Statement() const
{
    TKohlaDocument2016* document = GetDocument();
    if (!document)
        throw EPureError(QStringLiteral("The page of %1 shows no control statement.")
                             .arg(KohlaSectionRow(FSection).Caption));
    return *document;
}

TBlankDynamicTable& TKohlaTableBlank2016::Table()
{
    return KohlaPageControl<TBlankDynamicTable>(Box(), QStringLiteral("Table"));
}

// Line.Index counts from 0 within the page, and FFirstLine from 0 within the section. On a page
// starting at 20, the line with index 3 is number 24, the same number that PageAfterLoadData
// shows.
int TKohlaTableBlank2016::LineNumber(const TBlankTableLine& line) const
{
    return FFirstLine + line.Index + 1;
}

// Searches the line's controls by object name and accepts only an edit. A name that the section
// does not have throws, so a mistyped field name shows up at the first line checked instead of
// silently skipping a rule.
TBlankCustomEdit& TKohlaTableBlank2016::Cell(const TBlankTableLine& line, const QString& field) const
{
    for (TBlankItem* control : line.Controls.Items())
        if (control->objectName() == field)
            if (auto* edit = dynamic_cast<TBlankCustomEdit*>(control))
                return *edit;
    throw EPureError(QStringLiteral("The lines of %1 have no %2.").arg(KohlaSectionRow(FSection).Caption, field));
}

void TKohlaTableBlank2016::AddHandlers(TBlankHandlers& handlers)
{
    handlers.Add("TableBuildCell", TBuildCellEvent([this](TBlankDynamicTable*, TBlankTableRow*, TBlankTableCell* cell,
                                                          TBlankTableLine* line, const TPlace& place) {
                     TableBuildCell(*cell, *line, place);
                 }));
    // The load and verify handlers call methods that the section classes override, so the
    // section's own version runs although the handler is registered here.
    handlers.Add("PageAfterLoadData",
                 TAfterStoreDataEvent([this](QObject*, const TXmlNode&, const TXmlNode&) { PageAfterLoadData(); }));
    handlers.Add("PageAfterSaveData",
                 TAfterStoreDataEvent([this](QObject*, const TXmlNode&, const TXmlNode&) { PageAfterSaveData(); }));
    handlers.Add("PageAfterVerifyData",
                 TAfterVerifyDataEvent([this](QObject*, TBlankReportList& reports) { PageAfterVerifyData(reports); }));
    handlers.Add("btnNewLineClick", TNotifyEvent([this](QObject*) { btnNewLineClick(); }));
    handlers.Add("miInsertLineClick", TNotifyEvent([this](QObject*) { miInsertLineClick(); }));
    handlers.Add("miDeleteLineClick", TNotifyEvent([this](QObject*) { miDeleteLineClick(); }));
}

void TKohlaTableBlank2016::TableBuildCell(TBlankTableCell& cell, TBlankTableLine& line, const TPlace& place)
{
    // The builder is made at the first cell and kept for the page's later cells.
    if (!FCells)
        FCells = std::make_unique<TKohlaCellBuilder>(FSection, Table(), MfdsDictionary());
    // The result tells which cell comes next: 0 is the line number, and n stands for column n,
    // found at columns[n - 1]. In a section with 5 columns, 5 takes columns[4] and is marked as
    // the last, while 6 throws.
    const int column = TKohlaCellBuilder::BuiltCells(line);
    if (column == 0) {
        FCells->BuildNumber(line, place);
        return;
    }
    const QList<TKohlaColumn>& columns = KohlaColumns(FSection);
    if (column > columns.size())
        throw EPureError(QStringLiteral("The table of %1 has more cells than columns.")
                             .arg(KohlaSectionRow(FSection).Caption));
    FCells->Build(columns[column - 1], cell, line, place, column == columns.size());
}

void TKohlaTableBlank2016::PageAfterLoadData()
{
    YTableManager& manager = GetTableManager();
    YLocation* location = CurrentLocation();
    // Must be set before the lines are walked, since record indexes and line numbers are derived
    // from it. PageAfterSaveData and LineNumber rely on it later.
    FFirstLine = manager.GetPageStart(location);
    TBlankDynamicTable& table = Table();
    // Fits the table to the records of this page before the loop, which then has one line for each
    // of them.
    table.SetLineCount(manager.GetLinesOnPage(location));
    for (TBlankTableLine* line : table.Lines()) {
        const int index = FFirstLine + line->Index;
        const TXmlNode record = manager.GetLine(index);
        // The line takes its location name from the manager by record index, so the name follows
        // the record and not the place on the page.
        line->Section->SetLocationName(manager.GetLineName(index));
        for (TBlankItem* control : line->Controls.Items()) {
            // Labels are tested first and receive the number, counted from 1. Other controls are
            // loaded only if they can hold data.
            if (auto* number = dynamic_cast<TBlankLabel*>(control))
                number->SetCaption(QString::number(index + 1));
            else if (IBlankDataControl* data = AsContract<IBlankDataControl>(control))
                data->LoadData(record, true);
        }
    }
    // New lines can be started only from the last page. The notice about missing lines depends on
    // the count of the whole section, not on this page.
    KohlaPageControl<TBlankButton>(Box(), QStringLiteral("btnNewLine")).SetShown(manager.IsLastPage(location));
    KohlaPageControl<TBlankLabel>(Box(), QStringLiteral("lblNoLines")).SetVisible(manager.GetLineCount() == 0);
}

void TKohlaTableBlank2016::PageAfterSaveData()
{
    YTableManager& manager = GetTableManager();
    for (TBlankTableLine* line : Table().Lines()) {
        const TXmlNode record = manager.GetLine(FFirstLine + line->Index);
        // A line may have no record in the document; it is skipped, and the remaining lines are
        // still saved.
        if (!record)
            continue;
        for (TBlankItem* control : line->Controls.Items())
            if (IBlankDataControl* data = AsContract<IBlankDataControl>(control)) {
                data->PlaceData(record, true);
                data->SaveData(record, true);
            }
    }
    // Sent once after the loop, so listeners hear of a finished page and not of each line.
    manager.GetChangeEmitter()->Emit(&manager);
}

void TKohlaTableBlank2016::ShowPageDescription(const QString& beforeOctober2019, const QString& later)
{
    TKohlaDocument2016* document = GetDocument();
    // Form version 0 selects the earlier text. Later versions, and a page without a control
    // statement, get the other one.
    const bool before = document && document->GetFormVersion() == 0;
    KohlaPageControl<TBlankLabel>(Box(), QStringLiteral("lblPageDescription")).SetCaption(before ? beforeOctober2019 : later);
}

// The three line commands are posted with the selected location, and the table is not changed
// inside the click handler.
void TKohlaTableBlank2016::btnNewLineClick()
{
    PostToolsCommand(KohlaAddLineCommand, SelectedLocation());
}

void TKohlaTableBlank2016::miInsertLineClick()
{
    PostToolsCommand(KohlaInsertLineCommand, SelectedLocation());
}

void TKohlaTableBlank2016::miDeleteLineClick()
{
    PostToolsCommand(KohlaDeleteLineCommand, SelectedLocation());
}

void TKohlaTableBlank2016::CheckDateInPeriod(const QString& dateField, TBlankReportList& reports)
{
    TKohlaDocument2016* document = GetDocument();
    const TDateTime periodEnd = document ? document->GetPeriodEnd() : 0;
    // Zero stands for an unknown end of period, and also for a missing document. Without this
    // test, any later date would count as too late.
    if (periodEnd == 0)
        return;
    for (const TBlankTableLine* line : Table().Lines()) {
        TBlankCustomEdit& date = Cell(*line, dateField);
        // The last day itself is allowed. For a period ending on 31.3., a date of 1.4. is
        // reported.
        if (date.IsFilledAndValid() && DateIn(date) > periodEnd)
            reports.AddWarningFmt(QStringLiteral("%s je pozdější než období za které je kontrolní hlášení podáváno."),
                                  {date.FriendlyName()}, &date);
    }
}

void TKohlaTableBlank2016::CheckPair(const QString& first, bool firstStrict, const QString& second,
                                     bool secondStrict, TBlankReportList& reports)
{
    for (const TBlankTableLine* line : Table().Lines())
        CheckKohlaPair(Cell(*line, first), firstStrict, Cell(*line, second), secondStrict, reports);
}

// The limit is inclusive: 1.1.2016 passes and 31.12.2015 is reported. Empty or invalid dates are
// left alone.
void TKohlaTableBlank2016::CheckDuzpFrom2016(TBlankReportList& reports)
{
    const TDateTime first = EncodeDateTime(2016, 1, 1);
    for (const TBlankTableLine* line : Table().Lines()) {
        TBlankCustomEdit& date = Cell(*line, Duzp);
        if (date.IsFilledAndValid() && DateIn(date) < first)
            reports.AddWarning(QStringLiteral("Datum uskutečnění zdanitelného plnění nesmí být starší než 1.1.2016."),
                               &date);
    }
}

// The field names come from the rate, so rate 2 compares edtZaklDane2 with edtDan2. The rate must
// be one for which the section has such fields, or Cell throws.
void TKohlaTableBlank2016::CheckAmountPair(int rate, const QString& combo, TBlankReportList& reports)
{
    const QString base = QStringLiteral("edtZaklDane%1").arg(rate);
    const QString tax = QStringLiteral("edtDan%1").arg(rate);
    for (const TBlankTableLine* line : Table().Lines()) {
        if (!combo.isEmpty()) {
            TBlankCustomEdit& flag = Cell(*line, combo);
            // When a combo is named, the pair is required only on lines with a valid key other
            // than A.
            if (!flag.IsFilledAndValid() || KeyIn(flag) == u"A")
                continue;
        }
        CheckKohlaPair(Cell(*line, base), true, Cell(*line, tax), true, reports);
    }
}

void TKohlaTableBlank2016::CheckLineHasAmount(const QStringList& fields, TBlankReportList& reports)
{
    for (const TBlankTableLine* line : Table().Lines()) {
        // Filled is enough here, valid is not required: a mistyped amount still counts as an
        // amount. With an empty field list, each line would be reported.
        const bool anyFilled =
            std::any_of(fields.begin(), fields.end(), [&](const QString& field) { return Cell(*line, field).IsFilled(); });
        if (!anyFilled)
            reports.AddWarningFmt(QStringLiteral("Řádek %d nemá vyplněnu žádnou z položek Základ daně / Daň."),
                                  {LineNumber(*line)}, line->Section.data());
    }
}

void TKohlaTableBlank2016::CheckBadDebtFlag(TBlankReportList& reports)
{
    TKohlaDocument2016* document = GetDocument();
    // The rule concerns form version 0 alone; later versions may carry the key P.
    if (!document || document->GetFormVersion() != 0)
        return;
    for (const TBlankTableLine* line : Table().Lines()) {
        TBlankCustomEdit& flag = Cell(*line, BadDebtFlag);
        if (flag.IsFilledAndValid() && KeyIn(flag) == u"P")
            reports.AddWarning(QStringLiteral("Opravy nedobytné pohledávky s příznakem \"P\" je možné odesílat až od "
                                              "1.10.2019 (viz. pokyny) podle data vyhotovení na první straně je "
                                              "formulář podáván před tímto termínem."),
                               &flag);
    }
}

void TKohlaTableBlank2016::CheckUkCountry(const QString& dateField, TBlankReportList& reports)
{
    for (const TBlankTableLine* line : Table().Lines()) {
        TBlankCustomEdit& country = Cell(*line, Country);
        TBlankCustomEdit& date = Cell(*line, dateField);
        // Both values are needed to judge the line, so a gap or an invalid entry in either ends
        // the check for it.
        if (!country.IsFilledAndValid() || !date.IsFilledAndValid())
            continue;
        // The year is enough, as the change falls on New Year. GB passes on 31.12.2020 and is
        // reported on 1.1.2021; XI is the reverse. Other countries match neither branch.
        const int year = DateOf(DateIn(date)).year();
        const QString key = KeyIn(country);
        if (key == u"GB" && year > LastYearOfGreatBritain)
            reports.AddWarningFmt(QStringLiteral("VAT ID Velké Británie (GB) lze zadat pouze pro %s do 31.12.2020."),
                                  {date.FriendlyName()}, &country);
        else if (key == u"XI" && year <= LastYearOfGreatBritain)
            reports.AddWarningFmt(QStringLiteral("VAT ID Severního Irska (XI) lze zadat pouze pro %s od 1.1.2021."),
                                  {date.FriendlyName()}, &country);
    }
}
