/*
 * Drives an attachment form whose fields come from a layout and whose data lives in an XML node.
 * The final class's constructor calls Prepare, and after that the events registered in AddHandlers
 * lead the work: loading fills the monthly table and the attachments from the node, saving writes
 * them back, and a check first sets the filling rules and then compares period, rows and totals.
 * Attachments are changed in the XML itself and the whole form is then loaded again. The node, the
 * rows that do not fit the table and the attachment elements are kept between loading and saving.
 * Derived sheets replace names and filters, and fields they may lack are looked up with Found and
 * skipped.
 */
#include "kinds/social/nempri/TNempriBlank2017.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/TBlankReportList.h"
#include "filing/document/TDocument.h"
#include "filing/document/TLocation.h"
#include "formengine/TBlankButton.h"
#include "formengine/TBlankContainer.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/TBlankSection.h"
#include "formengine/drawing/BlankDrawingMisc.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankDateTimeEdit.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankTextEdit.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "formengine/validators/TCzechBirthNumberValidator.h"
#include "formengine/validators/TEmailValidator.h"
#include "foundation/text/DateTime.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/common/AttachmentPageFiles.h"
#include "kinds/social/common/TTableLines.h"
#include "kinds/social/nempri/NempriAttachmentStores.h"
#include "ui/dialogs/TMessageDialog.h"

#include <QDate>
#include <QFileInfo>

#include <array>

namespace {

// Distances of the table lines' controls, in form units.
constexpr int ControlHeight = 13;
// Taken from the cell's width as a whole, half of it on each side: a cell at 10 that is 100 wide
// gets a control at 14 that is 92 wide.
constexpr int ControlMargin = 8;
// Space between the bottom of the attachment table and the button below it.
constexpr int AttachmentsButtonGap = 16;
// Space left under the button before the page ends.
constexpr int AttachmentsPageEnd = 12;

constexpr TColor FieldColour = RgbColor(232, 244, 255);

// These four names must equal the LocationName entries of RozpisColumns: GetRowEdit finds a column
// by them and throws when none matches.
const QString Mesic = QStringLiteral("KalendarniMesic");
const QString Rok = QStringLiteral("KalendarniRok");
const QString Prijem = QStringLiteral("ZapocitatelnyPrijem");
const QString Dny = QStringLiteral("VylouceneDny");

// One column of the monthly table, from which BuildRozpisCell sets up the number field of each
// cell.
struct TRozpisColumn
{
    const char* LocationName;
    const char* XPath;
    const char* FriendlyName;
    bool Centred;
    int Min;
    // A negative value sets no upper limit, as for the income and the excluded days; the latter
    // are compared with the length of their month in CheckDecisivePeriod.
    int Max;
};

// The order is that of the table's cells from left to right, because BuildRozpisCell picks the
// entry by position and not by name.
const std::array<TRozpisColumn, 4> RozpisColumns{{
    {"KalendarniMesic", "kalendarniMesic", "Měsíc", true, 1, 12},
    {"KalendarniRok", "kalendarniRok", "Rok", true, 2000, 2030},
    {"ZapocitatelnyPrijem", "zapocitatelnyPrijem", "Započitatelný příjem", false, 0, -1},
    {"VylouceneDny", "vylouceneDny", "Vyloučené dny", false, 0, -1},
}};

// Relative to the form's node. AfterSaveData creates the parent and the row elements from strings
// of its own, so a change here has to be repeated there, or saved rows are not found on loading.
const QString RowsXPath = QStringLiteral("rozhodneObdobi/polozky/polozka");
const QString DecisionXPath = QStringLiteral("dokument/cisloPotvrzeni");

// A month as one number, comparable across years.
int MonthIndex(const QDate& date)
{
    // December 2016 gives 2016 * 12 + 11 = 24203 and January 2017 gives 24204, so neighbouring
    // months differ by one even across the turn of a year. The day plays no part.
    return date.year() * 12 + date.month() - 1;
}

QDate ToDate(const TBlankDateTimeEdit& edit)
{
    return DateOf(edit.GetAsDateTime());
}

// A filling rule: mandatory, optional or to stay empty with the message.
void SetRule(TBlankCustomEdit& edit, bool mandatory, bool optional, const QString& emptyMessage)
{
    // Mandatory wins when both flags are set. The message goes with the must-stay-empty mode
    // alone.
    if (mandatory)
        edit.SetFilling(TFillingMode::fmMandatory, QString());
    else if (optional)
        edit.SetFilling(TFillingMode::fmOptionally, QString());
    else
        edit.SetFilling(TFillingMode::fmEmpty, emptyMessage);
}

// A null node clears the line, so a line without a stored row does not keep the values of the data
// loaded before.
void LoadLine(const TBlankTableLine& line, const TXmlNode& node)
{
    // Controls that do not offer the data contract are passed over.
    for (TBlankItem* control : line.Controls.Items())
        if (IBlankDataControl* data = AsContract<IBlankDataControl>(control)) {
            if (node)
                data->LoadData(node, true);
            else
                data->ClearData();
        }
}

// The counterpart of LoadLine over the same controls, but with no branch for a null node: the
// caller has to bring an existing element.
void SaveLine(const TBlankTableLine& line, const TXmlNode& node)
{
    for (TBlankItem* control : line.Controls.Items())
        if (IBlankDataControl* data = AsContract<IBlankDataControl>(control)) {
            data->PlaceData(node, true);
            data->SaveData(node, true);
        }
}

// One filled field makes the line non-empty. Controls that are no edits do not count, and a line
// without edits is empty.
bool LineIsEmpty(const TBlankTableLine& line)
{
    for (TBlankItem* control : line.Controls.Items())
        if (auto* edit = dynamic_cast<TBlankCustomEdit*>(control); edit && !edit->IsEmpty())
            return false;
    return true;
}

} // namespace

// A mark the sheets do not have counts as not ticked, so the rules can ask for it without knowing
// the period.
bool TNempriBlank2017::Ticked(const QString& mark)
{
    const auto* item = Found<TBlankMark>(mark);
    return item && item->Checked();
}

