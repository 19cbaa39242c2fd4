/*
 * Keeps the pension periods of one form as lines of a dynamic table with two date fields each. The
 * table asks for its cells one by one and gets a date edit bound to an attribute of the period's
 * element. Loading shares the elements between the table and a list of those it has no room for;
 * saving appends the lines first and that list after them. The list is renewed by each load, so a
 * save belongs to the form loaded last.
 */
#include "kinds/social/onz/TOnzPensionPeriods.h"

#include "formengine/TBlankBox.h"
#include "formengine/TBlankButton.h"
#include "formengine/TBlankPopupMenu.h"
#include "formengine/edits/TBlankDateTimeEdit.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "formengine/tables/TBlankTableCell.h"
#include "foundation/object/Exception.h"
#include "foundation/xml/MsXml.h"

namespace {

const QString Element = QStringLiteral("pensionperiod");
constexpr int FieldHeight = 13;
// The date fills its cell but for this, centred.
constexpr int CellMargin = 8;

struct TColumn
{
    const char* Name;
    const char* Path;
    const char* FriendlyName;
    TFillingMode Filling;
};

// The order is the order of the cells in a line: BuildCell takes the entry by the number of
// controls the line already has.
const TColumn Columns[] = {
    {"edtPeriodFro", "@fro", "Pojištění od", TFillingMode::fmMandatory},
    {"edtPeriodTo", "@to", "Pojištění do", TFillingMode::fmOptionally},
};

} // namespace

TOnzPensionPeriods::TOnzPensionPeriods(TBlankDynamicTable& table, TBlankBox& box, TBlankButton& newLine,
                                       QString container)
    : FLines(table, box, newLine), FContainer(std::move(container))
{
    // The handlers capture this object, so it must stay at its address while the table and the
    // button can still call them.
    table.OnBuildCell = [this](TBlankDynamicTable*, TBlankTableRow*, TBlankTableCell* cell, TBlankTableLine* line,
                               const TPlace& place) { BuildCell(*cell, *line, place); };
    table.OnInsertKey = [this](QObject*) { FLines.InsertAtSelection(); };
    table.OnDeleteKey = [this](QObject*) { FLines.DeleteAtSelection(); };
    newLine.OnClick = [this](QObject*) { FLines.Append(); };
    // The menu is a child of the table and its items are children of the menu, so Qt deletes them
    // along with the table.
    auto* menu = new TBlankPopupMenu(&table);
    menu->setObjectName(QStringLiteral("pmPensionPeriods"));
    const auto add = [menu](const QString& name, const QString& caption, TNotifyEvent click) {
        auto* item = new TBlankMenuItem(menu);
        item->setObjectName(name);
        item->Caption = caption;
        item->OnClick = std::move(click);
    };
    add(QStringLiteral("miPensionPeriodsInsertLine"), QStringLiteral("Vložit prazdný řádek"),
        [this](QObject*) { FLines.InsertAtSelection(); });
    add(QStringLiteral("miPensionPeriodsDeleteLine"), QStringLiteral("Odstranit řádek"),
        [this](QObject*) { FLines.DeleteAtSelection(); });
    table.SetLineBtnMenu(menu);
}

void TOnzPensionPeriods::BuildCell(TBlankTableCell& cell, TBlankTableLine& line, const TPlace& place)
{
    // The control added at the end moves the next call one column on: the first cell finds 0
    // controls and becomes the start, the second finds 1 and becomes the end.
    const int column = line.Controls.Count();
    if (column >= static_cast<int>(std::size(Columns)))
        throw EPureError(QStringLiteral("The table of pension periods has two columns."));
    if (column == 0)
        FLines.NameLine(line);
    TBlankDynamicTable& table = FLines.Table();
    const TColumn& spec = Columns[column];
    auto* edit = new TBlankDateTimeEdit;
    edit->setObjectName(QLatin1String(spec.Name));
    edit->SetLocationName(QLatin1String(spec.Name));
    edit->SetXPath(QLatin1String(spec.Path));
    edit->SetFriendlyName(QString::fromUtf8(spec.FriendlyName));
    edit->SetFillingMode(spec.Filling);
    edit->SetAlignment(TAlignment::taRightJustify);
    edit->SetAutoOperations({});
    edit->SetSection(line.Section);
    edit->Colors().SetNormal(table.PatternRow().Cells().GetItem(column).Background().Color());
    edit->SetShape(&table);
    // The margin is split, 4 on the left and 4 on the right. In height a cell of 17 leaves (17 -
    // 13) / 2 = 2 above the field.
    edit->SetBounds(place.Left + CellMargin / 2, place.Top + (place.Height - FieldHeight) / 2,
                    place.Width - CellMargin, FieldHeight);
    cell.SetFocusControl(edit);
    line.Controls.Add(edit);
}

void TOnzPensionPeriods::Load(const TXmlNode& form)
{
    // Find makes no container while loading; without one both the table and the held list become
    // empty.
    const TXmlNode container = XmlSelectNode(form, FContainer, TXmlSelectMode::Find);
    const QList<TXmlNode> periods = container ? container.SelectNodes(Element) : QList<TXmlNode>();
    const int room = FLines.Table().GetBodyRowCount();
    // Each store rebuilds the form: the elements are held here to be put
    // back, not merely left where they are.
    FBeyondTable = periods.mid(room);
    // With 5 body rows and 7 periods the table gets the first 5 and the list holds the last 2;
    // with 3 periods the list is empty.
    FLines.Load(periods.mid(0, room));
}

void TOnzPensionPeriods::Save(const TXmlNode& form)
{
    const QList<TBlankTableLine*>& lines = FLines.Table().Lines();
    // Leaving here keeps an empty container out of a form without periods.
    if (lines.isEmpty() && FBeyondTable.isEmpty())
        return;
    TXmlNode container = XmlSelectNode(form, FContainer, TXmlSelectMode::Create);
    TXmlDocument owner = XmlOwnerDocument(form);
    // Lines are only appended and nothing is removed, so the form must come without its old
    // periods; a second save into the same element would write the lines twice.
    for (const TBlankTableLine* line : lines)
        TTableLines::SaveLine(*line, container.AppendChild(owner.CreateElement(Element)));
    for (const TXmlNode& period : FBeyondTable)
        container.AppendChild(period);
}
