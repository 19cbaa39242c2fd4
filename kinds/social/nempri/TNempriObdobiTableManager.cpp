/*
 * Makes a dynamic table an editable list of date ranges and moves the ranges between its lines and
 * the form's XML. The constructor ties the keys, the line menu and the append button to the same
 * line commands, and hooks BuildCell in to give a line its fields cell by cell. Loading and saving
 * go through the shared line helper, one "obdobi" element to a line, while the check reads the
 * fields by their position.
 */
#include "kinds/social/nempri/TNempriObdobiTableManager.h"

#include "filing/document/TBlankReportList.h"
#include "formengine/TBlankBox.h"
#include "formengine/TBlankButton.h"
#include "formengine/TBlankPopupMenu.h"
#include "formengine/edits/TBlankDateTimeEdit.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "formengine/tables/TBlankTableCell.h"
#include "foundation/xml/MsXml.h"

#include <cmath>

namespace {

constexpr int FieldHeight = 13;
constexpr int FieldMargin = 6;

} // namespace

TNempriObdobiTableManager::TNempriObdobiTableManager(TBlankDynamicTable& table, TBlankBox& box,
                                                     TBlankButton& appendButton)
    : FLines(table, box, appendButton)
{
    // The handlers set here hold a plain pointer to this manager, so it must not be destroyed
    // while the table or the button can still raise them.
    table.OnBuildCell = [this](TBlankDynamicTable*, TBlankTableRow*, TBlankTableCell* cell, TBlankTableLine* line,
                               const TPlace& place) { BuildCell(*cell, *line, place); };
    table.OnInsertKey = [this](QObject*) { FLines.InsertAtSelection(); };
    table.OnDeleteKey = [this](QObject*) { FLines.DeleteAtSelection(); };
    appendButton.OnClick = [this](QObject*) { FLines.Append(); };
    auto* menu = new TBlankPopupMenu(&table);
    const auto add = [menu](const QString& name, const QString& caption, const QString& shortCut, TNotifyEvent click) {
        auto* item = new TBlankMenuItem(menu);
        item->setObjectName(name);
        item->Caption = caption;
        item->ShortCut = shortCut;
        item->OnClick = std::move(click);
    };
    add(QStringLiteral("miInsertLine"), QStringLiteral("Vložit prázdný řádek"), QStringLiteral("Ins"),
        [this](QObject*) { FLines.InsertAtSelection(); });
    add(QStringLiteral("miDeleteLine"), QStringLiteral("Odstranit řádek"), QStringLiteral("Del"),
        [this](QObject*) { FLines.DeleteAtSelection(); });
    table.SetLineBtnMenu(menu);
}

void TNempriObdobiTableManager::BuildCell(TBlankTableCell& cell, TBlankTableLine& line, const TPlace& place)
{
    static const std::pair<const char*, const char*> Columns[] = {{"od", "Od"}, {"do", "Do"}};
    // The controls already on the line tell which column is being built: none means "od", one
    // means "do", and a third cell throws. This relies on cells being built from left to right and
    // on each call adding its edit at the end.
    const auto column = line.Controls.Count();
    if (column >= 2)
        throw EPureError(QStringLiteral("A table of date ranges has two columns."));
    if (column == 0)
        FLines.NameLine(line);
    TBlankDynamicTable& table = FLines.Table();
    const auto& [path, friendly] = Columns[column];
    auto* edit = new TBlankDateTimeEdit;
    const QString name = QStringLiteral("edt") + QString::fromUtf8(friendly);
    edit->setObjectName(name);
    edit->SetLocationName(name);
    edit->SetXPath(QLatin1String(path));
    edit->SetFriendlyName(QString::fromUtf8(friendly));
    edit->SetFillingMode(TFillingMode::fmMandatory);
    edit->SetSavingEmpty(true);
    edit->SetAlignment(TAlignment::taCenter);
    edit->SetAutoOperations({});
    edit->SetSection(line.Section);
    // Both columns take the colour of the pattern row's first cell.
    edit->Colors().SetNormal(table.PatternRow().Cells().GetItem(0).Background().Color());
    edit->SetShape(&table);
    // The field is centred in its cell with half the margin on either side: a cell at left 100,
    // top 50, 80 wide and 19 high gives a field at 103, 53, 74 wide and 13 high.
    edit->SetBounds(place.Left + FieldMargin / 2, place.Top + (place.Height - FieldHeight) / 2,
                    place.Width - FieldMargin, FieldHeight);
    cell.SetFocusControl(edit);
    line.Controls.Add(edit);
}

void TNempriObdobiTableManager::LoadData(const TXmlNode& form, const QString& path)
{
    // A form without the element still goes through Load, with an empty list.
    const TXmlNode list = XmlSelectNode(form, path, TXmlSelectMode::Find);
    FLines.Load(list ? list.SelectNodes(QStringLiteral("obdobi")) : QList<TXmlNode>());
}

void TNempriObdobiTableManager::SaveData(const TXmlNode& form, const QString& path)
{
    // Removed before the test for lines, so that deleting the last line also drops the ranges
    // saved earlier, and so that new rows are not appended to old ones.
    RemoveNode(form, path);
    const QList<TBlankTableLine*>& lines = FLines.Table().Lines();
    if (lines.isEmpty())
        return;
    TXmlNode list = XmlSelectNode(form, path, TXmlSelectMode::Create);
    TXmlDocument owner = XmlOwnerDocument(form);
    for (const TBlankTableLine* line : lines)
        TTableLines::SaveLine(*line, list.AppendChild(owner.CreateElement(QStringLiteral("obdobi"))));
}

void TNempriObdobiTableManager::VerifyData(TBlankReportList& reports)
{
    for (const TBlankTableLine* line : FLines.Table().Lines()) {
        // A missing field comes back from value() as null, stays null through the cast and makes
        // the line skipped below.
        const QList<TBlankCustomEdit*> fields = TableLineFields(*line);
        auto* from = dynamic_cast<TBlankDateTimeEdit*>(fields.value(0));
        auto* to = dynamic_cast<TBlankDateTimeEdit*>(fields.value(1));
        if (!from || !to || !from->IsFilledAndValid() || !to->IsFilledAndValid())
            continue;
        // Rounding down drops the time of day, so only whole days are compared: from 45000.75 to
        // 45000.25 is one day and gives no warning, while a "do" of 44999.9 does.
        if (std::floor(to->GetAsDateTime()) < std::floor(from->GetAsDateTime()))
            reports.AddWarning(QStringLiteral("Datum Od musí být dřívější než datum Do."), line->Section);
    }
}
