/*
 * Checks the rule that turns a relative name into a path below a root folder, or into nothing.
 * Accepted names come back joined to the root unchanged; anything absolute, climbing, oddly
 * spelled or passing through a link gives no path.
 */
#include "platform/storage/ContainedPath.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/TempFolder.h"

namespace {

TEST(ContainedPathTest, PlainRelativeNamesStayInside) {
    TempFolder root;
    const struct {
        const char* relative;
        const char* expected;
    } cases[] = {
        {"video.mp4", "video.mp4"},
        {"CrossPromo/Videos/game 1.mp4", "CrossPromo/Videos/game 1.mp4"},
        {"a.b-c_d/e", "a.b-c_d/e"},
        {"..hidden", "..hidden"},
    };
    // "..hidden" passes because only a whole part equal to ".." climbs; two leading dots do not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relative);
        const auto path = ContainedPath(root.path(), c.relative);
        ASSERT_TRUE(path);
        EXPECT_EQ(*path, root.path() / c.expected);
    }
}

TEST(ContainedPathTest, EverySpellingOfLeavingTheFolderIsRefused) {
    TempFolder root;
    const char* const cases[] = {
        "",
        "/etc/passwd",
        "../outside.mp4",
        "videos/../../outside.mp4",
        "videos/..",
        "./video.mp4",
        "videos//video.mp4",
        "videos/",
        "C:/video.mp4",
        "C:video.mp4",
        "..\\outside.mp4",
        "videos\\video.mp4",
        "~/video.mp4",
        "video\n.mp4",
    };
    for (const char* relative : cases) {
        SCOPED_TRACE(relative);
        EXPECT_FALSE(ContainedPath(root.path(), relative));
    }
    // The length is given because the text holds a null character; without it the view would end
    // after "vid", which is a good name.
    EXPECT_FALSE(ContainedPath(root.path(), std::string_view("vid\0eo.mp4", 10)));
    // Every letter here is allowed, so 241 of them can be refused only for their number.
    EXPECT_FALSE(ContainedPath(root.path(), std::string(241, 'a')));
}

TEST(ContainedPathTest, ALinkInsideTheFolderIsNeverWalkedThrough) {
    TempFolder root;
    TempFolder elsewhere;
    std::filesystem::create_symlink(elsewhere.path(), root.path() / "videos");
    std::ofstream(elsewhere.path() / "target.mp4") << "x";
    std::filesystem::create_symlink(elsewhere.path() / "target.mp4", root.path() / "clip.mp4");
    EXPECT_FALSE(ContainedPath(root.path(), "videos/clip.mp4"));
    EXPECT_FALSE(ContainedPath(root.path(), "videos"));
    EXPECT_FALSE(ContainedPath(root.path(), "clip.mp4"));
    // Neither "other" nor the clip exists: a path still to be created is accepted.
    EXPECT_TRUE(ContainedPath(root.path(), "other/clip.mp4"));
    // The folder named as the root is itself a link.
    EXPECT_FALSE(ContainedPath(root.path() / "videos", "new.mp4"));
}

}  // namespace
