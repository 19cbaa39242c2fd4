/*
 * Keeps a table of paid advances in step with the VetaZ elements of the return, next to the totals
 * and the reasons. Before a load, the table is sized to the stored elements, its lines are filled,
 * and the total is bound to the field that suits the kind of return. In a save, the old elements
 * have to be removed before new ones are written from the lines, or they would double. Inserting
 * and deleting shift values between lines, then call the inherited Compute, which saves and
 * reloads the page, and finally move the selection.
 */
#include "kinds/tax/silda/TSildaSummaryBlank2021.h"

#include "formengine/TBlankButton.h"
#include "formengine/TBlankMemo.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/edits/TBlankDateTimeEdit.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "formengine/tables/TableLinePages.h"
#include "foundation/xml/MsXml.h"
#include "kinds/tax/silda/TSildaDocument2021.h"
#include "ui/dialogs/TMessageDialog.h"

namespace {

constexpr int ControlHeight = 13;
constexpr int ControlMargin = 8;

const QString Advance = QStringLiteral("VetaZ");
const QString RegularTotal = QStringLiteral("edtVysldanPoRadne");
const QString SupplementaryTotal = QStringLiteral("edtVysldanPoDodatecne");
const QString Reasons = QStringLiteral("mmDuvodyDodatecnehoPriznani");
const QString ReasonsSection = QStringLiteral("D");

// Collects the direct children named VetaZ in document order; a null node gives an empty list. The
// list is complete before the caller acts, so removing the nodes afterwards cannot disturb the
// walk over the siblings.
QList<TXmlNode> Advances(const TXmlNode& form)
{
    QList<TXmlNode> advances;
    for (TXmlNode child = form ? form.FirstChild() : TXmlNode(); child; child = child.NextSibling())
        if (child.NodeType() == TXmlNodeType::Element && child.NodeName() == Advance)
            advances.append(child);
    return advances;
}

// The edits come in the order they were added to the line, date first and amount second. CopyLine
// relies on that order.
QList<TBlankCustomEdit*> Edits(const TBlankTableLine& line)
{
    QList<TBlankCustomEdit*> edits;
    for (TBlankItem* item : line.Controls.Items())
        if (auto* edit = dynamic_cast<TBlankCustomEdit*>(item))
            edits.append(edit);
    return edits;
}

} // namespace

TSildaDocument2021* TSildaSummaryBlank2021::GetReturn() const
{
    return CurrentLocation() ? dynamic_cast<TSildaDocument2021*>(CurrentLocation()->GetDocument()) : nullptr;
}

TBlankDynamicTable& TSildaSummaryBlank2021::Advances()
{
    return Control<TBlankDynamicTable>(QStringLiteral("tblZalohy"));
}

void TSildaSummaryBlank2021::AddHandlers(TBlankHandlers& handlers)
{
    // The base class registers the load, save and verify handlers, and these reach the overrides
    // of this class through virtual calls. Only the events that are new here are added below.
    TSildaSummaryBlank2022::AddHandlers(handlers);
    handlers.Add("tblZalohyBuildCell", TBuildCellEvent([this](TBlankDynamicTable*, TBlankTableRow*,
                                                              TBlankTableCell* cell, TBlankTableLine* line,
                                                              const TPlace& place) {
                     tblZalohyBuildCell(*cell, *line, place);
                 }));
    handlers.Add("PageAfterPlaceData",
                 TAfterStoreDataEvent([this](QObject*, const TXmlNode&, const TXmlNode&) { PageAfterPlaceData(); }));
    // The current line count as index means "after the last line", so this button appends.
    handlers.Add("btnZalohyNewLineClick",
                 TNotifyEvent([this](QObject*) { InsertAdvanceLine(Advances().GetLineCount()); }));
    handlers.Add("miZalohyInsertLineClick", TNotifyEvent([this](QObject*) {
                     if (const int index = SelectedAdvanceLine(); index >= 0)
                         InsertAdvanceLine(index);
                 }));
    handlers.Add("miZalohyDeleteLineClick", TNotifyEvent([this](QObject*) {
                     if (const int index = SelectedAdvanceLine(); index >= 0)
                         DeleteAdvanceLine(index);
                 }));
}

