/*
 * Turns tab-separated UTF-8 text into code-list entries. ReadCodeListFile takes the lines
 * ReadDataLines has filtered, finds its columns by name in the header and cuts each further row
 * with SplitTsvLine. Bad input raises std::runtime_error, so a caller never gets a partial list.
 */
#include "tools/dictgen/CodeListFile.h"

#include <QFile>
#include <stdexcept>

QStringList SplitTsvLine(const QString& line)
{
    return line.split(u'\t');
}

QStringList ReadDataLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot read " + path.toStdString() + ": " + file.errorString().toStdString());
    QStringList lines;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        // Text with CRLF line ends leaves a carriage return here, which would otherwise stay in
        // the last cell of the row.
        const QString trimmed = line.endsWith(u'\r') ? line.chopped(1) : line;
        if (!trimmed.isEmpty() && !trimmed.startsWith(u'#'))
            lines.append(trimmed);
    }
    return lines;
}

QList<CodeListEntry> ReadCodeListFile(const QString& path)
{
    const QStringList lines = ReadDataLines(path);
    if (lines.isEmpty())
        throw std::runtime_error(path.toStdString() + " has no header row.");
    const QStringList header = SplitTsvLine(lines.first());
    const auto column = [&header](const char* name) { return header.indexOf(QLatin1String(name)); };
    const qsizetype key = column("key"), value = column("value"), value2 = column("value2"),
                    foreignKey = column("foreignKey"), canceled = column("canceled");
    if (key < 0 || value < 0)
        throw std::runtime_error(path.toStdString() + " lacks the columns \"key\" and \"value\".");
    QList<CodeListEntry> entries;
    // Row 0 is the header; comments and blank lines are already gone, so the row number in the
    // error counts data rows only.
    for (qsizetype row = 1; row < lines.size(); ++row) {
        const QStringList cells = SplitTsvLine(lines[row]);
        // A column absent from the header has index -1 and a short row ends early; both read as an
        // empty string.
        const auto cell = [&cells](qsizetype index) { return index >= 0 && index < cells.size() ? cells[index] : QString(); };
        if (cell(key).isEmpty())
            throw std::runtime_error(path.toStdString() + ": row " + std::to_string(row) + " has no key.");
        entries.append({cell(key), cell(value), cell(value2), cell(foreignKey), cell(canceled)});
    }
    return entries;
}
