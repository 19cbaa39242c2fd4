/*
 * Checks where the program's paths lead and how long its temporary folders live. The private user
 * folders are set up before the paths are asked for, so the expected places lie inside the test's
 * own tree. One path object is queried again after a registry write, which shows that the data
 * folder is worked out anew on request.
 */
#include "shell/setup/TAppPaths.h"
#include "tests/shell/ShellTestSupport.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

TEST(AppPathsTest, DataFolderComesFromTheRegistryTrimmedElseTheUsersDataFolder)
{
    const TPrivateUserFolders folders;
    TAppPaths paths;
    const QString standard = folders.File(QStringLiteral("data/Orbo/Dokalis/"));
    EXPECT_EQ(paths.GetDataFolder(), standard);
    TAppPaths::GetDataFolderValue().WriteString(QStringLiteral("  /srv/dokalis  "));
    EXPECT_EQ(paths.GetDataFolder(), QStringLiteral("/srv/dokalis/"));
    EXPECT_EQ(paths.GetDatabaseFile(), QStringLiteral("/srv/dokalis/Dbase/Dokalis.fdb"));
    EXPECT_EQ(paths.GetKeyDictionariesFile(), QStringLiteral("/srv/dokalis/KeyDictionaries.xml"));
    // A value of blanks counts as no value, so the standard folder returns.
    TAppPaths::GetDataFolderValue().WriteString(QStringLiteral("   "));
    EXPECT_EQ(paths.GetDataFolder(), standard);
    EXPECT_TRUE(paths.GetHistoryFile().startsWith(paths.GetProgramFolder()));
    EXPECT_TRUE(paths.GetProgramFolder().endsWith(u'/'));
}

TEST(AppPathsTest, TemporaryFoldersShareAPrivateBaseThatGoesWithTheRun)
{
    const TPrivateUserFolders folders;
    QString base;
    {
        TAppPaths paths;
        const QString first = paths.CreateTempFolder();
        const QString second = paths.CreateTempFolder();
        EXPECT_NE(first, second);
        // The trailing slash is cut first, since QFileInfo would otherwise see an empty file name
        // and take the folder itself for its parent.
        base = QFileInfo(first.chopped(1)).absolutePath();
        EXPECT_EQ(QFileInfo(second.chopped(1)).absolutePath(), base);
        EXPECT_TRUE(QFileInfo(first.chopped(1)).fileName().contains(QRegularExpression(QStringLiteral("^\\d{8}$"))));
        EXPECT_EQ(AccessBits(base), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The base must vanish even with a file left in it, once the path object goes out of
        // scope.
        WriteFile(first + QStringLiteral("page.html"), "<p/>");
    }
    EXPECT_FALSE(QFileInfo::exists(base));
}

TEST(AppPathsTest, UrlWithoutScheme)
{
    EXPECT_EQ(UrlWithoutScheme(QStringLiteral("https://www.example.cz/a")), QStringLiteral("www.example.cz/a"));
    // The scheme is matched in any letter case, while one other than http or https stays.
    EXPECT_EQ(UrlWithoutScheme(QStringLiteral("HTTP://x")), QStringLiteral("x"));
    EXPECT_EQ(UrlWithoutScheme(QStringLiteral("ftp://x")), QStringLiteral("ftp://x"));
}

} // namespace
