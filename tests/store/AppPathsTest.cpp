/*
 * Checks how TAppPaths derives its folder and file names from the two roots it is given, and how
 * long its temporary folders last.
 */
#include "store/AppPaths.h"
#include "tests/support/TestFolder.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(AppPaths, FoldersOfTheProgramAndTheData)
{
    const TAppPaths paths(QStringLiteral("/opt/dokalis"), QStringLiteral("/home/u/.local/share/Orbo/Dokalis"));
    EXPECT_EQ(paths.GetManualsFolder(), QStringLiteral("/opt/dokalis/Manuals/"));
    EXPECT_EQ(paths.GetCertificatesFolder(), QStringLiteral("/opt/dokalis/Certificates/"));
    EXPECT_EQ(paths.GetDocumentSetupFile(), QStringLiteral("/home/u/.local/share/Orbo/Dokalis/DocumentSetup.xml"));
}

TEST(AppPaths, TheRunsTemporaryFoldersArePrivateAndGoWhenTheRunEnds)
{
    // Declared outside the block so that the paths can still be checked once the TAppPaths object
    // has been destroyed.
    QString base;
    QString folder;
    {
        const TAppPaths paths(QStringLiteral("/opt/dokalis"), QStringLiteral("/tmp"));
        base = paths.GetTempBaseFolder();
        folder = paths.CreateTempFolder();
        const QString second = paths.CreateTempFolder();
        EXPECT_NE(folder, second);
        EXPECT_TRUE(folder.startsWith(base));
        EXPECT_TRUE(folder.endsWith(u'/'));
        EXPECT_TRUE(QFileInfo(folder).isDir());
        EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
                  QFile::Permissions());
        // Leaves a file behind, so the clean-up has to remove a folder that is not empty. Being
        // declared after paths, the file is destroyed, and so closed, before the folders go.
        QFile file(folder + QStringLiteral("Main.htm"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_FALSE(QFileInfo::exists(base));
}
