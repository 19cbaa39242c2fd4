#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One entry of a code list as the dictionary format stores it.
struct CodeListEntry
{
    QString Key;
    QString Value;
    QString Value2;
    QString ForeignKey;
    QString Canceled;
};

// A tab-separated code-list file: "#" lines are comments, the first other
// line names the columns, and the columns "key", "value", "value2",
// "foreignKey" and "canceled" become the entry's attributes (others are kept
// in the file for reference only).
QList<CodeListEntry> ReadCodeListFile(const QString& path);

// Splits one tab-separated line of a UTF-8 text file.
QStringList SplitTsvLine(const QString& line);

// The non-comment, non-empty lines of a UTF-8 text file; raises
// std::runtime_error naming the file when it cannot be read.
QStringList ReadDataLines(const QString& path);
