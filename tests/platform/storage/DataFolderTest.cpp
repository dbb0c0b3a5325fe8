/*
 * Checks where the data folder lands and when it is created. The default is computed from two
 * strings passed in, while a chosen folder is process-wide state: Set stores it, and Get makes it
 * absolute, creates it on disk and returns it. A fixture clears that choice after each test, or it
 * would carry over into the next.
 */
#include "platform/storage/DataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Log.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class DataFolderTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the choice is dropped while temp still exists.
    ~DataFolderTest() override { DataFolder::Set({}); }

    LogCapture log;
    TempFolder temp;
};

TEST(DataFolderDefaultTest, FollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        fs::path expected;
    };
    // An empty or relative first value counts as unset; with no usable home either, the result is
    // an empty path.
    for (const Case& c : {
             Case{"/srv/data", "/home/ayu", "/srv/data/tavoro"},
             Case{nullptr, "/home/ayu", "/home/ayu/.local/share/tavoro"},
             Case{"", "/home/ayu", "/home/ayu/.local/share/tavoro"},
             Case{"relative/data", "/home/ayu", "/home/ayu/.local/share/tavoro"},
             Case{"/srv/data", nullptr, "/srv/data/tavoro"},
             Case{nullptr, nullptr, fs::path()},
             Case{nullptr, "", fs::path()},
         }) {
        EXPECT_EQ(DataFolder::DefaultFor(c.xdgDataHome, c.home), c.expected)
            << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << " / "
            << (c.home ? c.home : "(unset)");
    }
}

TEST_F(DataFolderTest, ChosenFolderIsCreatedOnDemand) {
    const fs::path chosen = temp.path() / "nested" / "data";
    DataFolder::Set(chosen);
    EXPECT_FALSE(fs::exists(chosen));
    EXPECT_EQ(DataFolder::Get(), chosen);
    EXPECT_TRUE(fs::is_directory(chosen));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DataFolderTest, RelativeChoiceIsMadeAbsolute) {
    DataFolder::Set("relative-data-dir");
    EXPECT_EQ(DataFolder::Get(), fs::absolute("relative-data-dir"));
    // Get created this folder under the working directory, outside temp, so it is removed by hand.
    fs::remove(fs::absolute("relative-data-dir"));
}

TEST_F(DataFolderTest, UncreatableFolderIsReportedOnce) {
    std::ofstream(temp.path() / "plain-file") << "not a folder";
    // A path below a regular file cannot be created, even by root.
    const fs::path blocked = temp.path() / "plain-file" / "data";
    DataFolder::Set(blocked);
    EXPECT_EQ(DataFolder::Get(), blocked);
    EXPECT_EQ(DataFolder::Get(), blocked);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.Contains("could not create the data folder"));
}

}  // namespace
