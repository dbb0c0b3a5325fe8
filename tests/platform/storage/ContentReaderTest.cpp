/*
 * Checks how JSON text becomes typed values, or a list of problems naming the file and the member.
 * ReadPoint and ReadPoints are sample readers: they ask nodes for members with limits, and the
 * nodes note each problem while the reader carries on, so the value is dropped at the end if there
 * was one. The tests enter through text, through a file, or through a kept file whose parsed value
 * is reused while its text stays the same. Entries read alone keep their problems to themselves.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/storage/ContentReader.h"
#include "tests/support/TempFolder.h"

namespace {

struct Point {
    float x = 0.0f;
    int count = 0;
    std::string label;
    bool shown = false;
};

// Returns early only when the node is no object, which leaves one problem rather than four missing
// members. Past that point all members are read even if one fails, so a single read reports each
// broken one; the values gathered beside a problem never reach the caller.
Point ReadPoint(const ContentNode& node) {
    Point point;
    if (!node.RequireObject()) return point;
    point.x = node["x"].Number(-10.0f, 10.0f);
    point.count = node["count"].Integer(0, 100);
    point.label = node["label"].Text(1, 8);
    point.shown = node["shown"].Boolean();
    return point;
}

// At most 3 entries are allowed; a fourth refuses the list by its count, before its entries are
// looked at: [1,2,3,4] is reported for having 4 entries, not for its first entry being no object.
std::vector<Point> ReadPoints(const ContentNode& root) {
    return root["points"].List<Point>(3, ReadPoint);
}

ContentResult<std::vector<Point>> Read(const std::string& text) {
    return ReadContentText<std::vector<Point>>(text, "points.json", ReadPoints);
}

TEST(ContentReaderTest, ASoundTextGivesItsTypedValue) {
    const auto read = Read(R"({"points": [{"x": -2.5, "count": 7, "label": "a", "shown": true}]})");
    ASSERT_TRUE(read.value);
    EXPECT_TRUE(read.problems.empty());
    ASSERT_EQ(read.value->size(), 1u);
    EXPECT_EQ(read.value->front().x, -2.5f);
    EXPECT_EQ(read.value->front().count, 7);
    EXPECT_EQ(read.value->front().label, "a");
    EXPECT_TRUE(read.value->front().shown);
}

// Each broken text is refused whole, and its first problem names the file and the member.
TEST(ContentReaderTest, EveryProblemNamesFileAndMemberAndRefusesTheText) {
    const std::string good = R"("x": 1, "count": 1, "label": "a", "shown": false)";
    struct Case {
        std::string text;
        std::string problem;
    };
    // The two huge counts catch a check made after narrowing: cut to 32 bits, 18446744073709551615
    // becomes -1 and -9223372036854775808 becomes 0, which would pass as in range. 1e999 does not
    // fit a double and so is refused as invalid JSON, ahead of any range check. The 100 brackets
    // balance, so only their depth, over 32, is wrong.
    const std::vector<Case> cases = {
        {"{", "points.json: is not valid JSON"},
        {"[]", "points.json: points: is missing"},
        {R"({"points": 5})", "points.json: points: must be a list"},
        {R"({"points": [1,2,3,4]})", "points.json: points: has 4 entries, at most 3 are allowed"},
        {R"({"points": [7]})", "points.json: points[0]: must be an object"},
        {R"({"points": [{"count": 1, "label": "a", "shown": false}]})",
         "points.json: points[0].x: is missing"},
        {R"({"points": [{"x": "1", "count": 1, "label": "a", "shown": false}]})",
         "points.json: points[0].x: must be a number from -10 to 10"},
        {R"({"points": [{"x": 11, "count": 1, "label": "a", "shown": false}]})",
         "points.json: points[0].x: must be a number from -10 to 10"},
        {R"({"points": [{"x": 1, "count": 18446744073709551615, "label": "a", "shown": false}]})",
         "points.json: points[0].count: must be a whole number from 0 to 100"},
        {R"({"points": [{"x": 1, "count": -9223372036854775808, "label": "a", "shown": false}]})",
         "points.json: points[0].count: must be a whole number from 0 to 100"},
        {R"({"points": [{"x": 1, "count": 1.5, "label": "a", "shown": false}]})",
         "points.json: points[0].count: must be a whole number from 0 to 100"},
        {R"({"points": [{"x": 1, "count": 1, "label": "too long a label", "shown": false}]})",
         "points.json: points[0].label: must be a text of 1 to 8 characters"},
        {R"({"points": [{"x": 1, "count": 1, "label": "a", "shown": 1}]})",
         "points.json: points[0].shown: must be true or false"},
        {"{\"points\": [{" + good + "}, {" + good + ", \"x\": 1e999}]}",
         "points.json: is not valid JSON"},
        {std::string(100, '[') + std::string(100, ']'),
         "points.json: is nested deeper than 32 levels"},
    };
    for (const Case& c : cases) {
        const auto read = Read(c.text);
        EXPECT_FALSE(read.value) << c.text.substr(0, 80);
        // ASSERT rather than EXPECT, because front() on an empty list is undefined. The text is
        // cut to 80 characters to keep a failure message readable.
        ASSERT_FALSE(read.problems.empty()) << c.text.substr(0, 80);
        EXPECT_EQ(read.problems.front(), c.problem) << c.text.substr(0, 80);
    }
}

// A limit written as a float holds for the same number written in the file.
TEST(ContentReaderTest, ANumberAtItsLimitIsInRange) {
    // 0.1f widened to double is about 0.10000000149, a little more than the double 0.1 read from
    // the text. Compared as doubles, the number would fall below its own lower limit.
    const auto read = ReadContentText<float>(
        R"({"width": 0.1})", "w.json",
        [](const ContentNode& root) { return root["width"].Number(0.1f, 0.3f); });
    ASSERT_TRUE(read.value) << read.problems.front();
    EXPECT_EQ(*read.value, 0.1f);
}

TEST(ContentReaderTest, BracketsInsideTextsDoNotCountAsNesting) {
    const auto read =
        Read(R"({"points": [{"x": 1, "count": 1, "label": "[[[[[[[[", "shown": false}]})");
    EXPECT_TRUE(read.value) << (read.problems.empty() ? "" : read.problems.front());
}

TEST(ContentReaderTest, OnlyARegularFileOfSaneSizeIsRead) {
    TempFolder folder;
    // One byte over the limit, so this is the smallest file that must be refused: 4194305 bytes
    // against 4194304.
    std::ofstream(folder.path() / "huge.json") << std::string(kMaxContentFileBytes + 1, ' ');
    struct Case {
        std::filesystem::path file;
        std::string problem;
    };
    // A folder and a device exist and may even open, so the kind of file has to be judged before
    // reading; /dev/zero never reaches an end. Problems carry only the last part of the path, as
    // in "zero" for /dev/zero.
    const std::vector<Case> cases = {
        {folder.path() / "absent.json", "absent.json: the file is missing"},
        {folder.path(), folder.path().filename().string() + ": is not a regular file"},
        {"/dev/zero", "zero: is not a regular file"},
        {folder.path() / "huge.json", "huge.json: is larger than 4194304 bytes"},
    };
    for (const Case& c : cases) {
        const auto read = ReadContentFile<std::vector<Point>>(c.file, ReadPoints);
        EXPECT_FALSE(read.value) << c.file;
        // Exactly one problem: the reader is not run on a file that could not be read, or it would
        // add "points: is missing".
        ASSERT_EQ(read.problems.size(), 1u) << c.file;
        EXPECT_EQ(read.problems.front(), c.problem);
    }
}

TEST(ContentReaderTest, ANamedFileMustStayInItsFolder) {
    // The last name passes through two layers of escapes: the four backslashes here are two in the
    // JSON text and one in the parsed name, a\b.json.
    for (const char* name : {"../up.json", "/etc/passwd", "a/b.json", "..", "a\\\\b.json"}) {
        const auto read = ReadContentText<int>(
            std::string("{\"file\": \"") + name + "\"}", "index.json", [](const ContentNode& root) {
                // The refusal is noted on the node itself, so the text is refused even though this
                // reader goes on to return 0.
                EXPECT_FALSE(ContentFileIn("/content", root["file"]));
                return 0;
            });
        ASSERT_FALSE(read.problems.empty()) << name;
        EXPECT_EQ(read.problems.front(), "index.json: file: must be a file name in the same folder")
            << name;
    }
}

// Each point read alone: a broken one is named after its place and the others are kept.
TEST(ContentReaderTest, AnEntryReadAloneRefusesOnlyItself) {
    // The second entry has three faults and a sound count, the third is a bare number. Neither may
    // cost the first entry its value.
    const auto read = ReadContentText<std::vector<ContentResult<Point>>>(
        R"({"points": [{"x": 1, "count": 1, "label": "a", "shown": true}, {"x": "far", "count": 1},
                       7]})",
        "points.json", [](const ContentNode& root) {
            // Each entry gives a ContentResult of its own, so its problems do not reach the outer
            // read, which therefore still has a value.
            return root["points"].List<ContentResult<Point>>(
                3, [](const ContentNode& entry) { return entry.ReadAlone<Point>(ReadPoint); });
        });
    ASSERT_TRUE(read.value);
    ASSERT_EQ(read.value->size(), 3u);
    ASSERT_TRUE((*read.value)[0].value);
    EXPECT_EQ((*read.value)[0].value->label, "a");
    EXPECT_FALSE((*read.value)[1].value);
    // The place and the member are separate parts here, "points[1]: x:", where a problem in a list
    // read whole says "points[1].x:". The problems come in the order ReadPoint asks for its
    // members.
    EXPECT_EQ(
        (*read.value)[1].problems,
        (std::vector<std::string>{"points.json: points[1]: x: must be a number from -10 to 10",
                                  "points.json: points[1]: label: is missing",
                                  "points.json: points[1]: shown: is missing"}));
    EXPECT_EQ((*read.value)[2].problems,
              std::vector<std::string>{"points.json: points[2]: must be an object"});
}

TEST(ContentReaderTest, AChoiceIsOneOfItsTexts) {
    constexpr std::string_view kSizes[] = {"kecil", "besar"};
    struct Case {
        std::string text;
        std::string value;
        std::vector<std::string> problems;
    };
    const std::vector<Case> cases = {
        {R"({"size": "besar"})", "besar", {}},
        {R"({"size": "Besar"})", "", {"size.json: size: must be one of kecil, besar"}},
        {R"({"size": 2})", "", {"size.json: size: must be one of kecil, besar"}},
        {R"({})", "", {"size.json: size: is missing"}},
    };
    for (const Case& c : cases) {
        // Filled from inside the reader because the read's own result is a fixed 0. The choice is
        // compared exactly, so "Besar" is no match for "besar", and a number is refused with the
        // same words as a wrong text.
        std::string value;
        const auto read = ReadContentText<int>(c.text, "size.json", [&](const ContentNode& root) {
            value = root["size"].OneOf(kSizes);
            return 0;
        });
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(read.problems, c.problems) << c.text;
    }
}

TEST(ContentReaderTest, ARefusedFileIsOneLogLine) {
    LogCapture log;
    LogRefusedContent("points.json",
                      {"points.json: points: is missing", "points.json: b: is missing"});
    // Two problems still make one line: the first in full, the other only counted in "(and 1
    // more)".
    EXPECT_EQ(log.Count("content: refused"), 1);
    EXPECT_TRUE(log.Contains("content: refused points.json: points: is missing (and 1 more)"));
}

// Reads points.json in folder as a scene load does, counting how often its text is parsed.
ContentResult<std::vector<Point>> ReadKept(const TempFolder& folder, int& parses) {
    return ReadKeptContentFile<std::vector<Point>>(folder.path() / "points.json", "counted points",
                                                   [&parses](const ContentNode& root) {
                                                       ++parses;
                                                       return ReadPoints(root);
                                                   });
}

// Truncates the file, so it holds only the new text. Labels of one letter give files of equal
// length, which leaves the size useless as a sign of change.
void WritePoints(const TempFolder& folder, const std::string& label) {
    std::ofstream(folder.path() / "points.json", std::ios::trunc)
        << R"({"points": [{"x": 1, "count": 2, "label": ")" << label << R"(", "shown": true}]})";
}

TEST(ContentReaderTest, AKeptFileReadAgainUnchangedIsNotParsedAgain) {
    TempFolder folder;
    WritePoints(folder, "a");
    int parses = 0;
    const auto first = ReadKept(folder, parses);
    const auto second = ReadKept(folder, parses);
    EXPECT_EQ(parses, 1);
    // Both reads must give a value: the one without a parse is as complete as the first.
    ASSERT_TRUE(first.value && second.value);
    EXPECT_EQ(second.value->front().label, "a");
    EXPECT_EQ(second.value->front().count, 2);
}

// The file is read on every load, so a text changed between two loads, even to one of the same
// length written within the same tick of the file system's clock, is parsed again.
TEST(ContentReaderTest, AKeptFileThatChangedGivesItsNewValue) {
    TempFolder folder;
    int parses = 0;
    // The third text equals the first, yet the count reaches 3: only the latest text is compared,
    // and going back to an earlier one means parsing again.
    for (const char* label : {"a", "b", "a"}) {
        WritePoints(folder, label);
        const auto read = ReadKept(folder, parses);
        ASSERT_TRUE(read.value) << label;
        EXPECT_EQ(read.value->front().label, label);
    }
    EXPECT_EQ(parses, 3);
}

// Walks one path through missing, broken, broken again, missing and sound. A refusal is repeated
// with the same problems, never turned into an empty success, and does not stop a later sound file
// from being read.
TEST(ContentReaderTest, AKeptFileThatCannotBeReadIsRefusedOnEveryRead) {
    TempFolder folder;
    int parses = 0;
    const std::vector<std::string> missing{"points.json: the file is missing"};
    EXPECT_EQ(ReadKept(folder, parses).problems, missing);
    std::ofstream(folder.path() / "points.json") << R"({"points": 5})";
    const std::vector<std::string> broken{"points.json: points: must be a list"};
    EXPECT_EQ(ReadKept(folder, parses).problems, broken);
    EXPECT_EQ(ReadKept(folder, parses).problems, broken);
    std::filesystem::remove(folder.path() / "points.json");
    // Removing the file must bring back the "missing" problem, not the one remembered from the
    // broken text.
    EXPECT_EQ(ReadKept(folder, parses).problems, missing);
    WritePoints(folder, "a");
    EXPECT_TRUE(ReadKept(folder, parses).value);
}

}  // namespace
