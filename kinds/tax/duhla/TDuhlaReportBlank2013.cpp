/*
 * Shows one page of the participant table and carries its rows between the report's XML and the
 * line controls. Loading picks the slice of participants that belongs to the current location,
 * keeps its start in FFirst and the totals of the remaining participants in FOtherPages; saving
 * and the column totals depend on these two. An edit in a line comes back through the handlers set
 * in BindField, which recompute the shown lines or just the totals. Buttons and menu items do not
 * touch the rows here but post a command to the tools. The 2014 page keeps this flow and extends
 * Compute with one more column.
 */
#include "kinds/tax/duhla/TDuhlaReportBlank2013.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/TBlankPopupMenu.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/numbers/TBlankExpression.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "foundation/system/VexCommon.h"
#include "foundation/text/CzechFormat.h"
#include "kinds/tax/duhla/TDuhlaCellBuilder.h"
#include "kinds/tax/duhla/TDuhlaDocument2013.h"
#include "kinds/tax/duhla/TDuhlaTools2013.h"

#include <algorithm>

namespace {

const QString Base = QStringLiteral("edtKcPojZaklad");
const QString Advance = QStringLiteral("edtKcPojZaloha");
const QString Withheld = QStringLiteral("edtKcSraZaloha");
const QString Overpayment = QStringLiteral("edtKcPojPreplCelk");
const QString Symbol = QStringLiteral("edtKcPojPreplCelkSymbol");
const QString LineLocation = QStringLiteral("LineIndex:%1");

// A null amount becomes the null number and not a zero, so the total can tell nothing entered from
// an entered zero. Otherwise the default flag travels with the value.
TBlankNumberRef AmountOf(const TTaxAmount& amount, const QString& description)
{
    if (amount.IsNull())
        return NullBlankNumber();
    return MakeBlankNumber(description, amount.IsDefault(), amount.Value());
}

// The amount in all its digits, as the warnings quote it.
QString AmountText(const TBlankNumberEdit& field)
{
    return FloatToText(QString(), u',', u' ', field.GetAsExtended());
}

} // namespace

// Just the address is kept, so a dictionary handed to SetDictionary must live as long as the page
// builds cells with it.
TDuhlaReportBlank2013::TDuhlaReportBlank2013() : FDictionary(&MfdsDictionary()) {}

QString TDuhlaReportBlank2013::LinePagePath(int index, TDuhlaLineFocus focus)
{
    return DuhlaLinePagePath(index, focus, QStringLiteral("edtPrijmeni"));
}

int TDuhlaReportBlank2013::LineIndexOf(const QString& pagePath)
{
    return DuhlaLineIndexOf(pagePath);
}

const QList<TDuhlaColumn>& TDuhlaReportBlank2013::Columns() const
{
    return DuhlaReportColumns2013();
}

TBlankNumberEdit& TDuhlaReportBlank2013::LineNumber(TBlankTableLine& line, const QString& name)
{
    // A missing control and a control of another type both end in the exception. The callers
    // therefore use the result without a check, and a column they name must stay a number field in
    // the list that Columns() returns.
    auto* field = dynamic_cast<TBlankNumberEdit*>(line.Controls.FindByName(name));
    if (!field)
        throw EPureError(QStringLiteral("The participant line has no field ") + name);
    return *field;
}

