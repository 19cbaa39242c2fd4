/*
 * Runs the front page of one form: binds its controls to the XML, fills and saves the month table,
 * and applies the rules and checks. BeforeLoadData has to come first, as it keeps the form's node
 * in FForm and sets the paths that depend on the benefit; reading the marks and both verification
 * steps rely on them. AfterSaveData rewrites the table's rows and then has the document arrange
 * the form. PeriodInput gathers the dates, rows and totals for the summing commands and for the
 * closing checks alike.
 */
#include "kinds/social/nempri/TNempriFrontBlank2025.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/TBlankReportList.h"
#include "filing/document/TLocation.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/TBlankSection.h"
#include "formengine/drawing/BlankDrawingMisc.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankDateTimeEdit.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "formengine/validators/TCzechBirthNumberValidator.h"
#include "formengine/validators/TEmailValidator.h"
#include "foundation/text/DateTime.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/nempri/NempriFrontRules2025.h"
#include "kinds/social/nempri/NempriPageValues.h"
#include "kinds/social/nempri/TNempriDocument2025.h"
#include "ui/dialogs/TMessageDialog.h"

#include <array>

namespace {

constexpr int ControlHeight = 13;
constexpr int ControlMargin = 8;
constexpr TColor FieldColour = RgbColor(232, 244, 255);
// AfterSaveData creates its rows under the same path, so the two must change together.
const QString RowsXPath = QStringLiteral("rozhodneObdobi/seznamObdobi/obdobi");

struct TRozpisColumn
{
    // Serves as the object name too, and GetRowEdit finds the edit by it.
    const char* LocationName;
    const char* XPath;
    const char* FriendlyName;
    bool Centred;
    bool Decimals;
    int Min;
    // A negative value means no upper limit: the month is held to 1 to 12, while the income runs
    // from 0 up.
    int Max;
};

// The order must follow TNempriPeriodColumn, whose values index this array, and the order in which
// the table builds the cells of a line.
const std::array<TRozpisColumn, 4> RozpisColumns{{
    {"KalendarniMesic", "kalendarniMesic", "Měsíc", true, false, 1, 12},
    {"KalendarniRok", "kalendarniRok", "Rok", true, false, 2000, 2040},
    {"ZapocitatelnyPrijem", "zapocitatelnyPrijem", "Započitatelný příjem", false, true, 0, -1},
    {"VylouceneDny", "vylouceneDny", "Vyloučené dny", false, false, 0, -1},
}};

// The benefit's items below "davka/<tag>/".
struct TBenefitBinding
{
    const char* Control;
    const char* Path;
};

// mrkPracovalA and mrkPracovalN share a path because they are two answers kept in one element.
const TBenefitBinding BenefitBindings[] = {
    {"mrkPracovalA", "potvrzeniZamestnavatele/pracoval"},
    {"mrkPracovalN", "potvrzeniZamestnavatele/pracoval"},
    {"edtPocetOdpracovanychHodin", "potvrzeniZamestnavatele/pocetOdpracovanychHodin"},
    {"edtPracovniDoba", "potvrzeniZamestnavatele/pracovniDoba"},
    {"edtPrijemMalyRozsah", "potvrzeniZamestnavatele/prijemMalyRozsah"},
};

// The second text is the ending of the element's name after the benefit's tag. BeforeVerifyData
// pairs these entries by position with its own list of actions, so the order matters.
const std::array<std::pair<const char*, const char*>, 3> EventMarks{{
    {"mrkVznik", "Vznik"},
    {"mrkTrvani", "Trvani"},
    {"mrkUkonceni", "Ukonceni"},
}};

bool LineIsEmpty(const TBlankTableLine& line)
{
    // Controls that are not edits are passed over, so a line without a filled edit counts as
    // empty.
    for (TBlankItem* control : line.Controls.Items())
        if (auto* edit = dynamic_cast<TBlankCustomEdit*>(control); edit && !edit->IsEmpty())
            return false;
    return true;
}

void ApplyFilling(TBlankCustomEdit& edit, const TNempriFilling& filling)
{
    edit.SetFilling(filling.Mode, filling.EmptyText);
}

} // namespace

