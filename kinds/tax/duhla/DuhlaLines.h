#pragma once

#include <QString>

// Where the keyboard goes on a line of a table page: nowhere in particular,
// the line's first field, or its menu button.
enum class TDuhlaLineFocus : int { None = 0, FirstField = 1, MenuButton = 2 };

// "Page/LineIndex:<index>" followed by the focused control: the page path of
// a line of the participants and breakdown tables.
QString DuhlaLinePagePath(int index, TDuhlaLineFocus focus, const QString& firstField);
// The line index of such a path; -1 when it names no line.
int DuhlaLineIndexOf(const QString& pagePath);