void TDuhlaReportBlank2013::AddHandlers(TBlankHandlers& handlers)
{
    handlers.Add("TableBuildCell", TBuildCellEvent([this](TBlankDynamicTable*, TBlankTableRow* row,
                                                          TBlankTableCell* cell, TBlankTableLine* line,
                                                          const TPlace& place) { TableBuildCell(*row, *cell, *line, place); }));
    handlers.Add("PageBeforeLoadData", TBeforeStoreDataEvent([this](QObject*, const TXmlNode& node, bool&, TXmlNode&) {
                     PageBeforeLoadData(node);
                 }));
    handlers.Add("PageBeforeSaveData",
                 TBeforeStoreDataEvent([this](QObject*, const TXmlNode&, bool&, TXmlNode&) { PageBeforeSaveData(); }));
    handlers.Add("PageAfterVerifyData",
                 TAfterVerifyDataEvent([this](QObject*, TBlankReportList& reports) { PageAfterVerifyData(reports); }));
    handlers.Add("btnNewLineClick", TNotifyEvent([this](QObject*) { PostLineCommand(AppendParticipantCommand); }));
    handlers.Add("miInsertLineClick", TNotifyEvent([this](QObject*) { PostLineCommand(InsertParticipantCommand); }));
    handlers.Add("miDeleteLineClick", TNotifyEvent([this](QObject*) { PostLineCommand(DeleteParticipantCommand); }));
    handlers.Add("miInsertRemoveDetailPageClick",
                 TNotifyEvent([this](QObject*) { PostLineCommand(ToggleBreakdownCommand); }));
    handlers.Add("BlankBoxSelectedEnter", TNotifyEvent([this](QObject*) { UpdateBreakdownMenu(); }));
}

void TDuhlaReportBlank2013::UpdateBreakdownMenu()
{
    auto* item = Box().findChild<TBlankMenuItem*>(QStringLiteral("miInsertRemoveDetailPage"));
    auto* field = dynamic_cast<TBlankCustomEdit*>(Box().Selected());
    // With any other field selected the caption stays as it was; it is brought up to date when an
    // overpayment field is entered.
    if (!item || !field || field->Name() != Overpayment)
        return;
    // Read-only stands for "has a breakdown" here, because PageBeforeLoadData sets it from
    // KeysWithBreakdown. A field locked for some other reason would offer to remove a breakdown
    // that does not exist.
    item->Caption = field->ReadOnly() ? QStringLiteral("Odstranit rozpis přeplatků")
                                      : QStringLiteral("Vytvořit rozpis přeplatků");
}

void TDuhlaReportBlank2013::TableBuildCell(TBlankTableRow& row, TBlankTableCell& cell, TBlankTableLine& line,
                                           const TPlace& place)
{
    // A cell that belongs to no column is left unbuilt.
    const TDuhlaColumn* column = TDuhlaCellBuilder::ColumnOf(Columns(), TDuhlaCellBuilder::IndexOf(row, cell));
    if (!column)
        return;
    TDuhlaCellBuilder builder(Table(), FieldWidthInset());
    builder.Dictionary = FDictionary;
    builder.BreakdownMenu = Box().findChild<TBlankPopupMenu*>(QStringLiteral("KcPojPreplCelkMenu"));
    // The closure outlives this call and the builder, so it captures the page alone and asks for
    // the document at the click, when the page may show another report or none.
    builder.OnBreakdownClick = [this](qint64 key) {
        if (TDuhlaDocument2013* document = GetDocument())
            PostToolsCommand(ShowBreakdownCommand, document->GetDetailPageLocation(key).get());
    };
    // Controls that are not edits are built as well but get no handlers.
    if (auto* field = dynamic_cast<TBlankCustomEdit*>(builder.Build(*column, cell, line, place)))
        BindField(*column, *field);
}

void TDuhlaReportBlank2013::BindField(const TDuhlaColumn& column, TBlankCustomEdit& field)
{
    if (column.Control == u"edtPrijmeni")
        field.SetAutoSave(true);
    else if (column.Control == Base)
        field.OnCompute = [this](QObject*) { Compute(); };
    else if (column.Control == Advance) {
        // The two events differ in reach. A change of the lock can bring the computed advance
        // back, so the lines are recomputed; a new value in the column concerns the totals alone,
        // as no other column of this page is derived from it.
        field.OnLock = [this](QObject*) { Compute(); };
        field.OnCompute = [this](QObject*) { ComputeColumnsSum(); };
    }
}