// The box is built on first use from the class's layout and handlers: only
// the final class may touch it.
TNempriBlank2017::TNempriBlank2017() : FWithheldItems(std::make_unique<QObject>())
{
    Prepare();
}

// For derived classes, which call Prepare in their own constructor. Called from here, the virtual
// RozpisName would still answer for this class, as the derived part does not exist yet.
TNempriBlank2017::TNempriBlank2017(TDerivedSheet) : FWithheldItems(std::make_unique<QObject>()) {}

void TNempriBlank2017::Prepare()
{
    SetDictionary(CsszDictionary());
    Named<TBlankValidatedEdit>(QStringLiteral("edtRodneCislo"))
        .SetValidator(new TCzechBirthNumberValidator(TCzechBirthNumberValidator::DayPlus40Allowed, &Box()));
    // Sheets without the contact e-mail give null here and go without the validator.
    if (auto* email = Found<TBlankValidatedEdit>(QStringLiteral("edtKontaktniEmail")))
        email->SetValidator(new TEmailValidator(&Box()));
    // The table shows a fixed number of lines; rows of the XML beyond it are kept in FHiddenRows.
    Rozpis().SetLineCount(RozpisLineCount);
    // While the layout was being read, the height handler may have given up for lack of the button
    // and labels. By now they exist, so the page gets its proper height even without attachments.
    if (TBlankDynamicTable* attachments = Attachments())
        AdjustAttachmentsHeight(*attachments);
}

// Each entry joins a benefit code with its mark, its number field, the attribute that carries the
// number on loading and the message for a field that must stay empty. Sickness has to stay first,
// because Decisions changes the front entry.
QList<TNempriDecision> TNempriBlank2017::SicknessAndCare()
{
    return {{QStringLiteral("NEM"), QStringLiteral("mrkDruhDavkyNEM"), QStringLiteral("edtCisloPotvrzeniNEM"),
             QStringLiteral("meta_NEM"), QStringLiteral("Položka %s se vyplňuje pouze pro nemocenské.")},
            {QStringLiteral("OCR"), QStringLiteral("mrkDruhDavkyOCR"), QStringLiteral("edtCisloPotvrzeniOCR"),
             QStringLiteral("meta_OCR"), QStringLiteral("Položka %s se vyplňuje pouze pro ošetřovné.")}};
}

// The sickness field shows the number of every other benefit.
const QList<TNempriDecision>& TNempriBlank2017::Decisions() const
{
    // Built at the first call and then shared by the objects of the class, so the returned
    // reference stays valid and callers may keep pointers to its entries.
    static const QList<TNempriDecision> decisions = [] {
        QList<TNempriDecision> list = SicknessAndCare();
        list.front().TakesOtherBenefits = true;
        return list;
    }();
    return decisions;
}

// Menu items parked under FWithheldItems by SetEditMode are deleted together with it, since a
// QObject deletes its children.
TNempriBlank2017::~TNempriBlank2017() = default;

void TNempriBlank2017::SetDictionary(const TXmlDictionary& dictionary)
{
    // The search goes through all levels below the box, so combos inside pages and sections get
    // the dictionary too.
    for (TBlankDictionaryCombo* combo : Box().findChildren<TBlankDictionaryCombo*>())
        combo->SetDictionary(&dictionary);
}

// The attachment code below asks this store for elements, captions, file names and limits, and
// inserts and removes through it, so it needs no knowledge of how the XML holds a file.
const TNempriAttachmentStore& TNempriBlank2017::AttachmentStore() const
{
    return NempriAttachmentStore2017();
}

QStringList TNempriBlank2017::AttachmentFilters(const QStringList& extensions) const
{
    return AttachmentFileFilters(extensions);
}

// A class that returns another name must also register a BuildCell handler under that name, as
// TNempriBlank2015 does; otherwise the cells of its table get no fields from here.
QString TNempriBlank2017::RozpisName() const
{
    return QStringLiteral("tblRozpis");
}

TBlankDynamicTable& TNempriBlank2017::Rozpis()
{
    return Named<TBlankDynamicTable>(RozpisName());
}

// Null where the sheets have no attachment table. Prepare, loading and saving test this before
// they touch attachments.
TBlankDynamicTable* TNempriBlank2017::Attachments()
{
    return Found<TBlankDynamicTable>(QStringLiteral("tblAttachments"));
}

// For the paths that need the table to exist, such as LoadAttachments, which BeforeLoadData calls
// after testing Attachments().
TBlankDynamicTable& TNempriBlank2017::AttachmentTable()
{
    return Named<TBlankDynamicTable>(QStringLiteral("tblAttachments"));
}