void TSildaSummaryBlank2021::tblZalohyBuildCell(TBlankTableCell& cell, TBlankTableLine& line, const TPlace& place)
{
    // The number of edits already in the line tells which column is being built: none means the
    // date, one means the amount. The cells of a line therefore have to be built in that order,
    // and the edit has to be added to the line at the end.
    const bool date = TableLineEditCount(line) == 0;
    TBlankCustomEdit* edit = nullptr;
    if (date) {
        auto* day = new TBlankDateTimeEdit;
        day->SetDataFormats(QStringLiteral("d.m.yyyy"));
        day->setObjectName(QStringLiteral("DZal"));
        day->SetXPath(QStringLiteral("@d_zal"));
        day->SetFriendlyName(QStringLiteral("Datum zaplacení zálohy"));
        edit = day;
    } else {
        auto* amount = new TBlankNumberEdit;
        amount->SetRealEnabled(true);
        amount->SetRoundMethod(drHalfPos);
        amount->SetRoundDigit(2);
        amount->SetDataFormat(QStringLiteral("0.00"));
        amount->setObjectName(QStringLiteral("KcCastka"));
        amount->SetXPath(QStringLiteral("@kc_castka"));
        amount->SetFriendlyName(QStringLiteral("Výše zaplacené zálohy"));
        edit = amount;
    }
    edit->SetAlignment(TAlignment::taRightJustify);
    edit->SetLocationName(edit->objectName());
    edit->SetFillingMode(TFillingMode::fmMandatory);
    // The set of automatic operations is empty; the page itself calls LoadData and SaveData with
    // the VetaZ of the line, to which the XPaths above are relative.
    edit->SetAutoOperations({});
    // Posted, not called directly: Compute reloads the page and sets the line count of the very
    // table this edit belongs to, while the edit would still be in its handler.
    edit->OnCompute = [this](QObject* sender) { PostToBlank(ComputeCode, sender); };
    edit->SetSection(line.Section);
    edit->SetShape(&Advances());
    // Half the margin goes to each side: a cell at 20 with width 100 gets an edit at 24 with width
    // 92.
    edit->SetBounds(place.Left + ControlMargin / 2, CentredTop(place, ControlHeight), place.Width - ControlMargin,
                    ControlHeight);
    cell.SetFocusControl(edit);
    line.Controls.Add(edit);
}

void TSildaSummaryBlank2021::PageBeforeLoadData()
{
    TSildaDocument2021* document = GetReturn();
    if (!document)
        return;
    // The leading :: picks the function above; without it the name would resolve to the member
    // that returns the table.
    const QList<TXmlNode> advances = ::Advances(CurrentLocation()->GetNode());
    TBlankDynamicTable& table = Advances();
    table.SetLineCount(static_cast<int>(advances.size()));
    for (TBlankTableLine* line : table.Lines())
        for (TBlankCustomEdit* edit : Edits(*line))
            edit->LoadData(advances.at(line->Index), true);
    // The binding must be settled before the page's own fields load, because it decides which of
    // them reads the total.
    BindTotal(document->IsSupplementary());
    Control<TBlankMemo>(Reasons).SetText(document->ReadTextAttachment(ReasonsSection));
}

// Both fields stand for the same attribute, so exactly one is bound to it at a time. The other is
// unbound, made read-only and cleared, which keeps it from holding a total left from the other
// kind of return.
void TSildaSummaryBlank2021::BindTotal(bool supplementary)
{
    auto& shown = Control<TBlankNumberEdit>(supplementary ? SupplementaryTotal : RegularTotal);
    auto& empty = Control<TBlankNumberEdit>(supplementary ? RegularTotal : SupplementaryTotal);
    shown.SetReadOnly(false);
    shown.SetXPath(QStringLiteral("VetaD/@vysldan_po"));
    shown.SetLockedXPath(QStringLiteral("VetaD/@meta_locked_vysldan_po"));
    shown.SetFillingMode(TFillingMode::fmMandatory);
    empty.SetReadOnly(true);
    empty.SetXPath(QString());
    empty.SetLockedXPath(QString());
    empty.SetFillingMode(TFillingMode::fmEmpty);
    empty.ClearData();
}

// Has to run before PageAfterSaveData within a save, since that method appends one element per
// line. With three stored advances, leaving them in place would make six.
void TSildaSummaryBlank2021::PageAfterPlaceData()
{
    const QList<TXmlNode> advances = ::Advances(CurrentLocation() ? CurrentLocation()->GetNode() : TXmlNode());
    for (TXmlNode advance : advances)
        advance.ParentNode().RemoveChild(advance);
}

void TSildaSummaryBlank2021::PageAfterSaveData()
{
    TSildaDocument2021* document = GetReturn();
    if (!document)
        return;
    TXmlNode form = CurrentLocation()->GetNode();
    for (const TBlankTableLine* line : Advances().Lines()) {
        // A line with empty edits gets its element too, so a newly inserted line survives the
        // reload, which counts the elements.
        const TXmlNode advance = XmlCreateElement(form, Advance, true);
        for (TBlankCustomEdit* edit : Edits(*line))
            edit->SaveData(advance, true);
    }
    document->WriteTextAttachment(ReasonsSection, Control<TBlankMemo>(Reasons).Text(), true);
}

