#pragma once

#include "formengine/TBlankBox.h"
#include "formengine/TBlankButton.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "foundation/xml/TXmlDocument.h"

#include <QPointer>

class TBlankCustomEdit;

// The fields of a line of a dynamic table, in cell order.
QList<TBlankCustomEdit*> TableLineFields(const TBlankTableLine& line);

// Once line removed is gone from the table, the menu button of the line now
// at its place is selected, else that of the line before, else the append
// button.
void SelectAfterRemoval(TBlankBox& box, const TBlankDynamicTable& table, int removed, TBlankItem* appendButton);
// The text field of the line, or of the last line for an index beyond it,
// is selected; for a line just added, whose comment or description the user
// writes next.
void SelectLineText(TBlankBox& box, const TBlankDynamicTable& table, int line);

// The line commands of a dynamic table whose lines the page builds: append,
// insert and delete with the values moving between the lines, loading and
// saving the lines from and into one element each.
class TTableLines
{
public:
    TTableLines(TBlankDynamicTable& table, TBlankBox& box, TBlankButton& appendButton);
    TTableLines(const TTableLines&) = delete;
    TTableLines& operator=(const TTableLines&) = delete;

    TBlankDynamicTable& Table() const { return *FTable; }
    // A line at a, the values from a on moving down, its first field
    // selected; when the table is full the user is told and nothing changes.
    bool Insert(int a);
    bool Append();
    // Line a removed, the values after it moving up; the selection goes to
    // the menu button of the line now at a, else of the one before, else to
    // the append button.
    void Delete(int a);
    // The line whose menu button (by its tag) or field is selected; -1 for none.
    int SelectedLine() const;
    // The commands of the line menus and of the Ins and Del keys on a line.
    void InsertAtSelection();
    void DeleteAtSelection();

    // As many lines as nodes, line i loaded from node i.
    void Load(const QList<TXmlNode>& nodes);
    // The line's fields placed and saved into the node.
    static void SaveLine(const TBlankTableLine& line, const TXmlNode& node);
    // Built into every line: its section's location name is "<table>:<index>"
    // and its menu button carries the index as its tag.
    void NameLine(TBlankTableLine& line) const;

private:
    QPointer<TBlankDynamicTable> FTable;
    QPointer<TBlankBox> FBox;
    QPointer<TBlankButton> FAppendButton;
};
