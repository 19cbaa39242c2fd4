#include "foundation/system/TFileLock.h"
#include "foundation/system/VexCommon.h"
#include "tests/support/TestFolder.h"

#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>

namespace {

TEST(TFileLockTest, OneHolderAtATimeUntilItGoes)
{
    const TestFolder folder;
    const QString name = folder.File(QStringLiteral("a.lock"));
    std::unique_ptr<TFileLock> first = TFileLock::TryLock(name);
    ASSERT_TRUE(first);
    EXPECT_EQ(QFileInfo(name).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup), 0);
    // Another object of the same process is another holder.
    EXPECT_FALSE(TFileLock::TryLock(name));
    EXPECT_TRUE(TFileLock::TryLock(folder.File(QStringLiteral("b.lock"))));
    first.reset();
    EXPECT_TRUE(QFileInfo::exists(name));
    const std::unique_ptr<TFileLock> second = TFileLock::Lock(name);
    ASSERT_TRUE(second);
    second->RemoveFile();
    EXPECT_FALSE(QFileInfo::exists(name));
    EXPECT_THROW(TFileLock::TryLock(folder.File(QStringLiteral("missing/c.lock"))), EFCreateError);
}

// However its holder ends, the lock is free again; the file that stays
// behind does not hold anybody off.
TEST(TFileLockTest, AKilledHoldersLockIsFree)
{
    const TestFolder folder;
    const QString name = folder.File(QStringLiteral("a.lock"));
    EXPECT_EXIT(
        {
            const std::unique_ptr<TFileLock> lock = TFileLock::TryLock(name);
            std::raise(lock ? SIGKILL : SIGTERM);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_TRUE(QFileInfo::exists(name));
    EXPECT_TRUE(TFileLock::TryLock(name));
}

} // namespace
