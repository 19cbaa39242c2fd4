/*
 * Builds the Markdown section that documents the authorities' addresses, namespaces and their
 * sources from three tab-separated files. Columns picks the wanted columns of a file by their
 * header names, WriteTable prints them, and AuthoritySourcesMarkdown joins the parts into one
 * text. A file without a header or without a wanted column raises an exception, so the caller gets
 * either the whole section or none.
 */
#include "tools/dictgen/AuthoritySources.h"

#include "tools/dictgen/CodeListFile.h"

#include <QDir>
#include <QTextStream>
#include <stdexcept>

namespace {

// The rows of a tab-separated file by the named columns, in that order.
QList<QStringList> Columns(const QString& path, const QStringList& names)
{
    // The first line is the header. Columns are found by name, so the file may order them
    // differently or have more of them.
    const QStringList lines = ReadDataLines(path);
    if (lines.isEmpty())
        throw std::runtime_error(path.toStdString() + " has no header row.");
    const QStringList header = SplitTsvLine(lines.first());
    QList<qsizetype> indexes;
    for (const QString& name : names) {
        // indexOf gives -1 for a missing name; stopping here keeps that index from being used on
        // the rows.
        indexes.append(header.indexOf(name));
        if (indexes.last() < 0)
            throw std::runtime_error(path.toStdString() + " lacks the column \"" + name.toStdString() + "\".");
    }
    QList<QStringList> rows;
    for (qsizetype row = 1; row < lines.size(); ++row) {
        const QStringList cells = SplitTsvLine(lines[row]);
        QStringList picked;
        // A row may end early when its last cells are empty. Missing cells become empty strings,
        // so each row has as many cells as there are names.
        for (const qsizetype index : indexes)
            picked.append(index < cells.size() ? cells[index].trimmed() : QString());
        rows.append(picked);
    }
    return rows;
}

// The blank line in front separates the table from the text before it. The rule under the titles
// gets one "---|" per title, so four titles give |---|---|---|---|. Rows have to have as many
// cells as there are titles.
void WriteTable(QTextStream& out, const QStringList& titles, const QList<QStringList>& rows)
{
    out << "\n| " << titles.join(QStringLiteral(" | ")) << " |\n|" << QStringLiteral("---|").repeated(titles.size())
        << '\n';
    // Each row is copied because its cells are changed. A bar inside a cell is escaped, as it
    // would otherwise start a new column.
    for (QStringList row : rows) {
        for (QString& cell : row)
            cell.replace(u'|', QStringLiteral("\\|"));
        out << "| " << row.join(QStringLiteral(" | ")) << " |\n";
    }
}

} // namespace

QString AuthoritySourcesMarkdown(const QString& folder)
{
    const QDir dir(folder);
    QString text;
    QTextStream out(&text);
    out << "\n## Public facts about the authorities (\"authority/\")\n\n"
           "The authorities' addresses and data-box ids (authority/endpoints.tsv) are the defaults of the "
           "machine-wide settings named in their \"setting\" column; the XML namespaces (authority/namespaces.tsv) "
           "are looked up by their names. Compiled in 2026 from public sources and not checked against the live "
           "services. Confidence: two sources, one source, inferred, project source, or not found (carried empty: "
           "nothing was guessed).\n";
    // Both tables share these columns, in the same order as the titles passed below; a change to
    // one list needs the same change in the other.
    const QStringList entryColumns{QStringLiteral("name"), QStringLiteral("value"), QStringLiteral("confidence"),
                                   QStringLiteral("sources")};
    for (const char* table : {"endpoints.tsv", "namespaces.tsv"}) {
        out << "\n### authority/" << table << '\n';
        WriteTable(out, {QStringLiteral("Entry"), QStringLiteral("Value"), QStringLiteral("Confidence"),
                         QStringLiteral("Sources")},
                   Columns(dir.filePath(QLatin1String(table)), entryColumns));
    }
    out << "\n### Sources (authority/sources.tsv)\n";
    WriteTable(out, {QStringLiteral("Id"), QStringLiteral("Source"), QStringLiteral("Date"), QStringLiteral("What it shows")},
               Columns(dir.filePath(QStringLiteral("sources.tsv")),
                       {QStringLiteral("id"), QStringLiteral("source"), QStringLiteral("date"), QStringLiteral("shows")}));
    // The stream buffers its output, so without the flush the returned text could lack its end.
    out.flush();
    return text;
}
