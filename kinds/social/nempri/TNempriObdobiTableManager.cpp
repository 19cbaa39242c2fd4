#include "kinds/social/nempri/TNempriObdobiTableManager.h"

#include "filing/document/TBlankReportList.h"
#include "formengine/TBlankBox.h"
#include "formengine/TBlankButton.h"
#include "formengine/TBlankPopupMenu.h"
#include "formengine/edits/TBlankDateTimeEdit.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "formengine/tables/TBlankTableCell.h"
#include "foundation/xml/MsXml.h"
#include "ui/dialogs/TMessageDialog.h"

#include <cmath>

namespace {

constexpr int FieldHeight = 13;
constexpr int FieldMargin = 6;
const char* const TagProperty = "Tag";

void CopyValues(const TBlankTableLine& from, const TBlankTableLine& to)
{
    const QList<TBlankCustomEdit*> source = NempriLineFields(from);
    const QList<TBlankCustomEdit*> target = NempriLineFields(to);
    for (qsizetype i = 0; i < source.size() && i < target.size(); ++i)
        target.at(i)->SetText(source.at(i)->Text());
}

void ClearValues(const TBlankTableLine& line)
{
    for (TBlankCustomEdit* field : NempriLineFields(line))
        field->ClearData();
}

} // namespace

QList<TBlankCustomEdit*> NempriLineFields(const TBlankTableLine& line)
{
    QList<TBlankCustomEdit*> fields;
    for (TBlankItem* control : line.Controls.Items())
        if (auto* edit = dynamic_cast<TBlankCustomEdit*>(control))
            fields.append(edit);
    return fields;
}

TNempriTableLines::TNempriTableLines(TBlankDynamicTable& table, TBlankBox& box, TBlankButton& appendButton)
    : FTable(&table), FBox(&box), FAppendButton(&appendButton)
{
}

bool TNempriTableLines::Insert(int a)
{
    const int count = FTable->GetLineCount();
    if (count + 1 > FTable->GetBodyRowCount()) {
        MessageDialog().Execute(QStringLiteral("Více řádků už nelze přidat."), TMessageDialogKind::Information, mbOK);
        return false;
    }
    a = std::clamp(a, 0, count);
    FTable->SetLineCount(count + 1);
    const QList<TBlankTableLine*>& lines = FTable->Lines();
    for (int i = count; i > a; --i)
        CopyValues(*lines.at(i - 1), *lines.at(i));
    ClearValues(*lines.at(a));
    if (const QList<TBlankCustomEdit*> fields = NempriLineFields(*lines.at(a)); !fields.isEmpty())
        FBox->SelectControl(fields.first());
    FBox->DataChanged(nullptr, true);
    return true;
}

bool TNempriTableLines::Append()
{
    return Insert(FTable->GetLineCount());
}

void TNempriTableLines::Delete(int a)
{
    const int count = FTable->GetLineCount();
    if (a < 0 || a >= count)
        return;
    const QList<TBlankTableLine*> lines = FTable->Lines();
    for (int i = a; i + 1 < count; ++i)
        CopyValues(*lines.at(i + 1), *lines.at(i));
    ClearValues(*lines.at(count - 1));
    FTable->SetLineCount(count - 1);
    if (a < count - 1)
        FBox->SelectControl(lines.at(a)->MenuButton);
    else if (a > 0)
        FBox->SelectControl(lines.at(a - 1)->MenuButton);
    else
        FBox->SelectControl(FAppendButton);
    FBox->DataChanged(nullptr, true);
}

int TNempriTableLines::SelectedLine() const
{
    const TBlankItem* selected = FBox->Selected();
    if (!selected)
        return -1;
    for (const TBlankTableLine* line : FTable->Lines()) {
        if (line->MenuButton == selected)
            return line->MenuButton->property(TagProperty).toInt();
        if (line->Controls.Items().contains(selected))
            return line->Index;
    }
    return -1;
}

void TNempriTableLines::InsertAtSelection()
{
    if (!FTable->Editable())
        return;
    const int line = SelectedLine();
    Insert(line < 0 ? FTable->GetLineCount() : line);
}

void TNempriTableLines::DeleteAtSelection()
{
    if (FTable->Editable())
        Delete(SelectedLine());
}

void TNempriTableLines::Load(const QList<TXmlNode>& nodes)
{
    FTable->SetLineCount(static_cast<int>(nodes.size()));
    for (TBlankTableLine* line : FTable->Lines())
        for (TBlankItem* control : line->Controls.Items())
            if (IBlankDataControl* data = AsContract<IBlankDataControl>(control))
                data->LoadData(nodes.at(line->Index), true);
}

void TNempriTableLines::SaveLine(const TBlankTableLine& line, const TXmlNode& node)
{
    for (TBlankItem* control : line.Controls.Items())
        if (IBlankDataControl* data = AsContract<IBlankDataControl>(control)) {
            data->PlaceData(node, true);
            data->SaveData(node, true);
        }
}

void TNempriTableLines::NameLine(TBlankTableLine& line) const
{
    if (line.Section)
        line.Section->SetLocationName(QStringLiteral("%1:%2").arg(FTable->objectName()).arg(line.Index));
    if (line.MenuButton)
        line.MenuButton->setProperty(TagProperty, line.Index);
}

TNempriObdobiTableManager::TNempriObdobiTableManager(TBlankDynamicTable& table, TBlankBox& box,
                                                     TBlankButton& appendButton)
    : FLines(table, box, appendButton)
{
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
    edit->Colors().SetNormal(table.PatternRow().Cells().GetItem(0).Background().Color());
    edit->SetShape(&table);
    edit->SetBounds(place.Left + FieldMargin / 2, place.Top + (place.Height - FieldHeight) / 2,
                    place.Width - FieldMargin, FieldHeight);
    cell.SetFocusControl(edit);
    line.Controls.Add(edit);
}

void TNempriObdobiTableManager::LoadData(const TXmlNode& form, const QString& path)
{
    const TXmlNode list = XmlSelectNode(form, path, TXmlSelectMode::Find);
    FLines.Load(list ? list.SelectNodes(QStringLiteral("obdobi")) : QList<TXmlNode>());
}

void TNempriObdobiTableManager::SaveData(const TXmlNode& form, const QString& path)
{
    RemoveNode(form, path);
    const QList<TBlankTableLine*>& lines = FLines.Table().Lines();
    if (lines.isEmpty())
        return;
    TXmlNode list = XmlSelectNode(form, path, TXmlSelectMode::Create);
    TXmlDocument owner = XmlOwnerDocument(form);
    for (const TBlankTableLine* line : lines)
        TNempriTableLines::SaveLine(*line, list.AppendChild(owner.CreateElement(QStringLiteral("obdobi"))));
}

void TNempriObdobiTableManager::VerifyData(TBlankReportList& reports)
{
    for (const TBlankTableLine* line : FLines.Table().Lines()) {
        const QList<TBlankCustomEdit*> fields = NempriLineFields(*line);
        auto* from = dynamic_cast<TBlankDateTimeEdit*>(fields.value(0));
        auto* to = dynamic_cast<TBlankDateTimeEdit*>(fields.value(1));
        if (!from || !to || !from->IsFilledAndValid() || !to->IsFilledAndValid())
            continue;
        if (std::floor(to->GetAsDateTime()) < std::floor(from->GetAsDateTime()))
            reports.AddWarning(QStringLiteral("Datum Od musí být dřívější než datum Do."), line->Section);
    }
}
