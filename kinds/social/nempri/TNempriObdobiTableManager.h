#pragma once

#include "foundation/object/TPureObject.h"
#include "kinds/social/common/TTableLines.h"

class TBlankReportList;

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

    TTableLines& Lines() { return FLines; }

    // YNempriObdobiTableManager
    void LoadData(const TXmlNode& form, const QString& path) override;
    void SaveData(const TXmlNode& form, const QString& path) override;
    void VerifyData(TBlankReportList& reports) override;

private:
    void BuildCell(TBlankTableCell& cell, TBlankTableLine& line, const TPlace& place);

    TTableLines FLines;
};
