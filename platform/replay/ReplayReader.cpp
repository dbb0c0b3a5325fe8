/*
 * Checks a whole replay once, then steps through it item by item. Load reads the file and passes
 * its bytes to Read, which returns a reader only if Validate accepts them from the magic to the
 * last item. Validate and Next share ReadItem, so playback decodes exactly what was checked.
 * Frames are stored as changes to the frame before, kept in frame_, so items must be read in order
 * from the first. Errors are worded to follow a file's name, which Load puts in front.
 */
#include "platform/replay/ReplayReader.h"

#include <cmath>
#include <fstream>
#include <system_error>

#include "platform/replay/ReplayCoding.h"

using namespace ReplayCoding;

// Reads forward through the bytes; every read says whether the bytes held it.
class ReplayReader::Cursor {
public:
    Cursor(const std::string& bytes, std::size_t offset) : bytes_(bytes), offset_(offset) {}

    std::size_t offset() const { return offset_; }
    bool AtEnd() const { return offset_ == bytes_.size(); }

    bool Byte(std::uint8_t& out) {
        if (AtEnd()) return false;
        out = static_cast<std::uint8_t>(bytes_[offset_++]);
        return true;
    }
    bool Varint(std::uint64_t& out) {
        out = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            std::uint8_t b = 0;
            if (!Byte(b)) return false;
            // The tenth group holds a single bit; more is no 64-bit number.
            if (shift == 63 && b > 1) return false;
            out |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return true;
        }
        return false;
    }
    // On failure out may already hold the value that was too large, so callers must not use it.
    bool Bounded(std::uint64_t largest, std::uint64_t& out) {
        return Varint(out) && out <= largest;
    }
    // The bound is checked on the 64-bit value before narrowing, so the cast cannot wrap; largest
    // must not be negative.
    bool Int(int smallest, int largest, int& out) {
        std::uint64_t value = 0;
        if (!Bounded(static_cast<std::uint64_t>(largest), value)) return false;
        out = static_cast<int>(value);
        return out >= smallest;
    }
    bool Float(float& out) {
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) {
            std::uint8_t b = 0;
            if (!Byte(b)) return false;
            bits |= static_cast<std::uint32_t>(b) << (8 * i);
        }
        out = FloatOfBits(bits);
        return true;
    }
    bool Text(std::size_t largest, std::string& out) {
        std::uint64_t size = 0;
        if (!Bounded(largest, size)) return false;
        // Comparing with what is left, rather than adding size to the offset, cannot overflow, as
        // offset_ never passes the end.
        if (size > bytes_.size() - offset_) {
            // A text longer than what is left is a file cut short.
            offset_ = bytes_.size();
            return false;
        }
        out.assign(bytes_, offset_, size);
        offset_ += size;
        return true;
    }
    bool Entries(StoredEntries& out) {
        std::uint64_t count = 0;
        if (!Bounded(ReplayFormat::kMaxEntries, count)) return false;
        // The count is at most kMaxEntries by now, so a broken file cannot ask for a huge
        // allocation.
        out.resize(count);
        for (auto& [key, value] : out) {
            if (!Text(ReplayFormat::kMaxKeyBytes, key)) return false;
            if (!Text(ReplayFormat::kMaxValueBytes, value)) return false;
        }
        return true;
    }

private:
    // Held by reference: the string must outlive the cursor and stay unchanged while it reads.
    const std::string& bytes_;
    std::size_t offset_;
};

namespace {

// A frame time a frame can run with: more than nothing, at most ten seconds.
bool PlayableFrameTime(float seconds) {
    return std::isfinite(seconds) && seconds > 0.0f &&
           seconds <= ReplayFormat::FrameTimeOfTicks(ReplayFormat::kMaxFrameTicks);
}

// A pointer far off any screen is no pointer a window reported.
bool PlausibleCoordinate(float value) {
    constexpr float kFarthest = 4.0f * ReplayFormat::kMaxScreenSide;
    return std::isfinite(value) && std::fabs(value) <= kFarthest;
}

// Word 1 announces a raw float; an even word is twice a zig-zagged grid step from previous. After
// 10.0 (step 640), word 256 halves to 128, unzigzags to +64 and gives step 704, or 11.0. Taking
// previous by value lets a caller pass the same field as out.
bool ReadCoordinate(float previous, float& out, auto& cursor) {
    std::uint64_t word = 0;
    if (!cursor.Varint(word)) return false;
    if (word == 1) return cursor.Float(out) && PlausibleCoordinate(out);
    const std::optional<std::int64_t> from = GridOf(previous);
    // A step needs a previous value on the grid. The cap on the word keeps the sum far from
    // overflow; the result's range is checked afterwards.
    if (!from || (word & 1) || word > (std::uint64_t{1} << 27)) return false;
    out = OfGrid(*from + UnZigZag(word >> 1));
    return PlausibleCoordinate(out);
}

// Coded like a coordinate, but the previous time need not be whole ticks, since it is rounded
// first: after 1/60 s (167 ticks), word 4 means one tick more, 168 ticks or 0.0168 s.
bool ReadFrameTime(float previous, float& out, auto& cursor) {
    std::uint64_t word = 0;
    if (!cursor.Varint(word)) return false;
    if (word == 1) return cursor.Float(out) && PlayableFrameTime(out);
    if ((word & 1) || word > (std::uint64_t{1} << 28)) return false;
    out = ReplayFormat::FrameTimeOfTicks(RoundedTicks(previous) + UnZigZag(word >> 1));
    return PlayableFrameTime(out);
}

}  // namespace

