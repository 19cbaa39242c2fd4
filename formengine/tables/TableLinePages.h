#pragma once

#include "foundation/xml/TXmlDocument.h"

#include <QString>
#include <cstddef>
#include <functional>

class TBlankBox;
class TBlankCustomEdit;
class TBlankDictionaryCombo;
class TBlankDynamicTable;
class YLocation;
class YTableManager;
class TBlankTableLine;
struct TPlace;

// What the pages that show a table manager's lines a page at a time share:
// they build each line's controls as the dynamic table asks, load the lines
// of their page and store them back by hand.

// The page's table "Table"; EPureError when the page has none.
TBlankDynamicTable& LinesTable(TBlankBox& box);
// Shows the lines of the location's page: the table gets the page's number of
// lines, each line's section is named after its line, its number label shows
// its 1-based number and its controls load the line's element. Answers the
// index of the page's first line.
int LoadTableLines(TBlankDynamicTable& table, YTableManager& manager, YLocation* location);
// Stores every shown line into its element; prepare, when given, runs on
// the element first.
void SaveTableLines(TBlankDynamicTable& table, YTableManager& manager, int firstLine,
                    const std::function<void(TXmlNode&)>& prepare = {});
// The line's edit of that name; EPureError when there is none.
TBlankCustomEdit& TableLineEdit(const TBlankTableLine& line, const QString& field);
// The edits the line has so far: the index of the cell being built, since a
// line's labels and buttons are no edits.
std::size_t TableLineEditCount(const TBlankTableLine& line);
// A control's top that centres it of the height in the cell.
int CentredTop(const TPlace& place, int height);
// The line's number, right-aligned in a small font, in the bounds left of its
// first cell.
void AddTableLineNumber(TBlankTableLine& line, int left, int top, int width, int height, int fontHeight);
// The combo's drop button, named after the combo, beside its cell.
void AddTableDropButton(TBlankTableLine& line, TBlankDictionaryCombo& combo, int left, int top, int width,
                        int height);