// A key is the item's name joined with the event, such as "tblAttachments" and "AdjustHeight", so
// renaming an item in the layout means renaming its key here. A derived class calls this first and
// then adds its own.
void TNempriBlank2017::AddHandlers(TBlankHandlers& handlers)
{
    handlers.Add("BlankBoxBeforeLoadData",
                 TBeforeStoreDataEvent([this](QObject*, const TXmlNode& parent, bool&, TXmlNode& node) {
                     // When the event brings no node of its own, the parent serves as the form's
                     // node; saving follows the same rule.
                     BeforeLoadData(node ? node : parent);
                 }));
    handlers.Add("BlankBoxAfterSaveData",
                 TAfterStoreDataEvent([this](QObject*, const TXmlNode& parent, const TXmlNode& node) {
                     AfterSaveData(node ? node : parent);
                 }));
    handlers.Add("BlankBoxBeforeVerifyData",
                 TBeforeVerifyDataEvent([this](QObject*, bool&, TBlankReportList& reports) { BeforeVerifyData(reports); }));
    handlers.Add("BlankBoxAfterVerifyData",
                 TAfterVerifyDataEvent([this](QObject*, TBlankReportList& reports) { AfterVerifyData(reports); }));
    handlers.Add(
        "tblRozpisBuildCell",
        TBuildCellEvent([this](TBlankDynamicTable* table, TBlankTableRow*, TBlankTableCell* cell, TBlankTableLine* line,
                               const TPlace& place) { BuildRozpisCell(*table, *cell, *line, place); }));
    handlers.Add(
        "tblAttachmentsBuildCell",
        TBuildCellEvent([this](TBlankDynamicTable* table, TBlankTableRow*, TBlankTableCell* cell, TBlankTableLine* line,
                               const TPlace& place) { BuildAttachmentCell(*table, *cell, *line, place); }));
    handlers.Add("tblAttachmentsAdjustHeight",
                 TAdjustHeightEvent([this](TBlankDynamicTable* table, int) { AdjustAttachmentsHeight(*table); }));
    handlers.Add("miZapocPrijemCelkemClick", TNotifyEvent([this](QObject*) { SumIncome(); }));
    handlers.Add("miVyloucDnyCelkemClick", TNotifyEvent([this](QObject*) { SumExcludedDays(); }));
    handlers.Add("mrkJeStudentemNClick", TNotifyEvent([this](QObject*) { StudentAnswered(); }));
    // The button adds at the end: with three attachments the index is 3, one past the last. The
    // menu item goes through InsertAttachment, which uses the selected line instead.
    handlers.Add("btnNewAttachmentClick",
                 TNotifyEvent([this](QObject*) { AddAttachment(static_cast<int>(FAttachments.size())); }));
    handlers.Add("miInsertAttachmentClick", TNotifyEvent([this](QObject*) { InsertAttachment(); }));
    handlers.Add("miDeleteAttachmentClick", TNotifyEvent([this](QObject*) { DeleteAttachment(); }));
    handlers.Add("miOpenAttachmentClick", TNotifyEvent([this](QObject*) { OpenAttachment(); }));
    handlers.Add("miExportAttachmentClick", TNotifyEvent([this](QObject*) { ExportAttachment(); }));
}

// --- The monthly table

void TNempriBlank2017::BuildRozpisCell(TBlankDynamicTable& table, TBlankTableCell& cell, TBlankTableLine& line,
                                       const TPlace& place)
{
    // The controls already in the line tell which cell this is: the third cell finds two and takes
    // entry 2, the income. This holds while cells are built from left to right and each adds
    // exactly one control.
    const auto column = static_cast<std::size_t>(line.Controls.Count());
    // A fifth cell in the layout stops here with an error instead of reading past the end of the
    // array.
    if (column >= RozpisColumns.size())
        throw EPureError(QStringLiteral("The monthly table has more than four columns."));
    const TRozpisColumn& spec = RozpisColumns[column];
    auto* edit = new TBlankNumberEdit;
    edit->setObjectName(QLatin1String(spec.LocationName));
    edit->SetLocationName(QLatin1String(spec.LocationName));
    edit->SetXPath(QLatin1String(spec.XPath));
    edit->SetFriendlyName(QString::fromUtf8(spec.FriendlyName));
    edit->SetAlignment(spec.Centred ? TAlignment::taCenter : TAlignment::taRightJustify);
    if (spec.Centred)
        edit->SetDisplayFormat(QString());
    edit->SetMinChecked(true);
    edit->SetMinValue(TDecimal(spec.Min));
    if (spec.Max >= 0) {
        edit->SetMaxChecked(true);
        edit->SetMaxValue(TDecimal(spec.Max));
    }
    edit->SetAutoOperations({});
    edit->SetSection(line.Section);
    edit->Colors().SetNormal(FieldColour);
    edit->SetShape(&table);
    // Centres the field vertically with whole numbers: a cell 20 high at 100 puts it at 100 + (20
    // - 13) / 2 = 103.
    edit->SetBounds(place.Left + ControlMargin / 2, place.Top + (place.Height - ControlHeight) / 2,
                    place.Width - ControlMargin, ControlHeight);
    cell.SetFocusControl(edit);
    // This moves the column count on for the next cell, and it is through this list that loading,
    // saving, sums and checks reach the field.
    line.Controls.Add(edit);
}

// Searches from the end, so the result is the position of the last non-empty row and not the
// number of non-empty ones: with rows 1, 2 and 4 filled it is 4. Gaps inside are counted on
// purpose, as CheckDecisivePeriod reports them.
int TNempriBlank2017::GetFilledRowCount()
{
    const QList<TBlankTableLine*>& lines = Rozpis().Lines();
    for (qsizetype i = lines.size(); i > 0; --i)
        if (!LineIsEmpty(*lines.at(i - 1)))
            return static_cast<int>(i);
    return 0;
}

// Rows count from zero. A wrong row or column name throws, so callers can use the reference
// without a test. The column is compared by the location name that BuildRozpisCell set.
TBlankNumberEdit& TNempriBlank2017::GetRowEdit(int row, const QString& locationName)
{
    const QList<TBlankTableLine*>& lines = Rozpis().Lines();
    if (row < 0 || row >= lines.size())
        throw EPureError(QStringLiteral("The monthly table has no line %1.").arg(row));
    for (TBlankItem* control : lines.at(row)->Controls.Items())
        if (auto* edit = dynamic_cast<TBlankNumberEdit*>(control); edit && edit->GetLocationName() == locationName)
            return *edit;
    throw EPureError(QStringLiteral("The monthly table has no column %1.").arg(locationName));
}

// Gives no value as soon as one row up to the last filled one is empty or invalid in this column,
// so a partial sum is not taken for a total. A table without filled rows gives 0. The menu
// commands ask for the message, while CheckTotals compares quietly.
std::optional<std::int64_t> TNempriBlank2017::SumColumn(const QString& locationName, bool showMessage)
{
    std::int64_t sum = 0;
    const int filled = GetFilledRowCount();
    for (int row = 0; row < filled; ++row) {
        TBlankNumberEdit& edit = GetRowEdit(row, locationName);
        if (!edit.IsFilledAndValid()) {
            if (showMessage)
                MessageDialog().ExecuteFmt(
                    QStringLiteral(
                        "<b>Součet nelze provést</b><br>Některé položky sloupce %s nejsou správně vyplněny."),
                    {edit.FriendlyName()}, TMessageDialogKind::Warning, mbOK);
            return std::nullopt;
        }
        sum += edit.GetAsInteger();
    }
    return sum;
}