void TDuhlaReportBlank2013::PageBeforeLoadData(const TXmlNode&)
{
    TDuhlaDocument2013* document = GetDocument();
    if (!document)
        return;
    const TDuhlaLinks links = document->GetLinks();
    const QList<TXmlNode>& participants = links.Participants;
    // A negative page index counts as the first page.
    const int pageIndex = std::max(0, TDuhlaDocument2013::GetReportPageIndex(CurrentLocation()));
    const auto count = static_cast<int>(participants.size());
    FFirst = pageIndex * LinesPerPage;
    // With 95 participants the page of index 2 starts at 80 and shows 15 lines. For index 3 the
    // difference is 95 - 120 = -25, and the clamp turns it into an empty table.
    FShown = std::clamp(count - FFirst, 0, LinesPerPage);
    // The other pages' rows cannot change while this page is shown: their
    // totals are read once, not on every change of a line.
    FOtherPages = document->SumParticipants(QStringList{QStringLiteral("@kc_pojzaklad"), QStringLiteral("@kc_pojzaloha")},
                                            FFirst, FShown);
    TBlankDynamicTable& table = Table();
    table.SetLineCount(FShown);
    for (TBlankTableLine* line : table.Lines()) {
        // From here on the index counts over the whole report, not over the page. It stays inside
        // the list because the table has just been given FShown lines.
        const int index = FFirst + line->Index;
        const TXmlNode participant = participants[index];
        const TDuhlaKey key = TDuhlaDocument2013::GetParticipantKey(participant);
        const bool broken = links.KeysWithBreakdown.contains(key);
        if (auto* number = dynamic_cast<TBlankLabel*>(line->Controls.FindByName(QStringLiteral("lblLineNumber"))))
            number->SetCaption(QString::number(index + 1));
        // Visibility and key are set on every load, with or without a breakdown, so that a line
        // never keeps those of the participant it showed before.
        if (auto* symbol = dynamic_cast<TDuhlaBreakdownSymbol*>(line->Controls.FindByName(Symbol))) {
            symbol->SetVisible(broken);
            symbol->Key = key;
        }
        LineNumber(*line, Overpayment).SetReadOnly(broken);
        line->Controls.LoadData(participant, true);
        // The name carries the index within the report: the third line of the second page is
        // LineIndex:42.
        line->Section->SetLocationName(LineLocation.arg(index));
    }
    // The totals read the line controls, so they have to wait until every line is loaded.
    ComputeColumnsSum();
    // The comparison is >= so that an index past the end still shows the footer.
    const bool last = pageIndex >= TDuhlaDocument2013::ReportPageCount(count) - 1;
    if (auto* page = dynamic_cast<TBlankContainer*>(table.ParentItem()))
        page->GetControls().SetGroupVisible(last, QStringLiteral("Footer"));
}

void TDuhlaReportBlank2013::PageBeforeSaveData()
{
    TDuhlaDocument2013* document = GetDocument();
    if (!document)
        return;
    // The nodes are fetched again and matched by position, so FFirst must still be the one of the
    // last load. A participant inserted or deleted before the page is stored would shift the
    // values into other rows.
    const QList<TXmlNode> participants = document->GetParticipants();
    for (TBlankTableLine* line : Table().Lines()) {
        const int index = FFirst + line->Index;
        // When the report now has fewer participants than the page has lines, the lines left over
        // have no node to go to.
        if (index >= participants.size())
            break;
        line->Controls.PlaceData(participants[index], true);
        line->Controls.SaveData(participants[index], true);
    }
}

void TDuhlaReportBlank2013::Compute()
{
    // A page without a report still computes, with drHalfPos as the rounding.
    const TDecimalRoundingCtrl rounding = GetDocument() ? GetDocument()->Period().AdvanceRounding : drHalfPos;
    for (TBlankTableLine* line : Table().Lines()) {
        // A base of 12 345 gives 617.25, which drHalfPos rounds to 617 at zero decimal places. The
        // lock is not looked at here: each shown line is handed its computed number.
        const TBlankNumberRef base = BlankNumberOfEdit(LineNumber(*line, Base), QStringLiteral("Vyměřovací základ"));
        LineNumber(*line, Advance)
            .SetComputed(base->PercentOf(TDecimal(5), false, QStringLiteral("z toho procentuelně"))
                             ->Round(rounding, 0));
    }
    // Called last, since the total of the advances is made of the values just set.
    ComputeColumnsSum();
}