// Controls are looked up by object name at run time. A name that is missing, or belongs to a
// control of another type, raises here instead of giving a null pointer.
template <class T>
T& TNempriFrontBlank2025::Named(const QString& name)
{
    T* item = Box().findChild<T*>(name);
    if (!item)
        throw EPureError(QStringLiteral("The front page of the benefit-claim notice has no ") + name);
    return *item;
}

TNempriFrontBlank2025::TNempriFrontBlank2025()
{
    for (TBlankDictionaryCombo* combo : Box().findChildren<TBlankDictionaryCombo*>())
        combo->SetDictionary(&CsszDictionary());
    Named<TBlankValidatedEdit>(QStringLiteral("edtRodneCislo"))
        .SetValidator(new TCzechBirthNumberValidator(TCzechBirthNumberValidator::DayPlus40Allowed, &Box()));
    Named<TBlankValidatedEdit>(QStringLiteral("edtZamestnanecEmail")).SetValidator(new TEmailValidator(&Box()));
    Rozpis().SetLineCount(RozpisLineCount);
}

TBlankDynamicTable& TNempriFrontBlank2025::Rozpis()
{
    return Named<TBlankDynamicTable>(QStringLiteral("tblRozpis"));
}

void TNempriFrontBlank2025::AddHandlers(TBlankHandlers& handlers)
{
    // The events are tied to their handlers by these texts, so a misspelt name is not caught when
    // compiling.
    handlers.Add("BlankBoxBeforeLoadData",
                 TBeforeStoreDataEvent([this](QObject*, const TXmlNode& parent, bool&, TXmlNode& node) {
                     // The box may have no node of its own; the parent is then the form.
                     BeforeLoadData(node ? node : parent);
                 }));
    handlers.Add("BlankBoxAfterLoadData", TAfterStoreDataEvent([this](QObject*, const TXmlNode&, const TXmlNode&) {
                     ReadAlternativeMarks();
                 }));
    handlers.Add("BlankBoxAfterSaveData",
                 TAfterStoreDataEvent([this](QObject*, const TXmlNode& parent, const TXmlNode& node) {
                     AfterSaveData(node ? node : parent);
                 }));
    handlers.Add("BlankBoxBeforeVerifyData", TBeforeVerifyDataEvent([this](QObject*, bool&, TBlankReportList& reports) {
                     BeforeVerifyData(reports);
                 }));
    handlers.Add("BlankBoxAfterVerifyData",
                 TAfterVerifyDataEvent([this](QObject*, TBlankReportList& reports) { AfterVerifyData(reports); }));
    handlers.Add(
        "tblRozpisBuildCell",
        TBuildCellEvent([this](TBlankDynamicTable* table, TBlankTableRow*, TBlankTableCell* cell, TBlankTableLine* line,
                               const TPlace& place) { BuildRozpisCell(*table, *cell, *line, place); }));
    handlers.Add("miZapocPrijemCelkemClick", TNotifyEvent([this](QObject*) { SumIncome(); }));
    handlers.Add("miVyloucDnyCelkemClick", TNotifyEvent([this](QObject*) { SumExcludedDays(); }));
}