// When the sum fails, the total keeps its former value; with no filled rows it is set to 0.
void TNempriBlank2017::SumIncome()
{
    if (const std::optional<std::int64_t> sum = SumColumn(Prijem, true))
        Named<TBlankNumberEdit>(QStringLiteral("edtZapocPrijemCelkem")).SetAsInteger(*sum);
}

// Treats the total of excluded days as SumIncome treats the income, including the message about a
// badly filled column.
void TNempriBlank2017::SumExcludedDays()
{
    if (const std::optional<std::int64_t> sum = SumColumn(Dny, true))
        Named<TBlankNumberEdit>(QStringLiteral("edtVyloucDnyCelkem")).SetAsInteger(*sum);
}

void TNempriBlank2017::StudentAnswered()
{
    // A click that leaves the mark unticked changes nothing.
    if (!Named<TBlankMark>(QStringLiteral("mrkJeStudentemN")).Checked())
        return;
    // The holiday question is preset to "no" while its section counts as empty; an answer already
    // given there is kept.
    if (!Named<TBlankSection>(QStringLiteral("secSpadaDoPrazdnin")).GetMembers().IsEmpty())
        return;
    Named<TBlankMark>(QStringLiteral("mrkSpadaDoPrazdninN")).SetChecked(true);
}

// --- Loading and saving

void TNempriBlank2017::BeforeLoadData(const TXmlNode& form)
{
    // Kept for ChangeAttachments, which edits this very node and loads the form from it again.
    FForm = form;
    // The XML has one decision number, but the form has a number field for each listed benefit.
    // The number is copied into the attribute of the chosen entry, before the fields are loaded.
    TXmlNode decision = form.SelectSingleNode(DecisionXPath);
    if (decision && !decision.Text().isEmpty()) {
        const QString benefit = XmlGetText(form, QStringLiteral("dokument/druhDavky"));
        const TNempriDecision* shown = nullptr;
        // An exact code wins wherever it stands: for "OCR" the sickness entry is taken first as
        // the fallback and then replaced by the care entry. A code not in the list stays with the
        // entry that takes other benefits, and without such an entry nothing is shown.
        for (const TNempriDecision& candidate : Decisions())
            if (candidate.Benefit == benefit || (!shown && candidate.TakesOtherBenefits))
                shown = &candidate;
        if (shown)
            decision.SetAttribute(shown->Attribute, decision.Text());
    }
    TBlankDynamicTable& table = Rozpis();
    table.SetLineCount(RozpisLineCount);
    const QList<TXmlNode> rows = form.SelectNodes(RowsXPath);
    // With five stored rows, a line with Index 5 gets a null node and is cleared.
    for (TBlankTableLine* line : table.Lines())
        LoadLine(*line, line->Index < rows.size() ? rows.at(line->Index) : TXmlNode());
    // Rows past the visible lines are held as nodes, so that saving can put them back and
    // CheckHiddenRows can warn of them. With no such rows the list is empty.
    FHiddenRows = rows.mid(RozpisLineCount);
    if (Attachments())
        LoadAttachments(form);
}

// Adds what the tables and derived values need on top of the saving of the single fields: the
// decision number, the monthly rows, the attachment lines and the name of the office.
void TNempriBlank2017::AfterSaveData(const TXmlNode& form)
{
    const TNempriDecision* ticked = nullptr;
    // The first ticked entry in list order supplies the number; text in the field of another
    // benefit is not saved as the decision number.
    for (const TNempriDecision& candidate : Decisions())
        if (!ticked && Named<TBlankMark>(candidate.Mark).Checked())
            ticked = &candidate;
    if (ticked)
        XmlSelectNode(form, DecisionXPath, TXmlSelectMode::Create)
            .SetText(Named<TBlankCustomEdit>(ticked->Field).Text());
    else if (TXmlNode decision = form.SelectSingleNode(DecisionXPath))
        decision.SetText(QString());

    // The container is created even when no row is filled, so the rows below have a parent to go
    // to.
    TXmlNode rows = XmlSelectNode(form, QStringLiteral("rozhodneObdobi/polozky"), TXmlSelectMode::Create);
    // Hidden rows leave the container before it is emptied, so the clearing does not touch them,
    // and are appended again after the visible ones. Those that hang under another parent are left
    // alone, since they cannot be removed from this one.
    for (const TXmlNode& hidden : std::as_const(FHiddenRows))
        if (hidden.ParentNode() == rows)
            rows.RemoveChild(hidden);
    XmlRemoveChildElements(rows);
    const int filled = GetFilledRowCount();
    TXmlDocument owner = XmlOwnerDocument(form);
    // Rows are written up to the last filled one. An empty row in between still gets its element,
    // so the rows after it keep their places when loaded again.
    for (int row = 0; row < filled; ++row)
        SaveLine(*Rozpis().Lines().at(row), rows.AppendChild(owner.CreateElement(QStringLiteral("polozka"))));
    for (const TXmlNode& hidden : std::as_const(FHiddenRows))
        rows.AppendChild(hidden);

    // Lines and FAttachments run in parallel by index, so each line's fields go into the element
    // they were loaded from. A line with no element yet is skipped.
    if (TBlankDynamicTable* attachments = Attachments())
        for (TBlankTableLine* line : attachments->Lines())
            if (line->Index < FAttachments.size())
                SaveLine(*line, FAttachments.at(line->Index));

    // The name is derived from the selected code at each save, so it follows a changed code
    // without a field of its own here.
    XmlSelectNode(form, QStringLiteral("dokument/nazevOSSZ"), TXmlSelectMode::Create)
        .SetText(Named<TBlankDictionaryCombo>(QStringLiteral("cbxKodOssz")).GetEntryValue());
    // Makes sure the element is present in the saved form; nothing is put into it here.
    XmlSelectNode(form, QStringLiteral("potvrzeniZamestnavatele"), TXmlSelectMode::Create);
}

// --- Rules and checks

