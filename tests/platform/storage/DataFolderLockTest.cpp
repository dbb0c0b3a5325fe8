/*
 * Checks the lock that lets one holder at a time use a data folder. Acquire makes a lock file in
 * the folder and tells three outcomes apart: held, in use by another, and unavailable with a
 * reason. Release hands the folder on without the lock object being destroyed.
 */
#include "platform/storage/DataFolderLock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/TempFolder.h"

namespace {

using Outcome = DataFolderLock::Outcome;

// Each lock is its own open of the file, so two in one process stand for two copies.
TEST(DataFolderLockTest, OneHolderAtATime) {
    TempFolder folder;
    std::string why;
    DataFolderLock first, second;
    ASSERT_EQ(first.Acquire(folder.path(), why), Outcome::Held) << why;
    EXPECT_TRUE(std::filesystem::exists(folder.path() / DataFolderLock::kFileName));
    EXPECT_EQ(second.Acquire(folder.path(), why), Outcome::InUse);
    first.Release();
    EXPECT_EQ(second.Acquire(folder.path(), why), Outcome::Held) << why;
}

TEST(DataFolderLockTest, ANoLockCanBeTakenSaysWhy) {
    TempFolder folder;
    struct Case {
        const char* what;
        std::filesystem::path folder;
    };
    // The link points to a name that does not exist, so an open that followed it would create
    // "elsewhere"; the last check would then find it.
    std::filesystem::create_symlink(folder.path() / "elsewhere",
                                    folder.path() / DataFolderLock::kFileName);
    const Case cases[] = {
        {"a missing folder", folder.path() / "absent"},
        {"a link planted at the lock's name", folder.path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataFolderLock lock;
        std::string why;
        EXPECT_EQ(lock.Acquire(c.folder, why), Outcome::Unavailable);
        // The reason must name the lock file, so whoever reads it knows which path failed.
        EXPECT_NE(why.find(DataFolderLock::kFileName), std::string::npos) << why;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "elsewhere"));
}

}  // namespace