void TNempriFrontBlank2025::BuildRozpisCell(TBlankDynamicTable& table, TBlankTableCell& cell, TBlankTableLine& line,
                                            const TPlace& place)
{
    // The number of controls already in the line tells which column is being built. Cells must
    // therefore come from left to right, and each must add exactly one control.
    const auto column = static_cast<std::size_t>(line.Controls.Count());
    if (column >= RozpisColumns.size())
        throw EPureError(QStringLiteral("The month table has more than four columns."));
    const TRozpisColumn& spec = RozpisColumns[column];
    auto* edit = new TBlankNumberEdit;
    edit->setObjectName(QLatin1String(spec.LocationName));
    edit->SetLocationName(QLatin1String(spec.LocationName));
    edit->SetXPath(QLatin1String(spec.XPath));
    edit->SetFriendlyName(QString::fromUtf8(spec.FriendlyName));
    edit->SetAlignment(spec.Centred ? TAlignment::taCenter : TAlignment::taRightJustify);
    if (spec.Centred)
        edit->SetDisplayFormat(QString());
    if (spec.Decimals) {
        edit->SetRealEnabled(true);
        edit->SetRoundMethod(drHalfUp);
        edit->SetRoundDigit(4);
    }
    edit->SetMinChecked(true);
    edit->SetMinValue(TDecimal(spec.Min));
    if (spec.Max >= 0) {
        edit->SetMaxChecked(true);
        edit->SetMaxValue(TDecimal(spec.Max));
    }
    edit->SetSavingEmpty(true);
    edit->SetAutoOperations({});
    edit->SetSection(line.Section);
    edit->Colors().SetNormal(FieldColour);
    edit->SetShape(&table);
    // Centres the edit in its cell: a cell at 100, 200 that is 60 wide and 17 high gets an edit at
    // 104, 202 of 52 by 13.
    edit->SetBounds(place.Left + ControlMargin / 2, place.Top + (place.Height - ControlHeight) / 2,
                    place.Width - ControlMargin, ControlHeight);
    cell.SetFocusControl(edit);
    line.Controls.Add(edit);
}

int TNempriFrontBlank2025::UsedRowCount()
{
    // Searches from the end, so blank lines between filled ones count: with only the first and
    // third lines filled the result is 3.
    const QList<TBlankTableLine*>& lines = Rozpis().Lines();
    for (qsizetype i = lines.size(); i > 0; --i)
        if (!LineIsEmpty(*lines.at(i - 1)))
            return static_cast<int>(i);
    return 0;
}

TBlankNumberEdit& TNempriFrontBlank2025::GetRowEdit(int row, TNempriPeriodColumn column)
{
    const QList<TBlankTableLine*>& lines = Rozpis().Lines();
    if (row < 0 || row >= lines.size())
        throw EPureError(QStringLiteral("The month table has no line %1.").arg(row));
    // Found by location name, not by position in the line. The row counts from 0.
    const QLatin1String name(RozpisColumns[column].LocationName);
    for (TBlankItem* control : lines.at(row)->Controls.Items())
        if (auto* edit = dynamic_cast<TBlankNumberEdit*>(control); edit && edit->GetLocationName() == name)
            return *edit;
    throw EPureError(QStringLiteral("The month table has no column %1.").arg(name));
}

TNempriPeriodInput TNempriFrontBlank2025::PeriodInput()
{
    // A date that is empty or invalid is not set, and AfterVerifyData tests for that before it
    // runs the checks.
    TNempriPeriodInput input;
    auto& from = Named<TBlankDateTimeEdit>(QStringLiteral("edtRozhodneObdobiOd"));
    auto& to = Named<TBlankDateTimeEdit>(QStringLiteral("edtRozhodneObdobiDo"));
    if (from.IsFilledAndValid())
        input.From = DateOf(from.GetAsDateTime());
    if (to.IsFilledAndValid())
        input.To = DateOf(to.GetAsDateTime());
    const int used = UsedRowCount();
    // Blank rows before the last filled one go in as well, so a row's index here equals its line
    // in the table. AfterVerifyData relies on this to find the cell a report speaks of.
    for (int row = 0; row < used; ++row)
        input.Rows.push_back({NempriPeriodCellOf(GetRowEdit(row, npcMesic)),
                              NempriPeriodCellOf(GetRowEdit(row, npcRok)),
                              NempriPeriodCellOf(GetRowEdit(row, npcPrijem)),
                              NempriPeriodCellOf(GetRowEdit(row, npcDny))});
    input.IncomeTotal = NempriPeriodCellOf(Named<TBlankNumberEdit>(QStringLiteral("edtZapocPrijemCelkem")));
    input.DaysTotal = NempriPeriodCellOf(Named<TBlankNumberEdit>(QStringLiteral("edtVyloucDnyCelkem")));
    input.Probable = NempriPeriodCellOf(Named<TBlankNumberEdit>(QStringLiteral("edtPravVysePrijmu")));
    return input;
}

