/*
 * Checks that replacing a file either puts the complete new content in place or fails with a
 * message and leaves the old file as it was. A table hides each way of writing behind one
 * signature, so a single test can run them all under a TFileSizeLimit that makes larger writes
 * fail. Further tests cover copying, the permissions of the new file and a missing target folder.
 * The limit works by scope, so old files are written before it and checked after it.
 */
#include "foundation/data/TPureData.h"
#include "foundation/system/TSafeSave.h"
#include "foundation/system/VexCommon.h"
#include "foundation/xml/TXmlDocument.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

QByteArray ReadFile(const QString& fileName)
{
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Returns void because the ASSERT macros need that; a failure leaves only this helper, and the
// calling test runs on.
void WriteOld(const QString& fileName)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write("old"), 3);
}

// One way of writing a file, with the name that the failure trace shows.
struct TWriter
{
    const char* Name;
    std::function<void(const QString& fileName, const QByteArray& text)> Write;
};

// Every writer that replaces a whole file goes through the safe save.
const TWriter Writers[] = {
    {"SaveFileSafely", [](const QString& f, const QByteArray& text) { SaveFileSafely(f, text); }},
    {"streamed",
     [](const QString& f, const QByteArray& text) {
         // Pieces of 300 bytes spread the failure over several calls: 4000 bytes take 14 writes,
         // and the error may come from any of them or only from Commit.
         TSafeSave file(f);
         for (qsizetype at = 0; at < text.size(); at += 300)
             file.Write(text.mid(at, 300));
         file.Commit();
     }},
    {"TPureData", [](const QString& f, const QByteArray& text) { DataOfByteArray(text)->WriteToFile(f, wfoAtomic); }},
    {"TXmlDocument",
     [](const QString& f, const QByteArray& text) {
         TXmlDocument document = TXmlDocument::Create();
         // The text enters the markup unescaped, so it must contain no special XML characters; the
         // test passes only 'x'.
         ASSERT_TRUE(document.LoadXml(QStringLiteral("<a>%1</a>").arg(QString::fromLatin1(text))));
         document.Save(f);
     }},
    {"WriteFileText", [](const QString& f, const QByteArray& text) { WriteFileText(f, QString::fromLatin1(text)); }},
};

// A disk that fills up during the write: both a write that Qt only buffers
// (the flush fails, which QSaveFile's commit does not notice) and one that
// goes straight to the disk fail with a Czech message naming the file and the
// cause, and leave the old file whole with no temporary file beside it.
TEST(TSafeSaveTest, AFullDiskKeepsTheOldFileAndSaysWhy)
{
    for (const TWriter& writer : Writers) {
        // The smaller size fits into Qt's write buffer and the larger one does not, which gives
        // the two ways of failing; both exceed the limit of 1000.
        for (const qsizetype size : {qsizetype(4000), qsizetype(100000)}) {
            SCOPED_TRACE(std::string(writer.Name) + " " + std::to_string(size));
            const TestFolder folder;
            const QString fileName = folder.File(QStringLiteral("nastavení.xml"));
            WriteOld(fileName);
            try {
                // Declared inside the try block so that unwinding ends the limit before the checks
                // below read the folder.
                const TFileSizeLimit full(1000);
                writer.Write(fileName, QByteArray(size, 'x'));
                ADD_FAILURE() << "no error";
            } catch (const Exception& error) {
                EXPECT_EQ(error.Message(), QStringLiteral("Soubor \"%1\" nelze uložit: soubor by byl větší, než systém "
                                                          "dovoluje. Jeho dosavadní obsah zůstal beze změny.")
                                               .arg(fileName));
            }
            EXPECT_EQ(ReadFile(fileName), QByteArray("old"));
            // Hidden entries are listed too, because a leftover temporary file may have a name
            // that starts with a dot.
            EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("nastavení.xml")});
        }
    }
}

TEST(TSafeSaveTest, ACopyOnAFullDiskFailsAndKeepsTheTarget)
{
    const TestFolder folder;
    const QString source = folder.File(QStringLiteral("source"));
    SaveFileSafely(source, QByteArray(4000, 'x'));
    const QString target = folder.File(QStringLiteral("target"));
    WriteOld(target);
    {
        // The limit ends with this block, so the same copy succeeds right after it and shows that
        // the size was the only obstacle.
        const TFileSizeLimit full(1000);
        EXPECT_FALSE(CopyFileTo(source, target, true));
    }
    EXPECT_EQ(ReadFile(target), QByteArray("old"));
    EXPECT_TRUE(CopyFileTo(source, target, true));
    EXPECT_EQ(ReadFile(target), QByteArray(4000, 'x'));
}

TEST(TSafeSaveTest, WritesTheWholeFileWithThePermissionsAsked)
{
    const TestFolder folder;
    const QString fileName = folder.File(QStringLiteral("private"));
    WriteOld(fileName);
    // The target already exists, so the check below shows that the permissions asked for win over
    // those of the old file.
    SaveFileSafely(fileName, "new", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(ReadFile(fileName), QByteArray("new"));
    // On Unix, Qt reports the rights of the current user as extra User flags beside the Owner
    // ones. They are masked out so that only owner, group and others are compared.
    const QFileDevice::Permissions user = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    EXPECT_EQ(QFile::permissions(fileName) & ~user, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(TSafeSaveTest, AFileInAMissingFolderNamesTheFolder)
{
    const TestFolder folder;
    const QString fileName = folder.File(QStringLiteral("missing/file"));
    try {
        // The missing folder is not created on the way; the save fails before any file exists.
        SaveFileSafely(fileName, "new");
        ADD_FAILURE() << "no error";
    } catch (const EFCreateError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Soubor \"%1\" nelze uložit: složka neexistuje.").arg(fileName));
    }
}

} // namespace
