#pragma once

#include "formengine/TBlankBox.h"
#include "formengine/TBlankButton.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "foundation/object/TPureObject.h"
#include "foundation/xml/TXmlDocument.h"

#include <QPointer>

class TBlankCustomEdit;
class TBlankReportList;

// The fields of a line of a dynamic table, in cell order.
QList<TBlankCustomEdit*> NempriLineFields(const TBlankTableLine& line);

// The line commands of a dynamic table whose lines the page builds: append,
// insert and delete with the values moving between the lines, loading and
// saving the lines from and into one element each.
class TNempriTableLines
{
public:
    TNempriTableLines(TBlankDynamicTable& table, TBlankBox& box, TBlankButton& appendButton);
    TNempriTableLines(const TNempriTableLines&) = delete;
    TNempriTableLines& operator=(const TNempriTableLines&) = delete;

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

// A table of date ranges on a page of the notice of 2025: its rows are
// "obdobi" elements with "od" and "do".
class YNempriObdobiTableManager : public virtual YPureObject
{
    PURE_INTERFACE("{F5EAE32E-D8B0-4BBF-ABAF-1555833C84A9}")
public:
    // The rows below the element at the path under the form node.
    virtual void LoadData(const TXmlNode& form, const QString& path) = 0;
    // The element at the path is rebuilt from the lines; without lines it
    // stays absent.
    virtual void SaveData(const TXmlNode& form, const QString& path) = 0;
    // A "do" before its "od" warns on the line.
    virtual void VerifyData(TBlankReportList& reports) = 0;
};

// Gives one dynamic table of a page its two date fields per line, the line
// menu, the append button and the line commands; the page keeps the manager
// as long as the table lives.
class TNempriObdobiTableManager : public TPureObject, public virtual YNempriObdobiTableManager
{
    PURE_CLASS(TNempriObdobiTableManager, TPureObject, YNempriObdobiTableManager)
public:
    TNempriObdobiTableManager(TBlankDynamicTable& table, TBlankBox& box, TBlankButton& appendButton);

    TNempriTableLines& Lines() { return FLines; }

    // YNempriObdobiTableManager
    void LoadData(const TXmlNode& form, const QString& path) override;
    void SaveData(const TXmlNode& form, const QString& path) override;
    void VerifyData(TBlankReportList& reports) override;

private:
    void BuildCell(TBlankTableCell& cell, TBlankTableLine& line, const TPlace& place);

    TNempriTableLines FLines;
};
