/*
 * Checks how command line items are counted, read by index, searched by mask and tested for a
 * leading document file. Most tests pass their own item list, whose first entry is the program;
 * one uses the command line of the running process. The file tests create real files in a
 * TestFolder, because the answer depends on what exists on disk.
 */
#include "foundation/system/TCommandLineParams.h"

#include "foundation/object/Exception.h"

#include "tests/support/TestFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Creates an empty file and closes it on return. EXPECT_TRUE is used because the ASSERT macros
// cannot stand in a function that returns a value.
QString MakeFile(const TestFolder& folder, const QString& name)
{
    const QString path = folder.File(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    return path;
}

} // namespace

TEST(CommandLineParams, ItemsCountAndProgramName)
{
    const TCommandLineParams params({QStringLiteral("/opt/dokalis/dokalis"), QStringLiteral("/Install"),
                                     QStringLiteral("C:/Dokumenty a data/podání.xml")});
    // The program name is item 0 and is not counted, so valid parameters run from 1 to GetCount().
    EXPECT_EQ(params.GetCount(), 2);
    EXPECT_EQ(params.GetProgramName(), "/opt/dokalis/dokalis");
    EXPECT_EQ(params.GetParam(1), "/Install");
    EXPECT_EQ(params.GetParam(2), "C:/Dokumenty a data/podání.xml");
    // An index outside the list gives an empty text, not an error.
    EXPECT_EQ(params.GetParam(3), "");
    EXPECT_EQ(params.GetParam(-1), "");
}

TEST(CommandLineParams, ProcessCommandLineStartsWithTheProgramsFullPath)
{
    const TCommandLineParams params;
    EXPECT_EQ(params.GetProgramName(), QCoreApplication::applicationFilePath());
    EXPECT_EQ(params.GetCount(), QCoreApplication::arguments().size() - 1);
}

TEST(CommandLineParams, FindParamMatchesMasksIgnoringCase)
{
    const TCommandLineParams params({QStringLiteral("dokalis"), QStringLiteral("/DeleteSourceFile"),
                                     QStringLiteral("/Install"), QStringLiteral("faktura-2025.XML")});
    struct Case
    {
        const char* mask;
        int start;
        int expected;
    };
    // The search begins at start and returns the item's own index, so "/INSTALL" from 3 misses
    // item 2. A mask must cover the whole item: three "?" do not match "2025". In "20[0-3][!6]*"
    // the 2 lies in the set and the 5 is not a 6. "*a*a*a*" finds nothing because no item from 1
    // on has three a's. The program name is searched only from 0.
    const Case cases[] = {
        {"/install", 1, 2},
        {"/INSTALL", 3, -1},
        {"/Install", 7, -1},
        {"/Ins*", 1, 2},
        {"/*", 1, 1},
        {"/*", 2, 2},
        {"*.xml", 1, 3},
        {"faktura-????.xml", 1, 3},
        {"faktura-???.xml", 1, -1},
        {"faktura-20[0-3][!6]*", 1, 3},
        {"faktura-20[!2]*", 1, -1},
        {"[/]install", 1, 2},
        {"*a*a*a*", 1, -1},
        {"*e*e*", 1, 1},
        {"dokalis", 0, 0},
        {"dokalis", 1, -1},
        {"", 1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(params.FindParam(QString::fromUtf8(c.mask), c.start), c.expected) << c.mask << " from " << c.start;
        EXPECT_EQ(params.HasParam(QString::fromUtf8(c.mask), c.start), c.expected != -1) << c.mask;
    }
}

TEST(CommandLineParams, UnclosedSetInMaskIsAnError)
{
    const TCommandLineParams params({QStringLiteral("dokalis"), QStringLiteral("/Install")});
    EXPECT_THROW(params.FindParam(QStringLiteral("/[a-z"), 1), EConvertError);
}

TEST(CommandLineParams, OnlyAnExistingFileAsFirstArgumentIsTheDocument)
{
    TestFolder folder;
    const QString document = MakeFile(folder, QStringLiteral("přiznání s mezerou.xml"));

    const TCommandLineParams fileFirst({QStringLiteral("dokalis"), document, QStringLiteral("/DeleteSourceFile")});
    EXPECT_TRUE(fileFirst.FirstParamIsFile());
    EXPECT_EQ(fileFirst.GetFileParam(), document);

    // The file exists, but only the first argument counts.
    const TCommandLineParams switchFirst(
        {QStringLiteral("dokalis"), QStringLiteral("/InsertDocumentToSend"), document});
    EXPECT_FALSE(switchFirst.FirstParamIsFile());
    EXPECT_EQ(switchFirst.GetFileParam(), "");

    // A folder exists as well, yet it is not a file.
    const TCommandLineParams folderFirst({QStringLiteral("dokalis"), folder.Path()});
    EXPECT_FALSE(folderFirst.FirstParamIsFile());

    const TCommandLineParams missingFile({QStringLiteral("dokalis"), folder.File(QStringLiteral("none.xml"))});
    EXPECT_FALSE(missingFile.FirstParamIsFile());

    const TCommandLineParams noArguments({QStringLiteral("dokalis")});
    EXPECT_FALSE(noArguments.FirstParamIsFile());
    EXPECT_EQ(noArguments.GetFileParam(), "");
}
