/*
 * Makes files of a given size for the tests, selects a table line's menu and reads which items it
 * offers, and checks a copy opened on the desktop or a file that was exported. The check of an
 * opened copy ends in the byte comparison also used for exports. That check and the listing of
 * temporary files both start from the base folder given by FPaths.
 */
#include "tests/kinds/social/AttachmentPageTest.h"

#include "formengine/TBlankBox.h"
#include "formengine/TBlankPopupMenu.h"
#include "formengine/tables/TBlankDynamicTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString TAttachmentPageTest::File(const QString& name, qint64 size) const
{
    const QString path = FFiles.File(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(QByteArray(size, 'x'));
    return path;
}

QStringList TAttachmentPageTest::TempEntries() const
{
    QStringList entries;
    // Goes exactly one level down: files lying directly in the base folder or deeper are not
    // listed, and the names come without their folder.
    const QDir folder(FPaths.TempBaseFolder());
    for (const QString& entry : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        entries << QDir(folder.filePath(entry)).entryList(QDir::Files);
    return entries;
}

void TAttachmentPageTest::SelectLineMenu(TBlankBox& box, const TBlankDynamicTable& table, int line)
{
    box.SelectControl(table.Lines().at(line)->MenuButton);
}

QStringList TAttachmentPageTest::EnabledItems(const TBlankPopupMenu& menu)
{
    QStringList names;
    for (const TBlankMenuItem* item : menu.Items())
        if (item->Enabled && !item->IsSeparator())
            names << item->objectName();
    return names;
}

void TAttachmentPageTest::ExpectOpenedCopy(const TUrlRecorder& desktop, const QString& name,
                                           const QByteArray& bytes) const
{
    // Fatal, so first() is never called on an empty list; it leaves this helper only, and the
    // calling test runs on.
    ASSERT_EQ(desktop.Opened.size(), 1);
    const QString path = desktop.Opened.first().toLocalFile();
    EXPECT_TRUE(path.startsWith(FPaths.TempBaseFolder())) << path.toStdString();
    EXPECT_EQ(QFileInfo(path).fileName(), name);
    EXPECT_EQ(Mode(path), 0600);
    ExpectFileHolds(path, bytes);
}

void TAttachmentPageTest::ExpectFileHolds(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(file.readAll(), bytes);
}
