#pragma once

#include <QString>

// Company and person names as the program compares them, shows them in
// captions and uses them in file names.

// Without brackets, quotes, academic titles, anything after a comma and the
// legal form, at most 70 characters.
QString NormalizeSubjectName(const QString& name);
// Each known title is removed once from the front, in a fixed order.
QString StripAcademicTitles(const QString& name);
// Each known legal form is removed once from the end, in a fixed order,
// together with the commas, dashes and spaces before it.
QString StripLegalForms(const QString& name);
// Without characters that file names and shells treat specially, and
// without Czech diacritics.
QString SafeFileNameText(const QString& text);
// The Czech letters with diacritics replaced by their plain letters; other
// letters stay.
QString StripCzechDiacritics(const QString& text);
