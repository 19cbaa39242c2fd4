#pragma once

#include <QString>

// Small text helpers for comparing names and numbers typed by people.

// The words of text (separated by spaces or tabs) joined by single spaces.
QString CollapseSpaces(const QString& text);
// Text without any space character.
QString RemoveSpaces(const QString& text);
// "novak jan" for "jan novak": the two words swapped when key is exactly two
// words of letters only, each longer than 2 characters, joined by one space
// and longer than 7 characters in all; otherwise the empty text.
QString SwapTwoWords(const QString& key);