bool TNempriFrontBlank2025::SumColumn(TNempriPeriodColumn column, TDecimal& sum)
{
    // No total comes back when the column cannot be summed. The user is then told which column it
    // is, sum stays unchanged, and the false result makes the caller leave the total field alone.
    const std::optional<TDecimal> total = SumNempriPeriodColumn(PeriodInput(), column);
    if (!total) {
        MessageDialog().ExecuteFmt(
            QStringLiteral("<b>Součet nelze provést</b><br>Některé položky sloupce %s nejsou správně vyplněny."),
            {QString::fromUtf8(RozpisColumns[column].FriendlyName)}, TMessageDialogKind::Warning, mbOK);
        return false;
    }
    sum = *total;
    return true;
}

void TNempriFrontBlank2025::SumIncome()
{
    TDecimal sum;
    if (SumColumn(npcPrijem, sum))
        Named<TBlankNumberEdit>(QStringLiteral("edtZapocPrijemCelkem")).SetAsExtended(sum);
}

void TNempriFrontBlank2025::SumExcludedDays()
{
    TDecimal sum;
    // The total of days is set as a whole number, or as 0 when the rounding yields no value.
    if (SumColumn(npcDny, sum))
        Named<TBlankNumberEdit>(QStringLiteral("edtVyloucDnyCelkem")).SetAsInteger(sum.RoundedToInt64().value_or(0));
}

void TNempriFrontBlank2025::BeforeLoadData(const TXmlNode& form)
{
    // Kept for the later steps, which read the benefit, the saved events and the raw values of the
    // marks from it.
    FForm = form;
    const TNempriDruh2025 druh = ReadFormDruh(form);
    const QString tag = NempriDruh2025Tag(druh);
    Named<TBlankLabel>(QStringLiteral("lblDruhTitle")).SetCaption(NempriDruh2025Caption(druh, true));
    // The paths have to be set before the box loads its data, or the controls would read another
    // benefit's elements. For a tag T the items lie under davka/T/ and the first event mark is at
    // davka/T/TVznik.
    const QString benefit = QStringLiteral("davka/") + tag + u'/';
    for (const TBenefitBinding& binding : BenefitBindings) {
        const QString path = benefit + QLatin1String(binding.Path);
        // The list mixes marks and edits, so a mark is tried first. A name that fits neither
        // raises in Named.
        if (auto* mark = Box().findChild<TBlankMark*>(QLatin1String(binding.Control)))
            mark->SetXPath(path);
        else
            Named<TBlankCustomEdit>(QLatin1String(binding.Control)).SetXPath(path);
    }
    // Benefits without events hide the marks, their labels and the whole section;
    // ReadAlternativeMarks then skips the hidden marks.
    const bool care = NempriDruhHasEvents(druh);
    for (const auto& [control, suffix] : EventMarks) {
        auto& mark = Named<TBlankMark>(QLatin1String(control));
        mark.SetXPath(benefit + tag + QLatin1String(suffix));
        mark.SetVisible(care);
    }
    for (const char* label : {"lblVznik", "lblTrvani", "lblUkonceni"})
        Named<TBlankLabel>(QLatin1String(label)).SetVisible(care);
    Named<TBlankSection>(QStringLiteral("secAkce")).SetVisible(care);

    TBlankDynamicTable& table = Rozpis();
    table.SetLineCount(RozpisLineCount);
    const QList<TXmlNode> rows = form.SelectNodes(RowsXPath);
    for (TBlankTableLine* line : table.Lines())
        for (TBlankItem* control : line->Controls.Items())
            if (IBlankDataControl* data = AsContract<IBlankDataControl>(control)) {
                // Lines beyond the stored rows are cleared, or they would go on showing the values
                // of the form loaded before.
                if (line->Index < rows.size())
                    data->LoadData(rows.at(line->Index), true);
                else
                    data->ClearData();
            }
}