// A rule whose field or mark this period's sheets lack does not apply.
void TNempriBlank2017::BeforeVerifyData(TBlankReportList&)
{
    // On sheets without the foreign mark this is false, which makes the number of a ticked benefit
    // mandatory.
    const bool foreign = Ticked(QStringLiteral("mrkZahranicni"));
    for (const TNempriDecision& decision : Decisions()) {
        const bool benefit = Named<TBlankMark>(decision.Mark).Checked();
        // A ticked benefit needs its number, a foreign certificate makes it optional, and for an
        // unticked benefit the field has to stay empty.
        SetRule(Named<TBlankCustomEdit>(decision.Field), benefit && !foreign, benefit && foreign, decision.OnlyFor);
    }
    const QString worked =
        QStringLiteral("Položka %s se vyplňuje jen pokud zaměstnanec pracoval v den vzniku sociální události.");
    // Three states come from two marks: "yes" makes the fields mandatory, no answer leaves them
    // optional, and "no" demands that they stay empty. The pension rule below works the same way.
    const bool workedUnanswered = !Ticked(QStringLiteral("mrkPracovalA")) && !Ticked(QStringLiteral("mrkPracovalN"));
    for (const char* field : {"edtPocetOdpracovanychHodin", "edtPracovniDoba"})
        SetRule(Named<TBlankCustomEdit>(QLatin1String(field)), Ticked(QStringLiteral("mrkPracovalA")),
                workedUnanswered, worked);
    SetRule(Named<TBlankCustomEdit>(QStringLiteral("cbxDruhDuchodu")), Ticked(QStringLiteral("mrkPobiraDuchodA")),
            !Ticked(QStringLiteral("mrkPobiraDuchodA")) && !Ticked(QStringLiteral("mrkPobiraDuchodN")),
            QStringLiteral("Položka %s se vyplňuje pouze pokud zaměstnanec pobírá důchod."));
    // Here a missing answer is treated like "no": the optional flag is false, so without the "yes"
    // mark the fields must be empty. Sheets that lack a field skip it.
    for (const char* field : {"edtNarozeniDitete", "edtNeredukovanyDVZPPM"})
        if (auto* edit = Found<TBlankCustomEdit>(QLatin1String(field)))
            SetRule(*edit, Ticked(QStringLiteral("mrkNastupujePPMA")), false,
                    QStringLiteral("Položka %s se vyplňuje jen když pojištěnka nastupuje na peněžitou pomoc "
                                   "v mateřství."));
    if (auto* transfer = Found<TBlankCustomEdit>(QStringLiteral("edtDatumNaJinouPraci")))
        SetRule(*transfer, Ticked(QStringLiteral("mrkPrevedenaNaJinouPraciA")), false,
                QStringLiteral("Položka %s se vyplňuje jen když byla pojištěnka převedena ja jinou práci z důvodu "
                               "těhotenství."));
    // Without the marks of item f) the dates are free.
    const bool leaveAsked = Found<TBlankMark>(QStringLiteral("mrkVolnoBezNahradyA")) != nullptr;
    const QString leave = QStringLiteral("Položka %s se vyplňuje jen pokud má zaměstnanec v době vzniku pracovní "
                                         "neschopnosti (péče) volno bez náhrady příjmu.");
    // Where the marks exist, an unanswered question keeps the dates empty just as "no" does,
    // because the optional flag stands for the absence of the marks.
    for (const char* field : {"edtVolnoBezNahradyOd", "edtVolnoBezNahradyDo"})
        SetRule(Named<TBlankCustomEdit>(QLatin1String(field)), Ticked(QStringLiteral("mrkVolnoBezNahradyA")),
                !leaveAsked, leave);
}

void TNempriBlank2017::AfterVerifyData(TBlankReportList& reports)
{
    // The two checks are independent: hidden rows are reported even when the period check stops at
    // an early step.
    CheckDecisivePeriod(reports);
    CheckHiddenRows(reports);
}

void TNempriBlank2017::CheckHiddenRows(TBlankReportList& reports)
{
    if (FHiddenRows.isEmpty())
        return;
    // The first number is the count of rows in the XML: the visible lines plus the hidden ones.
    reports.AddWarningFmt(QStringLiteral("Tabulka rozhodného období obsahuje %d řádků, formulář jich zobrazí jen %d. "
                                         "Řádky navíc zůstávají v podání uloženy za zobrazenými; opravte je "
                                         "v souboru podání nebo formulář vyplňte znovu."),
                          {static_cast<int>(RozpisLineCount + FHiddenRows.size()), RozpisLineCount},
                          &Named<TBlankSection>(QStringLiteral("secRozhodneObdobi")));
}

