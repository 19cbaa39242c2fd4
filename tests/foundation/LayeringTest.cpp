// Reads every #include "..." of the source tree against the layer table
// (cmake/Layers.txt): a file may include headers of its own row and of the
// rows its row uses, directly or through them. The build's include paths stop
// most wrong includes already; this test also covers what the compiler cannot
// see: a row using a row below it in the table, files in no row, and includes
// that resolve beside the including file.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTextStream>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct TLayerRow
{
    QString Name;
    QString Folder;
    QStringList Uses;
};

class TLayerTable
{
public:
    explicit TLayerTable(const QString& fileName)
    {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            ADD_FAILURE() << "cannot read the layer table " << fileName.toStdString();
            return;
        }
        QTextStream stream(&file);
        int lineNumber = 0;
        while (!stream.atEnd()) {
            ++lineNumber;
            const QString line = stream.readLine().trimmed();
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            QStringList fields = line.split(QRegularExpression(QStringLiteral("\\s+")));
            if (fields.size() < 3) {
                ADD_FAILURE() << "Layers.txt:" << lineNumber << ": a row needs a name, a folder and what it uses";
                continue;
            }
            TLayerRow row{fields.takeFirst(), fields.takeFirst(), fields};
            if (row.Uses == QStringList{QStringLiteral("-")})
                row.Uses.clear();
            FRows.append(row);
        }
    }

    const QList<TLayerRow>& Rows() const { return FRows; }

    // The row whose folder holds the path (relative to the root): the
    // deepest folder wins, as nested folders are rows of their own. Null when
    // no row holds it.
    const TLayerRow* RowOf(const QString& path) const
    {
        const TLayerRow* found = nullptr;
        for (const TLayerRow& row : FRows) {
            if (path.startsWith(row.Folder + u'/') && (!found || row.Folder.size() > found->Folder.size()))
                found = &row;
        }
        return found;
    }

    const TLayerRow* Find(const QString& name) const
    {
        const auto row = std::find_if(FRows.cbegin(), FRows.cend(), [&](const TLayerRow& r) { return r.Name == name; });
        return row == FRows.cend() ? nullptr : &*row;
    }

    // Every row the row uses, directly or through the rows it uses.
    QSet<QString> Reach(const TLayerRow& row) const
    {
        QSet<QString> reach;
        QStringList pending = row.Uses;
        while (!pending.isEmpty()) {
            const QString name = pending.takeFirst();
            if (reach.contains(name))
                continue;
            reach.insert(name);
            if (const TLayerRow* used = Find(name))
                pending.append(used->Uses);
        }
        return reach;
    }

private:
    QList<TLayerRow> FRows;
};

QString SourceRoot()
{
    return QDir::cleanPath(QStringLiteral(DOKALIS_SOURCE_DIR));
}

const TLayerTable& LayerTable()
{
    static const TLayerTable table(SourceRoot() + QStringLiteral("/cmake/Layers.txt"));
    return table;
}

// The program's own sources below the root: hidden folders and build trees
// (any folder with a CMakeCache.txt) are not the program's.
void CollectSources(const QDir& folder, const QDir& root, QStringList& files)
{
    if (folder.exists(QStringLiteral("CMakeCache.txt")))
        return;
    for (const QFileInfo& entry :
         folder.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name)) {
        if (entry.isDir())
            CollectSources(QDir(entry.filePath()), root, files);
        else if (entry.suffix() == QLatin1String("cpp") || entry.suffix() == QLatin1String("h"))
            files.append(root.relativeFilePath(entry.filePath()));
    }
}

QStringList SourceFiles()
{
    const QDir root(SourceRoot());
    QStringList files;
    CollectSources(root, root, files);
    return files;
}

// An include names a project file by its path from the root, or (quoted
// includes search there first) by its path from the including file's folder.
// Empty for headers that are no project file (generated ones, moc output).
QString ResolveInclude(const QString& file, const QString& included)
{
    const QDir root(SourceRoot());
    if (QFileInfo::exists(root.filePath(included)))
        return QDir::cleanPath(included);
    const QString beside = QDir::cleanPath(QFileInfo(file).path() + u'/' + included);
    if (QFileInfo::exists(root.filePath(beside)))
        return beside;
    return {};
}

} // namespace

TEST(Layering, EveryRowUsesOnlyRowsListedBeforeIt)
{
    QSet<QString> listed;
    QSet<QString> folders;
    for (const TLayerRow& row : LayerTable().Rows()) {
        for (const QString& used : row.Uses)
            EXPECT_TRUE(listed.contains(used))
                << "row " << row.Name.toStdString() << " uses " << used.toStdString()
                << ", which is not a row listed before it";
        EXPECT_FALSE(listed.contains(row.Name)) << "row " << row.Name.toStdString() << " is listed twice";
        EXPECT_FALSE(folders.contains(row.Folder)) << "folder " << row.Folder.toStdString() << " has two rows";
        listed.insert(row.Name);
        folders.insert(row.Folder);
    }
    EXPECT_TRUE(listed.contains(QStringLiteral("foundation")));
}

TEST(Layering, EveryIncludeIsAllowedByTheLayerTable)
{
    static const QRegularExpression includeLine(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""));
    const TLayerTable& table = LayerTable();
    const QStringList files = SourceFiles();
    ASSERT_FALSE(files.isEmpty()) << "no sources under " << SourceRoot().toStdString();
    for (const QString& file : files) {
        const TLayerRow* row = table.RowOf(file);
        if (!row) {
            ADD_FAILURE() << file.toStdString() << ": belongs to no row of the layer table (cmake/Layers.txt)";
            continue;
        }
        const QSet<QString> reach = table.Reach(*row);
        QFile source(QDir(SourceRoot()).filePath(file));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly | QIODevice::Text)) << file.toStdString();
        int lineNumber = 0;
        while (!source.atEnd()) {
            ++lineNumber;
            const QRegularExpressionMatch match = includeLine.match(QString::fromUtf8(source.readLine()));
            if (!match.hasMatch())
                continue;
            const QString included = ResolveInclude(file, match.captured(1));
            if (included.isEmpty())
                continue;
            const TLayerRow* target = table.RowOf(included);
            if (!target) {
                ADD_FAILURE() << file.toStdString() << ":" << lineNumber << ": includes \""
                              << match.captured(1).toStdString() << "\", which belongs to no row";
                continue;
            }
            if (target != row && !reach.contains(target->Name))
                ADD_FAILURE() << file.toStdString() << ":" << lineNumber << ": includes \""
                              << match.captured(1).toStdString() << "\" of row " << target->Name.toStdString()
                              << ", but row " << row->Name.toStdString() << " uses only "
                              << (row->Uses.isEmpty() ? std::string("nothing") : row->Uses.join(u", ").toStdString())
                              << " (cmake/Layers.txt)";
        }
    }
}