std::optional<ReplayReader> ReplayReader::Read(std::string bytes, std::string& error) {
    if (bytes.size() > ReplayFormat::kMaxFileBytes) {
        error = "is larger than a replay can be (" +
                std::to_string(ReplayFormat::kMaxFileBytes >> 20) + " MiB)";
        return std::nullopt;
    }
    ReplayReader reader;
    reader.bytes_ = std::move(bytes);
    if (!reader.Validate(error)) return std::nullopt;
    return reader;
}

std::optional<ReplayReader> ReplayReader::Load(const std::filesystem::path& file,
                                               std::string& error) {
    std::error_code failed;
    const bool regular = std::filesystem::is_regular_file(file, failed);
    const std::uintmax_t size = regular ? std::filesystem::file_size(file, failed) : 0;
    std::optional<ReplayReader> reader;
    if (failed) {
        error = "cannot be read (" + failed.message() + ")";
    } else if (!regular) {
        error = "is not a file";
    } else if (size > ReplayFormat::kMaxFileBytes) {
        error = "is larger than a replay can be (" +
                std::to_string(ReplayFormat::kMaxFileBytes >> 20) + " MiB)";
    } else {
        std::ifstream in(file, std::ios::binary);
        std::string bytes(static_cast<std::size_t>(size), '\0');
        // A file that shrank after its size was taken fails here instead of leaving zeros at the
        // end of the buffer.
        if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) {
            error = "cannot be read";
        } else {
            reader = Read(std::move(bytes), error);
        }
    }
    if (!reader) error = file.string() + " " + error;
    return reader;
}

// Walks every item once to check it and count the frames, then rewinds to the first. end_ stays
// filled, so the run's end is known before playback reaches it.
bool ReplayReader::Validate(std::string& error) {
    const std::string magic(ReplayFormat::kMagic, ReplayFormat::kMagicSize);
    if (bytes_.compare(0, magic.size(), magic) != 0) {
        error = "is not a replay";
        return false;
    }
    Cursor cursor(bytes_, magic.size());
    std::uint64_t version = 0;
    if (!cursor.Varint(version)) {
        error = "is cut short in its start";
        return false;
    }
    // Tested before anything else is decoded, because the fields below are laid out as this
    // version has them.
    if (version != ReplayFormat::kVersion) {
        error = "is a replay of format version " + std::to_string(version) +
                "; this build reads version " + std::to_string(ReplayFormat::kVersion);
        return false;
    }
    std::uint64_t seed = 0, autoplay = 0;
    // The chain reads the fields in file order and stops at the first that fails.
    const bool whole = cursor.Text(ReplayFormat::kMaxBuildBytes, start_.build) &&
                       cursor.Bounded(UINT32_MAX, seed) &&
                       cursor.Int(0, ReplayFormat::kMaxScene, start_.scene) &&
                       cursor.Float(start_.frameTime) &&
                       cursor.Int(1, ReplayFormat::kMaxScreenSide, start_.screenWidth) &&
                       cursor.Int(1, ReplayFormat::kMaxScreenSide, start_.screenHeight) &&
                       cursor.Bounded(1, autoplay) && cursor.Entries(start_.stored);
    if (!whole || !PlayableFrameTime(start_.frameTime)) {
        // A cursor at the end means the bytes ran out; otherwise a value was out of bounds.
        error = cursor.AtEnd() ? "is cut short in its start" : "has a broken start";
        return false;
    }
    start_.seed = static_cast<std::uint32_t>(seed);
    start_.autoplay = autoplay == 1;
    framesBegin_ = offset_ = cursor.offset();
    frame_ = ReplayFrame{};
    // The first frame may leave out its time and screen, and then takes them from the start.
    frame_.frameTime = start_.frameTime;
    frame_.screenWidth = start_.screenWidth;
    frame_.screenHeight = start_.screenHeight;
    // The checking pass overwrites frame_, and the first step of playback must build on this same
    // state.
    const ReplayFrame first = frame_;
    Item item = Item::Over;
    do {
        if (end_ && !cursor.AtEnd()) {
            error = "goes on after its end";
            return false;
        }
        if (!ReadItem(cursor, item, error)) return false;
    } while (item != Item::Over);
    frameCount_ = framesRead_;
    framesRead_ = 0;
    offset_ = framesBegin_;
    frame_ = first;
    return true;
}