// The numbered steps build on one another, so a failed step ends the check. Later steps index rows
// and months that the earlier ones have proved to be there, and the totals are compared last.
void TNempriBlank2017::CheckDecisivePeriod(TBlankReportList& reports)
{
    auto& fromEdit = Named<TBlankDateTimeEdit>(QStringLiteral("edtRozhodneObdobiOd"));
    auto& toEdit = Named<TBlankDateTimeEdit>(QStringLiteral("edtRozhodneObdobiDo"));
    // Without two filled and valid dates there is no period to measure, and none of the steps
    // below runs.
    if (!fromEdit.IsFilledAndValid() || !toEdit.IsFilledAndValid())
        return;
    const QDate from = ToDate(fromEdit);
    const QDate to = ToDate(toEdit);
    auto& period = Named<TBlankSection>(QStringLiteral("secRozhodneObdobiOdDo"));
    // 1. The order of the dates.
    if (to < from) {
        reports.AddWarningFmt(QStringLiteral("Položka %s nemůže mít starší datum než %s."),
                              {toEdit.FriendlyName(), fromEdit.FriendlyName()}, &period);
        return;
    }
    // 2. The length in calendar months.
    const int months = MonthIndex(to) - MonthIndex(from) + 1;
    // Both end months count in full: 15 January to 3 March gives 2 - 0 + 1 = 3 months.
    if (months > RozpisLineCount) {
        reports.AddWarningFmt(QStringLiteral("Rozhodné období může mít délku maximálně %d kalendářních měsíců (nyní "
                                             "zadané rozmezí od-do rozhodného období je %d měsíců)."),
                              {RozpisLineCount, months}, &period);
        return;
    }
    // 3. Whole rows.
    const int filled = GetFilledRowCount();
    // Within a step each bad row gets its own warning; the flag stops the check after the whole
    // table has been gone through.
    bool passed = true;
    for (int row = 0; row < filled; ++row) {
        const TBlankTableLine& line = *Rozpis().Lines().at(row);
        bool whole = true;
        for (TBlankItem* control : line.Controls.Items())
            if (auto* edit = dynamic_cast<TBlankCustomEdit*>(control); edit && edit->IsEmpty())
                whole = false;
        if (whole)
            continue;
        passed = false;
        // A blank row met here lies above a filled one, because the loop ends at the last
        // non-empty row; hence the different message for it.
        reports.AddWarning(LineIsEmpty(line) ? QStringLiteral("Prázdné řádky mohou být jen na konci tabulky.")
                                             : QStringLiteral("Na řádku musí být vyplněny všechny položky."),
                           &GetRowEdit(row, Mesic));
    }
    if (!passed)
        return;
    // 4. A row per month, unless the period is a calendar year.
    const bool calendarYear = from == QDate(from.year(), 1, 1) && to == QDate(to.year(), 12, 31);
    // From 1 January to 31 December fewer rows than months are accepted, while February to
    // December needs exactly 11. The months of the rows are still checked below in both cases.
    if (!calendarYear && filled != months) {
        reports.AddWarningFmt(QStringLiteral("Počet vyplněných řádků tabulky (%d) neodpovídá počtu kalendářních "
                                             "měsíců (%d) v rozhodném období."),
                              {filled, months}, &Named<TBlankSection>(QStringLiteral("secRozhodneObdobi")));
        return;
    }
    // 5. Each row's month inside the period.
    std::vector<QDate> rowMonths(static_cast<std::size_t>(filled));
    for (int row = 0; row < filled; ++row) {
        TBlankNumberEdit& month = GetRowEdit(row, Mesic);
        TBlankNumberEdit& year = GetRowEdit(row, Rok);
        // A row whose month or year is invalid gets no warning from this step, but it ends the
        // check after the loop, since no date can be made from it for the later steps.
        if (!month.IsFilledAndValid() || !year.IsFilledAndValid()) {
            passed = false;
            continue;
        }
        const QDate first(static_cast<int>(year.GetAsInteger()), static_cast<int>(month.GetAsInteger()), 1);
        rowMonths[static_cast<std::size_t>(row)] = first;
        // Whole months are compared, so a period starting on 15 March accepts a row for March.
        if (MonthIndex(first) < MonthIndex(from) || MonthIndex(first) > MonthIndex(to)) {
            passed = false;
            reports.AddWarningFmt(
                QStringLiteral("Kalendářní měsíc řádku (%d/%d) není v rozmezí od-do zadaného rozhodného období."),
                {first.month(), first.year()}, &month);
        }
    }
    if (!passed)
        return;
    // 6. No month twice; the later row is the one reported.
    for (int row = filled - 1; row >= 0; --row) {
        const QDate month = rowMonths[static_cast<std::size_t>(row)];
        // Looks just at the rows above this one. With months 1, 2, 1 the third row finds the first
        // and is reported, while the first has nothing above it.
        if (std::find(rowMonths.begin(), rowMonths.begin() + row, month) == rowMonths.begin() + row)
            continue;
        passed = false;
        reports.AddWarningFmt(QStringLiteral("Řádek pro kalendářní měsíc %d/%d je již dříve v tabulce vyplněn (v "
                                             "tabulce nemůže být více řádku pro stejný měsíc)."),
                              {month.month(), month.year()}, &GetRowEdit(row, Mesic));
    }
    if (!passed)
        return;
    // 7. No more excluded days than the month has.
    for (int row = 0; row < filled; ++row) {
        TBlankNumberEdit& days = GetRowEdit(row, Dny);
        if (!days.IsFilledAndValid()) {
            passed = false;
            continue;
        }
        const QDate month = rowMonths[static_cast<std::size_t>(row)];
        // The year matters for February: 29 days pass in 2016 but not in 2017.
        if (days.GetAsInteger() > month.daysInMonth()) {
            passed = false;
            reports.AddWarningFmt(
                QStringLiteral("Zadaný počet vyloučených dnů (%d) nemůže být větší než počet dnů "
                               "v měsíci %d/%d (%d)."),
                {static_cast<long long>(days.GetAsInteger()), month.month(), month.year(), month.daysInMonth()}, &days);
        }
    }
    if (!passed)
        return;
    // Reached when the steps above have passed, so the rows are whole, lie inside the period and
    // do not repeat a month.
    CheckTotals(reports);
}

void TNempriBlank2017::CheckTotals(TBlankReportList& reports)
{
    auto& income = Named<TBlankNumberEdit>(QStringLiteral("edtZapocPrijemCelkem"));
    auto& days = Named<TBlankNumberEdit>(QStringLiteral("edtVyloucDnyCelkem"));
    auto& probable = Named<TBlankNumberEdit>(QStringLiteral("edtPravVysePrijmu"));
    // 8. Either both totals or the probable income alone.
    const bool allowed =
        (income.IsFilled() && days.IsFilled() && !probable.IsFilled()) || (!income.IsFilled() && probable.IsFilled());
    if (!allowed) {
        reports.AddWarningFmt(QStringLiteral("Musí být vyplněny obě položky %s a %s nebo jen položka %s."),
                              {income.FriendlyName(), days.FriendlyName(), probable.FriendlyName()},
                              &Named<TBlankSection>(QStringLiteral("secRozhodneObdobiCelkem")));
        return;
    }
    // 9. The totals are the rows' sums.
    if (GetFilledRowCount() == 0)
        return;
    // Pairs each total with the column it sums up. An empty table has already returned, so totals
    // given without rows are not compared with 0.
    const std::pair<TBlankNumberEdit*, const QString*> totals[] = {{&income, &Prijem}, {&days, &Dny}};
    for (const auto& [total, column] : totals) {
        if (!total->IsFilledAndValid())
            continue;
        const std::optional<std::int64_t> sum = SumColumn(*column, false);
        // No sum means a row value is invalid, and then there is nothing to compare. Rows of 20000
        // and 21500 against a total of 41000 give a warning that names 41500.
        if (sum && *sum != total->GetAsInteger())
            reports.AddWarningFmt(
                QStringLiteral("Zadaná hodnota položky %s (%d) neodpovídá součtu řádků (%d)."),
                {total->FriendlyName(), static_cast<long long>(total->GetAsInteger()), static_cast<long long>(*sum)},
                total);
    }
}

