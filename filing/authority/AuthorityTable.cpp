/*
 * Parses tab-separated tables into facts that are looked up by name, and loads the two tables
 * carried as program resources. Parsing is strict: the first fault raises an error with the
 * table's title and line, so a caller never receives a half-read table. The facts stay in file
 * order in a list, while a hash maps each name to its position there.
 */
#include "filing/authority/AuthorityTable.h"

#include "foundation/object/Exception.h"
#include "foundation/text/PureFormat.h"

#include <QFile>
#include <QStringList>

namespace {

const QString NotFound = QStringLiteral("not found");

[[noreturn]] void RaiseTableError(const QString& title, qsizetype line, const QString& problem)
{
    throw EPureError(PureFormat(QStringLiteral("The table %s, line %d: %s."), {title, line, problem}));
}

TAuthorityTable CarriedTable(const QString& fileName)
{
    const QString path = QStringLiteral(":/authority/") + fileName;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EPureError(PureFormat(QStringLiteral("The program's resource \"%s\" cannot be read."), {path}));
    return TAuthorityTable::Parse(file.readAll(), fileName);
}

} // namespace

TAuthorityTable TAuthorityTable::Parse(const QByteArray& text, const QString& title)
{
    TAuthorityTable table;
    table.FTitle = title;
    QStringList columns;
    const QStringList lines = QString::fromUtf8(text).split(u'\n');
    // Blank and comment lines are skipped but still counted, so index + 1 in an error is the line
    // number an editor shows.
    for (qsizetype index = 0; index < lines.size(); ++index) {
        QString line = lines[index];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList cells = line.split(u'\t');
        if (columns.isEmpty()) {
            // Header names are kept untrimmed, unlike the cells below, so a stray space around
            // "name" makes that column count as missing.
            columns = cells;
            for (const char* required : {"name", "value", "confidence"})
                if (!columns.contains(QLatin1String(required)))
                    RaiseTableError(title, index + 1, PureFormat(QStringLiteral("no column \"%s\""), {required}));
            continue;
        }
        // Equal widths also make the lookup below valid: any column position found in the header
        // exists in the row.
        if (cells.size() != columns.size())
            RaiseTableError(title, index + 1,
                            PureFormat(QStringLiteral("%d cells where the header names %d"), {cells.size(), columns.size()}));
        const auto cell = [&](const char* column) {
            const qsizetype at = columns.indexOf(QLatin1String(column));
            // Only three columns are required. A table without "environment", "sources" or
            // "setting" gives empty strings for them.
            return at < 0 ? QString() : cells[at].trimmed();
        };
        TAuthorityFact fact{cell("name"),    cell("value"),      cell("environment"),
                            cell("sources"), cell("confidence"), cell("setting")};
        if (fact.Name.isEmpty())
            RaiseTableError(title, index + 1, QStringLiteral("a row without a name"));
        if (table.FIndex.contains(fact.Name))
            RaiseTableError(title, index + 1, PureFormat(QStringLiteral("the name \"%s\" again"), {fact.Name}));
        // The reverse is allowed: an empty value with another confidence passes.
        if (fact.Confidence == NotFound && !fact.Value.isEmpty())
            RaiseTableError(title, index + 1,
                            PureFormat(QStringLiteral("\"%s\" is not found and yet has a value"), {fact.Name}));
        // The size before the append is the position the fact is about to take, 0 for the first.
        // The name must also be read before the fact is moved away.
        table.FIndex.insert(fact.Name, table.FFacts.size());
        table.FFacts.append(std::move(fact));
    }
    // Reached by a text that is empty or holds nothing but comments; the error then names the last
    // line.
    if (columns.isEmpty())
        RaiseTableError(title, lines.size(), QStringLiteral("no header"));
    return table;
}

const TAuthorityTable& TAuthorityTable::Endpoints()
{
    // Read on the first call. If reading raises an error, the static stays uninitialised and the
    // next call tries again.
    static const TAuthorityTable table = CarriedTable(QStringLiteral("endpoints.tsv"));
    return table;
}

const TAuthorityTable& TAuthorityTable::Namespaces()
{
    static const TAuthorityTable table = CarriedTable(QStringLiteral("namespaces.tsv"));
    return table;
}

// A row with an empty value is found like any other; only a missing name raises. The reference
// points into this table and must not outlive it.
const TAuthorityFact& TAuthorityTable::Fact(const QString& name) const
{
    const auto found = FIndex.constFind(name);
    if (found == FIndex.constEnd())
        throw EPureError(PureFormat(QStringLiteral("The table %s has no row \"%s\"."), {FTitle, name}));
    return FFacts.at(*found);
}
