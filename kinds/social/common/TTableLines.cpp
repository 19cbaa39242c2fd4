/*
 * Carries out line commands on a table by moving texts between its existing fields rather than
 * moving the lines themselves. The selection commands find the current line and pass it to Insert
 * or Delete, which change the line count, shift the values, set the selection and finally report
 * the change to the box. Load and SaveLine exchange the fields' data with XML nodes.
 */
#include "kinds/social/common/TTableLines.h"

#include "formengine/TBlankCustomEdit.h"
#include "formengine/edits/TBlankTextEdit.h"
#include "ui/dialogs/TMessageDialog.h"

#include <algorithm>

namespace {

const char* const TagProperty = "Tag";

void CopyValues(const TBlankTableLine& from, const TBlankTableLine& to)
{
    // Fields are paired by position, so the lines must hold their fields in the same order;
    // surplus fields on either side are left alone.
    const QList<TBlankCustomEdit*> source = TableLineFields(from);
    const QList<TBlankCustomEdit*> target = TableLineFields(to);
    for (qsizetype i = 0; i < source.size() && i < target.size(); ++i)
        target.at(i)->SetText(source.at(i)->Text());
}

void ClearValues(const TBlankTableLine& line)
{
    for (TBlankCustomEdit* field : TableLineFields(line))
        field->ClearData();
}

} // namespace

QList<TBlankCustomEdit*> TableLineFields(const TBlankTableLine& line)
{
    QList<TBlankCustomEdit*> fields;
    for (TBlankItem* control : line.Controls.Items())
        if (auto* edit = dynamic_cast<TBlankCustomEdit*>(control))
            fields.append(edit);
    return fields;
}

void SelectAfterRemoval(TBlankBox& box, const TBlankDynamicTable& table, int removed, TBlankItem* appendButton)
{
    const QList<TBlankTableLine*>& lines = table.Lines();
    // The table has already shrunk here, so the removed index now means the line that followed, if
    // there was one.
    if (removed < lines.size())
        box.SelectControl(lines.at(removed)->MenuButton);
    else if (!lines.isEmpty())
        box.SelectControl(lines.last()->MenuButton);
    else
        box.SelectControl(appendButton);
}

void SelectLineText(TBlankBox& box, const TBlankDynamicTable& table, int line)
{
    const TBlankTableLine* shown = table.Lines().at(std::clamp(line, 0, table.GetLineCount() - 1));
    for (TBlankItem* control : shown->Controls.Items())
        if (dynamic_cast<TBlankTextEdit*>(control))
            box.SelectControl(control);
}

TTableLines::TTableLines(TBlankDynamicTable& table, TBlankBox& box, TBlankButton& appendButton)
    : FTable(&table), FBox(&box), FAppendButton(&appendButton)
{
}

bool TTableLines::Insert(int a)
{
    const int count = FTable->GetLineCount();
    // Checked before anything is touched, so a refusal leaves table, values and selection as they
    // were.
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
    if (const QList<TBlankCustomEdit*> fields = TableLineFields(*lines.at(a)); !fields.isEmpty())
        FBox->SelectControl(fields.first());
    FBox->DataChanged(nullptr, true);
    return true;
}

bool TTableLines::Append()
{
    return Insert(FTable->GetLineCount());
}

void TTableLines::Delete(int a)
{
    const int count = FTable->GetLineCount();
    // Also absorbs the -1 that DeleteAtSelection passes on when no line is selected.
    if (a < 0 || a >= count)
        return;
    const QList<TBlankTableLine*> lines = FTable->Lines();
    for (int i = a; i + 1 < count; ++i)
        CopyValues(*lines.at(i + 1), *lines.at(i));
    ClearValues(*lines.at(count - 1));
    FTable->SetLineCount(count - 1);
    SelectAfterRemoval(*FBox, *FTable, a, FAppendButton);
    FBox->DataChanged(nullptr, true);
}

int TTableLines::SelectedLine() const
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

void TTableLines::InsertAtSelection()
{
    if (!FTable->Editable())
        return;
    const int line = SelectedLine();
    // Without a selected line the new one goes to the end, otherwise it takes the selected line's
    // place. Insert does not ask whether the table is editable, hence the test above.
    Insert(line < 0 ? FTable->GetLineCount() : line);
}

void TTableLines::DeleteAtSelection()
{
    if (FTable->Editable())
        Delete(SelectedLine());
}

void TTableLines::Load(const QList<TXmlNode>& nodes)
{
    // The count is set first so that each line's index has its node.
    FTable->SetLineCount(static_cast<int>(nodes.size()));
    for (TBlankTableLine* line : FTable->Lines())
        for (TBlankItem* control : line->Controls.Items())
            if (IBlankDataControl* data = AsContract<IBlankDataControl>(control))
                data->LoadData(nodes.at(line->Index), true);
}

void TTableLines::SaveLine(const TBlankTableLine& line, const TXmlNode& node)
{
    for (TBlankItem* control : line.Controls.Items())
        if (IBlankDataControl* data = AsContract<IBlankDataControl>(control)) {
            // Each control places its data before saving it, both into the same node.
            data->PlaceData(node, true);
            data->SaveData(node, true);
        }
}

void TTableLines::NameLine(TBlankTableLine& line) const
{
    if (line.Section)
        line.Section->SetLocationName(QStringLiteral("%1:%2").arg(FTable->objectName()).arg(line.Index));
    if (line.MenuButton)
        line.MenuButton->setProperty(TagProperty, line.Index);
}
