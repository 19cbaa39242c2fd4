/*
 * Loads the table of dictionary groups and answers two questions about it: which groups belong to
 * a dictionary, and which draw on the same file. The results keep the order of the rows.
 */
#include "tools/dictgen/GroupList.h"

#include "tools/dictgen/CodeListFile.h"

#include <QDir>
#include <QStringList>
#include <stdexcept>

QList<GroupSource> ReadGroupList(const QString& folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("groups.tsv"));
    const QStringList lines = ReadDataLines(path);
    QList<GroupSource> groups;
    for (qsizetype row = 1; row < lines.size(); ++row) {
        const QStringList cells = SplitTsvLine(lines[row]);
        // Empty trailing cells still need their tabs: a row with only four tabs splits into 5
        // cells and is refused.
        if (cells.size() != 6)
            throw std::runtime_error(path.toStdString() + ": row " + std::to_string(row) + " does not have 6 columns.");
        groups.append({cells[0], cells[1], cells[2], cells[3], cells[4], cells[5]});
    }
    return groups;
}

QList<GroupSource> GroupsOf(const QList<GroupSource>& groups, const QString& dictionary)
{
    QList<GroupSource> result;
    for (const GroupSource& group : groups)
        if (group.Dictionary == dictionary)
            result.append(group);
    return result;
}

QStringList SharingGroups(const QList<GroupSource>& groups, const GroupSource& group)
{
    QStringList names;
    // Groups carried empty all have the same empty file name and would otherwise count as sharing
    // it.
    if (group.File.isEmpty())
        return names;
    for (const GroupSource& other : groups)
        if (other.File == group.File && other.Name != group.Name)
            names.append(other.Name);
    return names;
}