// A page without a document of this class is treated as a regular return. Both branches set a mode
// for all six items, so switching the kind of return leaves no old mode behind.
void TSildaSummaryBlank2021::PageBeforeVerifyData()
{
    const TSildaDocument2021* document = GetReturn();
    const bool supplementary = document && document->IsSupplementary();
    const QList<IBlankFillable*> settlement{&Control<TBlankNumberEdit>(QStringLiteral("edtKcZalcelk")),
                                            &Control<TBlankNumberEdit>(QStringLiteral("edtKcZbydopl")),
                                            &Control<TBlankNumberEdit>(QStringLiteral("edtKcPreplac"))};
    const QList<IBlankFillable*> difference{&Control<TBlankNumberEdit>(QStringLiteral("edtKcPoznpopo")),
                                            &Control<TBlankNumberEdit>(QStringLiteral("edtKcRozdil"))};
    IBlankFillable* reasons = &Control<TBlankMemo>(Reasons);
    if (supplementary) {
        for (IBlankFillable* item : settlement)
            item->SetFilling(TFillingMode::fmEmpty, QStringLiteral("V dodatečném přiznání se položka %s nevyplňuje."));
        for (IBlankFillable* item : difference)
            item->SetFilling(TFillingMode::fmMandatory, QString());
        // The descendant for older years answers false here, which makes the reasons optional; in
        // a regular return they must stay empty in either case.
        reasons->SetFilling(ReasonsMandatory() ? TFillingMode::fmMandatory : TFillingMode::fmOptionally, QString());
        return;
    }
    for (IBlankFillable* item : settlement)
        item->SetFilling(TFillingMode::fmOptionally, QString());
    for (IBlankFillable* item : difference + QList<IBlankFillable*>{reasons})
        item->SetFilling(TFillingMode::fmEmpty, QStringLiteral("V řádném přiznání se položka %s nevyplňuje."));
}

int TSildaSummaryBlank2021::SelectedAdvanceLine() const
{
    // The casts are needed because Box() and Advances() are not const; nothing is changed through
    // them.
    const TBlankItem* selected = const_cast<TSildaSummaryBlank2021*>(this)->Box().Selected();
    if (!selected)
        return -1;
    // A line counts as selected through its menu button or through one of its own controls. The
    // result -1 makes both menu handlers do nothing.
    for (const TBlankTableLine* line : const_cast<TSildaSummaryBlank2021*>(this)->Advances().Lines())
        if (line->MenuButton == selected || line->Controls.Items().contains(selected))
            return line->Index;
    return -1;
}

void TSildaSummaryBlank2021::CopyLine(const TBlankTableLine& from, const TBlankTableLine& to)
{
    const QList<TBlankCustomEdit*> source = Edits(from);
    const QList<TBlankCustomEdit*> target = Edits(to);
    // Values are paired by position, so date goes to date and amount to amount; the shorter list
    // sets the limit.
    for (qsizetype i = 0; i < source.size() && i < target.size(); ++i)
        target[i]->SetValue(source[i]->GetValue());
}

// The index must lie between 0 and the line count, the latter meaning an append.
void TSildaSummaryBlank2021::InsertAdvanceLine(int index)
{
    TBlankDynamicTable& table = Advances();
    if (table.GetLineCount() >= table.GetBodyRowCount()) {
        MessageDialog().Execute(QStringLiteral("Více řádků už nelze přidat."), TMessageDialogKind::Information, mbOK);
        Compute();
        return;
    }
    table.SetLineCount(table.GetLineCount() + 1);
    const QList<TBlankTableLine*>& lines = table.Lines();
    for (int i = table.GetLineCount() - 1; i > index; --i)
        CopyLine(*lines.at(i - 1), *lines.at(i));
    for (TBlankCustomEdit* edit : Edits(*lines.at(index)))
        edit->ClearData();
    Compute();
    // The line is looked up again, because Compute has reloaded the table in the meantime.
    Box().SelectControl(Edits(*table.Lines().at(index)).value(0));
}

void TSildaSummaryBlank2021::DeleteAdvanceLine(int index)
{
    TBlankDynamicTable& table = Advances();
    const int count = table.GetLineCount();
    if (index < 0 || index >= count)
        return;
    const QList<TBlankTableLine*>& lines = table.Lines();
    for (int i = index; i + 1 < count; ++i)
        CopyLine(*lines.at(i + 1), *lines.at(i));
    table.SetLineCount(count - 1);
    Compute();
    if (table.GetLineCount() == 0)
        Box().SelectControl(&Control<TBlankButton>(QStringLiteral("btnZalohyNewLine")));
    else
        Box().SelectControl(table.Lines().at(std::min(index, table.GetLineCount() - 1))->MenuButton);
}
