/*
 * Checks the replay format by writing runs and reading them back. A file is a start, then frames
 * with world checks among them, then an end, which a crashed run lacks. Record builds such a file
 * in memory and notes where each frame and check ends; the tests compare what the reader returns,
 * cut the bytes at each length and put wrong ones in. The writer codes a frame against the one
 * before it, so the frames of a run must go through one writer in order, while starts, checks and
 * ends come from static calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/replay/ReplayReader.h"
#include "platform/replay/ReplayWriter.h"

namespace {

ReplayStart SomeStart() {
    ReplayStart start;
    start.build = "abc123";
    // Above the largest signed 32-bit value, so a seed squeezed through an int would not come
    // back.
    start.seed = 4'000'000'000u;
    start.scene = 5;
    start.frameTime = 1.0f / 60.0f;
    start.screenWidth = 405;
    start.screenHeight = 810;
    start.autoplay = true;
    // The second value is JSON broken off in the middle: stored text must come back as it is,
    // whether or not it parses.
    start.stored = {{"GameData", R"({"CoinCount":7})"}, {"GameData.unreadable", "{\"Coin"}};
    return start;
}

ReplayFrame Pointer(bool down, bool up, bool held, float x, float y) {
    ReplayFrame frame;
    frame.down = down;
    frame.up = up;
    frame.held = held;
    frame.x = x;
    frame.y = y;
    frame.screenWidth = 405;
    frame.screenHeight = 810;
    return frame;
}

// Frames of every kind a run makes: whole pixels and a bot's fractions, -0, far corners, a
// window's frame times in tenths of a millisecond and a fixed 1/60, a turn of the screen, each
// overlay click.
std::vector<ReplayFrame> VariedFrames() {
    std::vector<ReplayFrame> frames;
    frames.push_back(Pointer(false, false, false, 0.0f, 0.0f));
    frames.push_back(Pointer(true, false, true, 200.0f, 400.0f));
    frames.push_back(Pointer(false, false, true, 201.5f, 399.25f));
    frames.push_back(Pointer(false, false, true, 123.456789f, -0.0f));
    frames.push_back(Pointer(false, true, false, 60000.0f, 1e-7f));
    frames.push_back(Pointer(true, true, false, 10.0f, 10.0f));
    ReplayFrame timed = Pointer(false, false, false, 10.0f, 10.0f);
    // 0.0167 and 0.25 are whole tenths of a millisecond, 1/60 and 0.016702 are not, and both kinds
    // must come back exactly.
    for (float seconds : {0.0167f, 0.0169f, 1.0f / 60.0f, 0.25f, 9.5f, 0.016702f}) {
        timed.frameTime = seconds;
        frames.push_back(timed);
    }
    ReplayFrame turned = timed;
    turned.screenWidth = 810;
    turned.screenHeight = 405;
    frames.push_back(turned);
    for (OverlayClick click : {OverlayClick::CloseInterstitial, OverlayClick::SkipVideo,
                               OverlayClick::CloseLeaderboards}) {
        ReplayFrame clicked = turned;
        clicked.click = click;
        frames.push_back(clicked);
    }
    return frames;
}

// The offsets count from the first byte of the file, start record included, so they can be
// compared directly with a cut length.
struct Recording {
    std::string bytes;
    std::vector<std::size_t> frameEnds;  // where each frame ends
    std::vector<std::size_t> checkEnds;
};

Recording Record(const std::vector<ReplayFrame>& frames, bool withEnd) {
    Recording recording{ReplayWriter::Start(SomeStart()), {}, {}};
    ReplayWriter writer(SomeStart());
    std::uint8_t bytes[ReplayWriter::kMaxCheckBytes];
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const std::size_t n = writer.Frame(frames[i], bytes);
        recording.bytes.append(reinterpret_cast<const char*>(bytes), n);
        recording.frameEnds.push_back(recording.bytes.size());
        // A check follows every fourth frame: i = 3, 7, 11 and 15 for the 16 varied frames. Mixing
        // i into the values makes each check differ, so one read in the wrong place is noticed.
        if (i % 4 == 3) {
            const WorldCheck check{i, 5, 300 + i, 1000 * i, 0xfedcba9876543210ull ^ i};
            const std::size_t c = ReplayWriter::Check(check, bytes);
            recording.bytes.append(reinterpret_cast<const char*>(bytes), c);
            recording.checkEnds.push_back(recording.bytes.size());
        }
    }
    if (withEnd) recording.bytes += ReplayWriter::End({frames.size(), SomeStart().stored});
    return recording;
}

// Plain == holds between 0 and -0, so the sign is compared apart. A NaN never equals itself, so
// two NaNs of the same sign are let through by the second half.
bool SameBits(float a, float b) {
    return std::signbit(a) == std::signbit(b) && (a == b || (std::isnan(a) && std::isnan(b)));
}

TEST(ReplayFormatTest, EveryFrameComesBackAsWritten) {
    const std::vector<ReplayFrame> frames = VariedFrames();
    std::string error;
    std::optional<ReplayReader> reader = ReplayReader::Read(Record(frames, true).bytes, error);
    ASSERT_TRUE(reader) << error;
    EXPECT_EQ(reader->start().build, "abc123");
    EXPECT_EQ(reader->start().seed, 4'000'000'000u);
    EXPECT_EQ(reader->start().scene, 5);
    EXPECT_TRUE(reader->start().autoplay);
    EXPECT_EQ(reader->start().stored, SomeStart().stored);
    EXPECT_EQ(reader->frameCount(), frames.size());
    std::size_t frame = 0, checks = 0;
    for (ReplayReader::Item item = reader->Next(); item != ReplayReader::Item::End;
         item = reader->Next()) {
        // A failed ASSERT leaves the test, so a reader that kept answering Over could not keep
        // this loop turning.
        ASSERT_NE(item, ReplayReader::Item::Over);
        if (item == ReplayReader::Item::Check) {
            // A check comes after its frame, which the counter already includes. The first check
            // arrives when 4 frames have been read and names frame 3.
            EXPECT_EQ(reader->check().frame, frame - 1);
            EXPECT_EQ(reader->check().transforms, 0xfedcba9876543210ull ^ (frame - 1));
            ++checks;
            continue;
        }
        const ReplayFrame& read = reader->frame();
        const ReplayFrame& written = frames[frame++];
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_EQ(read.down, written.down);
        EXPECT_EQ(read.up, written.up);
        EXPECT_EQ(read.held, written.held);
        EXPECT_TRUE(SameBits(read.x, written.x)) << read.x << " for " << written.x;
        EXPECT_TRUE(SameBits(read.y, written.y)) << read.y << " for " << written.y;
        EXPECT_EQ(read.frameTime, written.frameTime);
        EXPECT_EQ(read.screenWidth, written.screenWidth);
        EXPECT_EQ(read.screenHeight, written.screenHeight);
        EXPECT_EQ(read.click, written.click);
    }
    EXPECT_EQ(frame, frames.size());
    EXPECT_EQ(checks, frames.size() / 4);
    ASSERT_TRUE(reader->end());
    EXPECT_EQ(reader->end()->frames, frames.size());
}

// An unchanged frame, held or not, is one byte; a mouse's step of a few pixels a few more.
TEST(ReplayFormatTest, AFrameLikeTheOneBeforeCostsOneByte) {
    ReplayWriter writer(SomeStart());
    std::uint8_t bytes[ReplayWriter::kMaxFrameBytes];
    ReplayFrame frame = Pointer(false, false, false, 0.0f, 0.0f);
    // The writer starts out from the start record's screen size, and matching it here lets even
    // the first frame count as unchanged.
    frame.screenWidth = SomeStart().screenWidth;
    frame.screenHeight = SomeStart().screenHeight;
    EXPECT_EQ(writer.Frame(frame, bytes), 1u);
    EXPECT_EQ(writer.Frame(frame, bytes), 1u);
    frame.held = true;
    EXPECT_EQ(writer.Frame(frame, bytes), 1u);
    frame.x = 3.0f;
    frame.y = -2.0f;
    EXPECT_LE(writer.Frame(frame, bytes), 5u);
    // A window's steady frames, a tick or two apart.
    for (float seconds : {0.0167f, 0.0166f, 0.0168f, 0.0167f}) {
        frame.frameTime = seconds;
        EXPECT_LE(writer.Frame(frame, bytes), 2u) << seconds;
    }
}

// A file cut anywhere inside its start or a frame is refused as cut short; one cut where a frame
// or a check ends is a crashed run's replay of the frames before the cut.
TEST(ReplayFormatTest, ACutFileIsRefusedUnlessItEndsWhereAFrameDoes) {
    const Recording recording = Record(VariedFrames(), false);
    const std::size_t startSize = ReplayWriter::Start(SomeStart()).size();
    // Every length short of the whole is tried. A cut right after the start is a valid replay of
    // no frames, and one right after a check holds as many frames as one just before it.
    for (std::size_t cut = 0; cut < recording.bytes.size(); ++cut) {
        SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
        std::string error;
        const std::optional<ReplayReader> reader =
            ReplayReader::Read(recording.bytes.substr(0, cut), error);
        std::uint64_t frames = 0;
        bool boundary = cut == startSize;
        for (std::size_t end : recording.frameEnds) {
            frames += end <= cut ? 1 : 0;
            boundary = boundary || end == cut;
        }
        for (std::size_t end : recording.checkEnds) boundary = boundary || end == cut;
        if (!boundary) {
            EXPECT_FALSE(reader);
            // A file shorter than the magic cannot be told to be a replay at all, so its message
            // differs from that of a later cut.
            EXPECT_NE(error.find(cut < ReplayFormat::kMagicSize ? "not a replay" : "cut short"),
                      std::string::npos)
                << error;
            continue;
        }
        ASSERT_TRUE(reader) << error;
        EXPECT_EQ(reader->frameCount(), frames);
        // The recording was made without an end, so the reader must accept these files and still
        // report none.
        EXPECT_FALSE(reader->end());
    }
}

// A check with default fields, which names frame 0. Placed right after the start, it refers to a
// frame that has not been read, and the reader must refuse it.
std::string CheckBytes() {
    std::uint8_t bytes[ReplayWriter::kMaxCheckBytes];
    const std::size_t n = ReplayWriter::Check(WorldCheck{}, bytes);
    return std::string(reinterpret_cast<const char*>(bytes), n);
}

TEST(ReplayFormatTest, WhatIsNoReplayOfThisVersionIsRefusedWithWhy) {
    const std::string magic(ReplayFormat::kMagic, ReplayFormat::kMagicSize);
    const std::string valid = Record(VariedFrames(), true).bytes;
    struct Case {
        std::string name;
        std::string bytes;
        std::string said;
    };
    // The expected words show which rule fires first. A magic with only a version behind it gets
    // the version message, not "cut short", so the version is judged before the rest is read. The
    // extra zero byte is made with a count because a "\0" literal would append nothing.
    const std::vector<Case> cases = {
        {"empty", "", "is not a replay"},
        {"text", "{\"GameData\": 1}\n", "is not a replay"},
        {"another version", magic + "\x02", "format version 2; this build reads version 1"},
        {"a far newer version", magic + "\xff\x01", "format version 255"},
        {"a start without its record", valid.substr(0, magic.size() + 12), "cut short"},
        {"bytes after the end", valid + std::string(1, '\0'), "goes on after its end"},
        {"an unknown section", ReplayWriter::Start(SomeStart()) + "\xc5", "unknown section"},
        {"a check before any frame", ReplayWriter::Start(SomeStart()) + CheckBytes(),
         "a check of frame 0 after frame 1"},
        {"too large", std::string(ReplayFormat::kMaxFileBytes + 1, '\0'), "larger than"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ReplayReader::Read(c.bytes, error)) << c.name;
        EXPECT_NE(error.find(c.said), std::string::npos) << c.name << ": " << error;
        // The reason has to stay a single line, even for input that itself holds a newline, as the
        // text case does.
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.name << ": " << error;
    }
}

}  // namespace