void TNempriFrontBlank2025::ReadAlternativeMarks()
{
    // Files of other programs write the marks as "1" and "0".
    const std::pair<const char*, const char*> marks[] = {{"mrkVznik", "1"},     {"mrkTrvani", "1"},
                                                         {"mrkUkonceni", "1"},  {"mrkPracovalA", "1"},
                                                         {"mrkPracovalN", "0"}, {"mrkZahranicni", "1"},
                                                         {"mrkOpravnePodani", "1"}};
    for (const auto& [name, alternative] : marks) {
        auto& mark = Named<TBlankMark>(QLatin1String(name));
        // Runs after the normal loading and only ever checks a mark, so it cannot undo what was
        // loaded. The two answers on work read the same element: "1" checks mrkPracovalA and "0"
        // checks mrkPracovalN.
        if (mark.IsVisible() && XmlGetText(FForm, mark.XPath()) == QLatin1String(alternative))
            mark.SetChecked(true);
    }
}

void TNempriFrontBlank2025::AfterSaveData(const TXmlNode& form)
{
    TXmlNode list = XmlSelectNode(form, QStringLiteral("rozhodneObdobi/seznamObdobi"), TXmlSelectMode::Create);
    // The rows are written anew at each save, so a repeated save does not double them and a row
    // emptied at the end disappears.
    XmlRemoveChildElements(list);
    TXmlDocument owner = XmlOwnerDocument(form);
    const int used = UsedRowCount();
    // A blank row between filled ones is written too, which keeps the later rows on their lines at
    // the next loading.
    for (int row = 0; row < used; ++row) {
        const TXmlNode node = list.AppendChild(owner.CreateElement(QStringLiteral("obdobi")));
        for (TBlankItem* control : Rozpis().Lines().at(row)->Controls.Items())
            if (IBlankDataControl* data = AsContract<IBlankDataControl>(control)) {
                data->PlaceData(node, true);
                data->SaveData(node, true);
            }
    }
    // Comes last, because arranging orders and prunes the elements written just above.
    ArrangeNempriForm2025(CurrentLocation());
}

