#pragma once

#include "foundation/xml/TXmlDocument.h"
#include "kinds/social/common/TTableLines.h"

class TBlankBox;
class TBlankButton;
class TBlankDynamicTable;
class TBlankTableCell;
class TBlankTableLine;
struct TPlace;

// The periods of pension insurance of one employee's form, a line each with
// its start ("Pojištění od", required) and end ("Pojištění do"), as many
// lines at most as the table has body rows in its layout. The table keeps
// one "pensionperiod" element per line below the container element of the
// form ("unemplcomp"); the page keeps the object as long as the table lives.
// A form of more periods than the table has lines (written by another
// program) keeps the others as they are, after the table's.
class TOnzPensionPeriods
{
public:
    TOnzPensionPeriods(TBlankDynamicTable& table, TBlankBox& box, TBlankButton& newLine,
                       QString container = QStringLiteral("unemplcomp"));
    TOnzPensionPeriods(const TOnzPensionPeriods&) = delete;
    TOnzPensionPeriods& operator=(const TOnzPensionPeriods&) = delete;

    // The line commands: append, insert at the selected line, delete it.
    TTableLines& Lines() { return FLines; }
    // A line per element below the container, as far as the table has room.
    void Load(const TXmlNode& form);
    // A new element per line appended to the container, then the elements
    // the table had no room for when the form was loaded; the container is
    // made when missing and there is anything to write.
    void Save(const TXmlNode& form);

private:
    void BuildCell(TBlankTableCell& cell, TBlankTableLine& line, const TPlace& place);

    TTableLines FLines;
    QString FContainer;
    // The elements of the form loaded last beyond the table's lines.
    QList<TXmlNode> FBeyondTable;
};