void TDuhlaReportBlank2013::ComputeColumnsSum()
{
    // The list is empty until a report has been loaded, and positions 0 and 1 would then be out of
    // range.
    if (FOtherPages.size() != 2)
        return;
    // Position 0 is the base and 1 the advance, in the order in which PageBeforeLoadData asks for
    // the attributes. The two places must change together.
    for (const auto& [field, total, others] : {std::tuple{Base, QStringLiteral("edtKcPojZaklCelk"), FOtherPages[0]},
                                               std::tuple{Advance, QStringLiteral("edtKcPojCelk"), FOtherPages[1]}}) {
        // The sum starts with the other pages and adds the shown lines as they stand in the
        // controls, saved or not: 50 000 elsewhere and lines of 20 000 and 30 000 make 100 000.
        TBlankNumberRef sum = AmountOf(others, QStringLiteral("Ostatní stránky"));
        for (TBlankTableLine* line : Table().Lines())
            sum = sum->Plus(LineNumber(*line, field), QString(), TDecimal(0));
        auto* totalField = Box().findChild<TBlankNumberEdit*>(total);
        if (totalField)
            totalField->SetNumber(sum);
    }
}

void TDuhlaReportBlank2013::PageAfterVerifyData(TBlankReportList& reports)
{
    for (TBlankTableLine* line : Table().Lines()) {
        TBlankNumberEdit& advance = LineNumber(*line, Advance);
        TBlankNumberEdit& overpayment = LineNumber(*line, Overpayment);
        // The comparison needs two usable numbers; a line with either field empty or invalid gets
        // no warning from here.
        if (!advance.IsFilledAndValid() || !overpayment.IsFilledAndValid())
            continue;
        // Equal amounts pass: 600 against an advance of 600 is accepted, 601 brings the warning,
        // which is attached to the overpayment field.
        if (overpayment.GetAsExtended() > advance.GetAsExtended())
            reports.AddWarning(CzechFormat(QStringLiteral("Hodnota ve sloupci 07 (%s) nesmí být větší než ve "
                                                          "sloupci 05 (%s)."),
                                           {AmountText(overpayment), AmountText(advance)}),
                               &overpayment);
    }
}

const QList<TDuhlaColumn>& TDuhlaReportBlank2014::Columns() const
{
    return DuhlaReportColumns2014();
}

void TDuhlaReportBlank2014::AddHandlers(TBlankHandlers& handlers)
{
    // The base call brings loading, saving, the line commands and the warning on the overpayment;
    // the 2014 page adds its step before verification to them.
    TDuhlaReportBlank2013::AddHandlers(handlers);
    handlers.Add("PageBeforeVerifyData",
                 TBeforeVerifyDataEvent([this](QObject*, bool&, TBlankReportList&) { PageBeforeVerifyData(); }));
}

void TDuhlaReportBlank2014::BindField(const TDuhlaColumn& column, TBlankCustomEdit& field)
{
    // The overpayment is a trigger on this page because the withheld advance is computed from it.
    if (column.Control == Base || column.Control == Overpayment)
        field.OnCompute = [this](QObject*) { Compute(); };
    else if (column.Control == Advance)
        field.OnLock = field.OnCompute = [this](QObject*) { Compute(); };
    else if (column.Control == Withheld)
        field.OnLock = [this](QObject*) { Compute(); };
    else
        TDuhlaReportBlank2013::BindField(column, field);
}

void TDuhlaReportBlank2014::Compute()
{
    // The base goes first because the subtraction below reads the advance it sets. An advance of
    // 617 with an overpayment of 100 leaves 517 withheld.
    TDuhlaReportBlank2013::Compute();
    for (TBlankTableLine* line : Table().Lines()) {
        const TBlankNumberRef advance = BlankNumberOfEdit(LineNumber(*line, Advance), QStringLiteral("Vypočtená záloha"));
        LineNumber(*line, Withheld)
            .SetComputed(advance->Minus(LineNumber(*line, Overpayment), QStringLiteral("Vypořádaný přeplatek"),
                                        TDecimal(0)));
    }
}

void TDuhlaReportBlank2014::PageBeforeVerifyData()
{
    // Setting the rule just before the check makes the marks as ticked at that moment decide
    // whether the field must be empty.
    ApplyKindBDicRule(QStringLiteral("mrkPreplTypB"), QStringLiteral("edtPreplatekDic"));
}