void TNempriFrontBlank2025::BeforeVerifyData(TBlankReportList& reports)
{
    // Gathers what the page shows now and what the form has saved, lets the rules decide, and sets
    // the result on the controls before they are verified, so that it counts in the same run.
    TNempriFrontState state;
    state.Druh = ReadFormDruh(FForm);
    state.SavedActions = NempriEventActions(FForm);
    // Without events the actions stay empty, whatever the hidden marks hold.
    if (NempriDruhHasEvents(state.Druh)) {
        const TNempriEventAction actions[] = {neaVznik, neaTrvani, neaUkonceni};
        for (std::size_t i = 0; i < EventMarks.size(); ++i)
            if (Named<TBlankMark>(QLatin1String(EventMarks[i].first)).Checked())
                state.Actions |= actions[i];
    }
    state.Zahranicni = Named<TBlankMark>(QStringLiteral("mrkZahranicni")).Checked();
    state.PracovalA = Named<TBlankMark>(QStringLiteral("mrkPracovalA")).Checked();
    state.PracovalN = Named<TBlankMark>(QStringLiteral("mrkPracovalN")).Checked();
    state.HasUsedRows = UsedRowCount() > 0;
    state.PrijemMalyRozsahValid = Named<TBlankCustomEdit>(QStringLiteral("edtPrijemMalyRozsah")).IsFilledAndValid();
    const TNempriFrontRules rules = NempriFrontRules2025(state);

    // Set on each verification, so a requirement from an earlier state of the page does not
    // linger.
    Named<TBlankSection>(QStringLiteral("secAkce")).SetEmptyError(rules.AkceEmptyError);
    ApplyFilling(Named<TBlankCustomEdit>(QStringLiteral("edtCisloRozhodnuti")), rules.CisloRozhodnuti);
    for (const char* field : {"edtRozhodneObdobiOd", "edtRozhodneObdobiDo"})
        ApplyFilling(Named<TBlankCustomEdit>(QLatin1String(field)), rules.PeriodDates);
    for (const char* field : {"edtZapocPrijemCelkem", "edtVyloucDnyCelkem", "edtPravVysePrijmu"})
        ApplyFilling(Named<TBlankCustomEdit>(QLatin1String(field)), rules.PeriodTotals);
    if (!rules.PeriodTableWarning.isEmpty())
        reports.AddWarning(rules.PeriodTableWarning, &Named<TBlankSection>(QStringLiteral("secRozhodneObdobi")));
    if (!rules.PracovalWarning.isEmpty())
        reports.AddWarning(rules.PracovalWarning, &Named<TBlankSection>(QStringLiteral("secPracoval")));
    for (const char* field : {"edtPocetOdpracovanychHodin", "edtPracovniDoba"})
        ApplyFilling(Named<TBlankCustomEdit>(QLatin1String(field)), rules.HoursAndShift);
    if (!rules.PrijemMalyRozsahWarning.isEmpty()) {
        auto& income = Named<TBlankCustomEdit>(QStringLiteral("edtPrijemMalyRozsah"));
        // The rule's text is a format that takes the field's friendly name.
        reports.AddWarningFmt(rules.PrijemMalyRozsahWarning, {income.FriendlyName()}, &income);
    }
}

void TNempriFrontBlank2025::AfterVerifyData(TBlankReportList& reports)
{
    // Only the benefit and the actions read from the form are given; the other fields keep their
    // defaults, as just EventStart is used from the result.
    const TNempriFrontState start{ReadFormDruh(FForm), NempriEventActions(FForm)};
    if (!NempriFrontRules2025(start).EventStart)
        return;
    const TNempriPeriodInput input = PeriodInput();
    // The period checks need both ends, so a missing or invalid date skips them all.
    if (!input.From.isValid() || !input.To.isValid())
        return;
    for (const TNempriPeriodReport& report : CheckNempriDecisivePeriod(input)) {
        const QObject* target = nullptr;
        // A report names only a kind of place with a row and column; here it becomes the section
        // or edit that the warning points to.
        switch (report.Target) {
        case TNempriPeriodTarget::Dates:
            target = &Named<TBlankSection>(QStringLiteral("secRozhodneObdobiOdDo"));
            break;
        case TNempriPeriodTarget::Period:
            target = &Named<TBlankSection>(QStringLiteral("secRozhodneObdobi"));
            break;
        case TNempriPeriodTarget::Totals:
            target = &Named<TBlankSection>(QStringLiteral("secRozhodneObdobiCelkem"));
            break;
        case TNempriPeriodTarget::Row:
            // A whole row is represented by its month cell.
            target = &GetRowEdit(report.Row, npcMesic);
            break;
        case TNempriPeriodTarget::Cell:
            target = &GetRowEdit(report.Row, static_cast<TNempriPeriodColumn>(report.Column));
            break;
        case TNempriPeriodTarget::IncomeTotal:
            target = &Named<TBlankNumberEdit>(QStringLiteral("edtZapocPrijemCelkem"));
            break;
        case TNempriPeriodTarget::DaysTotal:
            target = &Named<TBlankNumberEdit>(QStringLiteral("edtVyloucDnyCelkem"));
            break;
        }
        reports.AddWarning(report.Text, target);
    }
}