// --- Attachments

void TNempriBlank2017::BuildAttachmentCell(TBlankDynamicTable& table, TBlankTableCell& cell, TBlankTableLine& line,
                                           const TPlace& place)
{
    const QRect bounds(place.Left + ControlMargin / 2, place.Top + (place.Height - ControlHeight) / 2,
                       place.Width - ControlMargin, ControlHeight);
    // As in the monthly table, the controls already in the line tell the column: none yet means
    // the file's label, otherwise the cell gets the comment field.
    if (line.Controls.Count() == 0) {
        auto* label = new TBlankLabel;
        label->setObjectName(QStringLiteral("lblAttachmentFile"));
        label->SetAutoSize(false);
        label->Font().SetHeight(13);
        label->SetBounds(bounds.left(), bounds.top(), bounds.width(), bounds.height());
        line.Controls.Add(label);
    } else {
        auto* edit = new TBlankTextEdit;
        edit->setObjectName(QStringLiteral("edtKomentar"));
        edit->SetFriendlyName(QStringLiteral("Komentář"));
        edit->SetLocationName(QStringLiteral("edtKomentar"));
        // The path comes from the store, because the comment is loaded from and saved to the
        // attachment's own element.
        edit->SetXPath(AttachmentStore().CommentPath());
        edit->SetMaxEnabledLength(255);
        edit->SetEnabledCharsGroups({TCharsGroup::cgAlpha, TCharsGroup::cgDiacritic, TCharsGroup::cgSpace,
                                     TCharsGroup::cgDigits, TCharsGroup::cgSeparators});
        edit->SetAutoOperations({});
        edit->SetSection(line.Section);
        edit->SetShape(&table);
        // Drawn over its cell, the field wears the colour the table gives
        // the comment cells.
        edit->Colors().SetNormal(table.PatternRow().Cells().GetItem(1).Background().Color());
        edit->SetBounds(bounds.left(), bounds.top(), bounds.width(), bounds.height());
        cell.SetFocusControl(edit);
        line.Controls.Add(edit);
    }
    // Keeps the line's menu within reach outside edit mode, where SetEditMode leaves opening and
    // exporting in it.
    if (line.MenuButton)
        line.MenuButton->SetEditModeOnly(false);
}

// The element list is replaced before the line count is set to its size, so every line's index has
// an element when the loop reads it.
void TNempriBlank2017::LoadAttachments(const TXmlNode& form)
{
    FAttachments = AttachmentStore().Elements(form);
    TBlankDynamicTable& table = AttachmentTable();
    table.SetLineCount(static_cast<int>(FAttachments.size()));
    for (TBlankTableLine* line : table.Lines()) {
        const TXmlNode element = FAttachments.at(line->Index);
        LoadLine(*line, element);
        // LoadLine serves the controls with the data contract; the label's caption is taken from
        // the store instead.
        for (TBlankItem* control : line->Controls.Items())
            if (auto* label = dynamic_cast<TBlankLabel*>(control))
                label->SetCaption(AttachmentStore().Caption(element));
    }
    AdjustAttachmentsHeight(table);
}

// Runs while the layout is read too: what it places is found beside the
// table, and is not there yet for the table's first lines.
void TNempriBlank2017::AdjustAttachmentsHeight(TBlankDynamicTable& table)
{
    auto* page = qobject_cast<TBlankPage*>(table.parent());
    auto* button = page ? page->findChild<TBlankButton*>(QStringLiteral("btnNewAttachment")) : nullptr;
    auto* name = page ? page->findChild<TBlankLabel*>(QStringLiteral("lblAttachmentName")) : nullptr;
    auto* comment = page ? page->findChild<TBlankLabel*>(QStringLiteral("lblAttachmentComment")) : nullptr;
    if (!button || !name || !comment)
        return;
    // Without attachments the table and its two headings are hidden and the button moves up to the
    // table's place.
    const bool empty = table.GetLineCount() == 0;
    for (TBlankItem* item :
         {static_cast<TBlankItem*>(&table), static_cast<TBlankItem*>(name), static_cast<TBlankItem*>(comment)})
        item->SetVisible(!empty);
    // A table at 100 that is 60 high puts the button at 176; with a button 20 high the page ends
    // at 208. An empty table gives 100 and 132.
    button->SetTop(empty ? table.Top() : table.Top() + table.Height() + AttachmentsButtonGap);
    page->SetHeight(button->Top() + button->Height() + AttachmentsPageEnd);
}

// A line is current when its menu button or one of its controls is selected. Nothing selected, or
// a selection outside the table, gives -1, which callers must test before using it as an index.
int TNempriBlank2017::CurrentAttachmentLine()
{
    const TBlankItem* selected = Box().Selected();
    if (!selected)
        return -1;
    for (const TBlankTableLine* line : AttachmentTable().Lines()) {
        if (line->MenuButton == selected || line->Controls.Items().contains(selected))
            return line->Index;
    }
    return -1;
}

// Takes a callable that edits the form's node. The form is then loaded from that node, so the
// table, FAttachments and the page height all follow from the XML and need no separate update.
template <class Change>
void TNempriBlank2017::ChangeAttachments(Change change)
{
    Box().DataChanged(nullptr, true);
    // A handle of its own for the node, because the loading at the end runs BeforeLoadData, which
    // assigns FForm again.
    const TXmlNode form = FForm;
    change(form);
    // Without a location or document there is nobody to tell of the change, but the form is loaded
    // again all the same.
    if (TDocument* document = CurrentLocation() ? CurrentLocation()->GetDocument() : nullptr)
        document->Changed(0);
    Box().LoadData(form, false);
}