// One item at the cursor, checked; the frames' count so far names a broken one.
bool ReplayReader::ReadItem(Cursor& cursor, Item& item, std::string& error) {
    // Running out between items is no error, so a replay without an end section is accepted; only
    // a cut inside an item is refused.
    if (cursor.AtEnd()) {
        item = Item::Over;
        return true;
    }
    const std::string where = "frame " + std::to_string(framesRead_ + 1);
    std::uint8_t tag = 0;
    cursor.Byte(tag);
    bool ok = false;
    if (tag == kCheckSection) {
        item = Item::Check;
        std::uint64_t scene = 0;
        ok = cursor.Varint(check_.frame) && cursor.Bounded(ReplayFormat::kMaxScene, scene) &&
             cursor.Varint(check_.objects) && cursor.Varint(check_.randomDraws);
        check_.scene = static_cast<int>(scene);
        check_.transforms = 0;
        // The hash is eight plain bytes, low byte first, not a varint.
        for (int i = 0; ok && i < 8; ++i) {
            std::uint8_t b = 0;
            ok = cursor.Byte(b);
            check_.transforms |= static_cast<std::uint64_t>(b) << (8 * i);
        }
        // A check belongs to the frame just read: after 60 frames it must name frame 59. Testing
        // for zero first keeps the unsigned subtraction from wrapping.
        if (ok && (framesRead_ == 0 || check_.frame != framesRead_ - 1)) {
            error = "has a check of frame " + std::to_string(check_.frame) + " after " + where;
            return false;
        }
    } else if (tag == kEndSection) {
        item = Item::End;
        ReplayEnd end;
        ok = cursor.Varint(end.frames) && cursor.Entries(end.stored);
        if (ok && end.frames != framesRead_) {
            error = "ends after " + std::to_string(end.frames) + " frames but holds " +
                    std::to_string(framesRead_);
            return false;
        }
        // Filled in the checking pass only; when Next reads the section again the stored end is
        // left alone.
        if (ok && !end_) end_ = std::move(end);
    } else if (tag & kSection) {
        error = "holds an unknown section before " + where;
        return false;
    } else {
        item = Item::Frame;
        ReplayFrame& f = frame_;
        // Buttons and click are set afresh from each tag, while position, time and screen keep the
        // last frame's values unless their bit is set.
        f.down = tag & kDown;
        f.up = tag & kUp;
        f.held = tag & kHeld;
        f.click = OverlayClick::None;
        ok = true;
        if (tag & kPosition) {
            ok = ReadCoordinate(f.x, f.x, cursor) && ReadCoordinate(f.y, f.y, cursor);
        }
        if (ok && (tag & kFrameTime)) ok = ReadFrameTime(f.frameTime, f.frameTime, cursor);
        if (ok && (tag & kScreen)) {
            ok = cursor.Int(1, ReplayFormat::kMaxScreenSide, f.screenWidth) &&
                 cursor.Int(1, ReplayFormat::kMaxScreenSide, f.screenHeight);
        }
        if (ok && (tag & kClick)) {
            std::uint8_t click = 0;
            ok = cursor.Byte(click) && click >= 1 &&
                 click <= static_cast<std::uint8_t>(OverlayClick::CloseLeaderboards);
            f.click = static_cast<OverlayClick>(click);
        }
        ++framesRead_;
    }
    if (!ok) {
        error = cursor.AtEnd() ? "is cut short inside " + where : "holds a broken " + where;
    }
    return ok;
}

// Decodes the item at offset_ into frame_ or check_ and moves past it. At the end it returns Over
// however often it is called.
ReplayReader::Item ReplayReader::Next() {
    Cursor cursor(bytes_, offset_);
    Item item = Item::Over;
    std::string unused;
    // Validated when read: stepping again cannot fail.
    if (!ReadItem(cursor, item, unused)) return Item::Over;
    offset_ = cursor.offset();
    return item;
}

// Looks only at the tag and changes nothing. Any tag other than the two sections is a frame here,
// because Validate has refused unknown sections.
ReplayReader::Item ReplayReader::Peek() const {
    if (offset_ >= bytes_.size()) return Item::Over;
    const auto tag = static_cast<std::uint8_t>(bytes_[offset_]);
    if (tag == kCheckSection) return Item::Check;
    if (tag == kEndSection) return Item::End;
    return Item::Frame;
}
