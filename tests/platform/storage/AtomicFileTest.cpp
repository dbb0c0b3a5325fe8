/*
 * Checks AtomicFile against real folders: a write either replaces the whole file or leaves the old
 * one, and its helper file beside the target, named with the suffix ".~partial", does not outlast
 * a successful write. Failures are provoked by occupying that helper name beforehand, with a
 * folder or a link. The last test covers the sweep that clears such helpers after an interrupted
 * run.
 */
#include "platform/storage/AtomicFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/TempFolder.h"

namespace {

std::span<const std::byte> Bytes(const std::string& text) {
    return std::as_bytes(std::span<const char>(text.data(), text.size()));
}

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(AtomicFileTest, WritesAndReplacesAWholeFileLeavingNoTemporary) {
    TempFolder folder;
    const auto file = folder.path() / "clip.mp4";
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(file, Bytes("first"), error)) << error;
    ASSERT_TRUE(AtomicFile::Write(file, Bytes("second"), error)) << error;
    EXPECT_EQ(Read(file), "second");
    // Counting the entries catches a leftover under whatever name: after two writes only clip.mp4
    // may be there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(AtomicFileTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    TempFolder folder;
    const auto file = folder.path() / "clip.mp4";
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(file, Bytes("kept"), error));
    // A folder where the temporary would go makes its creation fail.
    std::filesystem::create_directory(folder.path() / "clip.mp4.~partial");
    EXPECT_FALSE(AtomicFile::Write(file, Bytes("lost"), error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Read(file), "kept");
    // The parent folder is not made on demand, so a write below a missing one fails and leaves
    // nothing behind.
    EXPECT_FALSE(AtomicFile::Write(folder.path() / "missing" / "clip.mp4", Bytes("x"), error));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));
}

TEST(AtomicFileTest, ALinkPlantedAtTheTemporaryNameIsNotFollowed) {
    TempFolder folder;
    TempFolder elsewhere;
    const auto victim = elsewhere.path() / "victim";
    std::ofstream(victim) << "untouched";
    std::filesystem::create_symlink(victim, folder.path() / "clip.mp4.~partial");
    std::string error;
    EXPECT_FALSE(AtomicFile::Write(folder.path() / "clip.mp4", Bytes("hostile"), error));
    // The refusal alone is not enough: opening through the link would already have emptied or
    // changed the file it points to.
    EXPECT_EQ(Read(victim), "untouched");
}

TEST(AtomicFileTest, LeftoversAreRemovedAndNothingElse) {
    TempFolder folder;
    std::filesystem::create_directories(folder.path() / "videos");
    std::ofstream(folder.path() / "videos" / "a.mp4.~partial") << "half";
    std::ofstream(folder.path() / "b.mp4.~partial") << "half";
    std::ofstream(folder.path() / "videos" / "a.mp4") << "whole";
    // Has the word but not the ".~partial" ending, so the sweep must keep it.
    std::ofstream(folder.path() / "partial") << "keep";
    TempFolder elsewhere;
    std::ofstream(elsewhere.path() / "c.~partial") << "outside";
    std::filesystem::create_symlink(elsewhere.path(), folder.path() / "link");
    // Two are removed, videos/a.mp4.~partial and b.mp4.~partial; the one reachable through the
    // link is neither counted nor deleted.
    EXPECT_EQ(AtomicFile::RemovePartialFiles(folder.path()), 2);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "videos" / "a.mp4"));
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "partial"));
    EXPECT_TRUE(std::filesystem::exists(elsewhere.path() / "c.~partial"));
    EXPECT_EQ(AtomicFile::RemovePartialFiles(folder.path() / "absent"), 0);
    // A link is refused as the starting folder too, not just when met on the way down.
    EXPECT_EQ(AtomicFile::RemovePartialFiles(folder.path() / "link"), 0);
    EXPECT_TRUE(std::filesystem::exists(elsewhere.path() / "c.~partial"));
}

}  // namespace
