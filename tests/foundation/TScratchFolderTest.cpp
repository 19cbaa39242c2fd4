/*
 * Checks that a scratch folder is closed to other users, disappears with its object, and that what
 * killed processes left behind is removed without touching folders still in use. The fixture
 * points XDG_CACHE_HOME at a fresh test folder, so the entries listed belong to the running test
 * alone. Real leftovers come from death-test children that kill themselves halfway.
 */
#include "foundation/system/TScratchFolder.h"
#include "foundation/system/VexCommon.h"
#include "tests/support/EnvironmentOverride.h"
#include "tests/support/TestFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

namespace {

QStringList TempEntries()
{
    return QDir(TempFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

class TScratchFolderTest : public ::testing::Test
{
protected:
    // Must stay before Cache, whose initializer reads Folder.Path(). Members are destroyed in
    // reverse, so the override ends before the folder does.
    const TestFolder Folder;
    const TEnvironmentOverride Cache{"XDG_CACHE_HOME", Folder.Path()};
};

TEST_F(TScratchFolderTest, IsPrivateAndGoesWithItsContent)
{
    QString path;
    {
        const TScratchFolder scratch;
        path = scratch.Path();
        EXPECT_TRUE(path.startsWith(TempFolder()));
        EXPECT_TRUE(path.endsWith(u'/'));
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
            | QFile::WriteOther | QFile::ExeOther;
        EXPECT_EQ((QFile::permissions(path) & others).toInt(), 0);
        WriteFileText(scratch.File(QStringLiteral("a.tmp")), QStringLiteral("a"));
        ASSERT_TRUE(QDir().mkdir(scratch.File(QStringLiteral("inner"))));
        EXPECT_NE(TScratchFolder().Path(), path);
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(TempEntries(), QStringList());
}

// A process killed at any moment after making its scratch folder leaves it
// to the next one that looks; folders of running work and other temporary
// files stay.
TEST_F(TScratchFolderTest, OnlyWhatKilledProcessesLeftIsRemoved)
{
    const QString file = CreateTempFile(QStringLiteral(".tmp"));
    const QString folder = CreateTempFolder();
    const TScratchFolder live;
    WriteFileText(live.File(QStringLiteral("a.tmp")), QStringLiteral("a"));
    // However long the work has been running.
    QFile liveLock(live.Path().chopped(1) + QStringLiteral(".lock"));
    // The path ends with a slash, and chopped(1) drops it: ".../name/" becomes ".../name.lock", a
    // file beside the folder.
    ASSERT_TRUE(liveLock.open(QIODevice::ReadWrite));
    // A day-old lock must still count as held, so age alone cannot mark a folder as abandoned.
    ASSERT_TRUE(liveLock.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    liveLock.close();
    const QStringList kept = TempEntries();

    const std::function<void()> killedWhile[] = {
        [] {
            const TScratchFolder scratch;
            WriteFileText(scratch.File(QStringLiteral("b.tmp")), QStringLiteral("b"));
            // SIGKILL runs no destructors, so the folder stays on disk.
            std::raise(SIGKILL);
        },
        // Between deleting the folder and giving up the lock.
        [] {
            const TScratchFolder scratch;
            DeleteFolder(scratch.Path());
            std::raise(SIGKILL);
        },
    };
    // EXPECT_EXIT runs the call in a child process, so the kill spares this test while the
    // leftovers remain for it.
    for (const auto& killed : killedWhile)
        EXPECT_EXIT(killed(), ::testing::KilledBySignal(SIGKILL), "");
    // Without this check the test would also pass if the children had left nothing to remove.
    EXPECT_GT(TempEntries().size(), kept.size());

    RemoveAbandonedScratchFolders();

    EXPECT_EQ(TempEntries(), kept);
    EXPECT_TRUE(QFileInfo::exists(live.File(QStringLiteral("a.tmp"))));
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(QFileInfo::exists(folder));
}

} // namespace