// The count is tested before the file dialog opens, so nobody picks a file that could not be
// added. A cancelled dialog returns an empty name and changes nothing.
void TNempriBlank2017::AddAttachment(int index)
{
    const TNempriAttachmentStore& store = AttachmentStore();
    if (AttachmentCountReached(FAttachments.size(), store.MaxCount()))
        return;
    const QString fileName = AskChosenAttachmentFile(AttachmentFilters(store.Extensions()));
    if (!fileName.isEmpty())
        AddAttachmentFile(index, fileName);
}

void TNempriBlank2017::AddAttachmentFile(int index, const QString& fileName)
{
    const TNempriAttachmentStore& store = AttachmentStore();
    // Tested here as well, so the limit holds however this method is reached.
    if (FAttachments.size() >= store.MaxCount())
        return;
    // No bytes means the file is not taken, and the XML stays as it was.
    const std::optional<QByteArray> bytes = ReadChosenAttachment(fileName, store.Extensions(), store.MaxSize());
    if (!bytes)
        return;
    // The type is found from the file's name without its folder.
    const TAttachment attachment{store.StoredName(fileName), store.MimeTypeOf(QFileInfo(fileName).fileName()),
                                 TPureData::FromBuffer(bytes->constData(), static_cast<int>(bytes->size()))};
    ChangeAttachments([&](const TXmlNode& form) { store.Insert(form, index, attachment); });
    // Comes after the change, since the line with this index holds the new attachment once the
    // form has been loaded again.
    SelectLineText(Box(), AttachmentTable(), index);
}

void TNempriBlank2017::InsertAttachment()
{
    if (!FEditMode)
        return;
    const int line = CurrentAttachmentLine();
    AddAttachment(line < 0 ? static_cast<int>(FAttachments.size()) : line);
}

void TNempriBlank2017::DeleteAttachment()
{
    // Read before the change, because loading the form again refills the table in which the
    // selection is looked up.
    const int line = CurrentAttachmentLine();
    if (!FEditMode || line < 0)
        return;
    ChangeAttachments([this, line](const TXmlNode& form) { AttachmentStore().Remove(form, line); });
    SelectAfterRemoval(Box(), AttachmentTable(), line, &Named<TBlankButton>(QStringLiteral("btnNewAttachment")));
}

// Shared by opening and exporting. The name is set even on failure, as the message needs it, and
// the store gets the line's number counted from one. False means the user has already been told,
// so callers just stop.
bool TNempriBlank2017::DecodedAttachment(int line, QByteArray& bytes, QString& name)
{
    const TXmlNode element = FAttachments.at(line);
    name = AttachmentStore().FileName(element, line + 1);
    QString reason;
    if (AttachmentStore().Decode(element, bytes, reason))
        return true;
    ShowAttachmentReadFailure(name, reason);
    return false;
}

void TNempriBlank2017::OpenAttachment()
{
    const int line = CurrentAttachmentLine();
    if (line < 0)
        return;
    // Asked before decoding, so a refused file is not unpacked. Exporting does not ask, so a file
    // refused here can still be saved to disk.
    if (const QString refusal = AttachmentStore().OpenRefusal(FAttachments.at(line), line + 1); !refusal.isEmpty()) {
        MessageDialog().Execute(refusal, TMessageDialogKind::Warning, mbOK);
        return;
    }
    QByteArray bytes;
    QString name;
    if (DecodedAttachment(line, bytes, name))
        OpenAttachmentBytes(name, bytes);
}

// Reads the attachment without changing the form, so unlike inserting and deleting it does not ask
// for edit mode.
void TNempriBlank2017::ExportAttachment()
{
    const int line = CurrentAttachmentLine();
    if (line < 0)
        return;
    QByteArray bytes;
    QString name;
    if (DecodedAttachment(line, bytes, name))
        ExportAttachmentBytes(name, bytes);
}

void TNempriBlank2017::SetEditMode(bool editMode)
{
    TBlank::SetEditMode(editMode);
    // Set before the return below, as inserting and deleting test it themselves and do not depend
    // on the menu.
    FEditMode = editMode;
    // Outside edit mode the line menu offers only what reads: open and export.
    auto* found = Found<TBlankPopupMenu>(QStringLiteral("pmAttachment"));
    if (!found)
        return;
    TBlankPopupMenu& menu = *found;
    QList<TBlankMenuItem*> items = menu.Items();
    // Items withheld earlier are no longer in the menu, so both places are gathered; otherwise
    // they could not come back on entering edit mode.
    for (TBlankMenuItem* item : FWithheldItems->findChildren<TBlankMenuItem*>(Qt::FindDirectChildrenOnly))
        items.append(item);
    // The wanted order of the menu. Items that return are handed over in this order, so deleting,
    // the separator and inserting follow the two that stay.
    static const QStringList order{QStringLiteral("miOpenAttachment"), QStringLiteral("miExportAttachment"),
                                   QStringLiteral("miDeleteAttachment"), QStringLiteral("miSeparator"),
                                   QStringLiteral("miInsertAttachment")};
    // A name missing from the list has index -1 and sorts to the front.
    std::sort(items.begin(), items.end(), [](const TBlankMenuItem* a, const TBlankMenuItem* b) {
        return order.indexOf(a->objectName()) < order.indexOf(b->objectName());
    });
    for (TBlankMenuItem* item : items) {
        const bool reads = item->objectName() == u"miOpenAttachment" || item->objectName() == u"miExportAttachment";
        // The parent decides whether an item is offered. Leaving edit mode moves the others under
        // FWithheldItems, which keeps them alive for the next change of mode instead of deleting
        // them.
        item->setParent(reads || editMode ? static_cast<QObject*>(&menu) : FWithheldItems.get());
    }
}
