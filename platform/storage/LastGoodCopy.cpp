#include "platform/storage/LastGoodCopy.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <string_view>
#include <system_error>

#include "platform/storage/AtomicFile.h"

namespace {

// The first format, and the body of a slot in the second: a first line that names the format,
// then for each entry a line "<key bytes> <value bytes>" followed by the key, the value and a
// newline, then a last line "end": a copy cut short anywhere lacks its end.
constexpr std::string_view kHeader = "tavoro preferences, last good copy 1\n";
constexpr std::string_view kEnd = "end\n";
// The second format's first line, followed by the slot size and a newline; the rest of the
// first block is blank. The two slots follow, each starting on a block of its own, so writing
// one never touches the other's blocks.
constexpr std::string_view kSlottedHeader = "tavoro preferences, last good copy 2, slots of ";
constexpr std::size_t kBlockBytes = 4096;
// A slot starts with "<number> <body bytes> <checksum>\n", then the body.
constexpr std::size_t kMaxSlotHeaderBytes = 64;
// Far beyond any store of the game; a damaged length cannot make the reader allocate more.
constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

std::string Encoded(const LastGoodCopy::Entries& entries) {
    std::string bytes(kHeader);
    for (const auto& [key, value] : entries) {
        bytes += std::to_string(key.size()) + " " + std::to_string(value.size()) + "\n";
        bytes += key;
        bytes += value;
        bytes += "\n";
    }
    bytes += kEnd;
    return bytes;
}

// Reads "<number><stop>" from the front of text.
bool TakeNumber(std::string_view& text, char stop, std::size_t& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end == text.data() + text.size() || *end != stop) return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()) + 1);
    return true;
}

std::optional<LastGoodCopy::Entries> Decoded(std::string_view text) {
    if (!text.starts_with(kHeader)) return std::nullopt;
    text.remove_prefix(kHeader.size());
    LastGoodCopy::Entries entries;
    while (text != kEnd) {
        std::size_t keySize = 0, valueSize = 0;
        if (!TakeNumber(text, ' ', keySize) || !TakeNumber(text, '\n', valueSize)) {
            return std::nullopt;
        }
        if (keySize > text.size() || valueSize >= text.size() - keySize) return std::nullopt;
        if (text[keySize + valueSize] != '\n') return std::nullopt;
        entries.emplace_back(text.substr(0, keySize), text.substr(keySize, valueSize));
        text.remove_prefix(keySize + valueSize + 1);
    }
    return entries;
}

// FNV-1a over the slot's number, its body's length and the body: a slot written only in part
// (a torn write) fails it.
std::uint64_t Checksum(std::uint64_t number, std::string_view body) {
    std::uint64_t hash = 14695981039346656037ull;
    const auto add = [&hash](std::string_view bytes) {
        for (const unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    };
    add(std::to_string(number) + " " + std::to_string(body.size()) + " ");
    add(body);
    return hash;
}

std::string Slot(std::uint64_t number, std::string_view body) {
    char checksum[17];
    std::snprintf(checksum, sizeof checksum, "%016llx",
                  static_cast<unsigned long long>(Checksum(number, body)));
    std::string slot =
        std::to_string(number) + " " + std::to_string(body.size()) + " " + checksum + "\n";
    slot += body;
    return slot;
}

struct SlotCopy {
    std::uint64_t number = 0;
    LastGoodCopy::Entries entries;
};

std::optional<SlotCopy> ReadSlot(std::string_view slot) {
    const std::size_t lineEnd = slot.substr(0, kMaxSlotHeaderBytes).find('\n');
    if (lineEnd == std::string_view::npos) return std::nullopt;
    std::string_view line = slot.substr(0, lineEnd + 1);
    std::size_t number = 0, size = 0;
    if (!TakeNumber(line, ' ', number) || !TakeNumber(line, ' ', size)) return std::nullopt;
    std::uint64_t checksum = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), checksum, 16);
    if (error != std::errc() || end != line.data() + line.size() - 1) return std::nullopt;
    const std::string_view rest = slot.substr(lineEnd + 1);
    if (size > rest.size()) return std::nullopt;
    const std::string_view body = rest.substr(0, size);
    if (Checksum(number, body) != checksum) return std::nullopt;
    std::optional<LastGoodCopy::Entries> entries = Decoded(body);
    if (!entries) return std::nullopt;
    return SlotCopy{number, std::move(*entries)};
}

// A file of the second format: its slot size and what each slot holds whole.
struct SlottedFile {
    std::size_t slotBytes = 0;
    std::optional<SlotCopy> slots[2];

    // The slot holding the newest whole copy, or -1 for none.
    int Newest() const {
        if (!slots[0] && !slots[1]) return -1;
        if (!slots[1]) return 0;
        if (!slots[0]) return 1;
        return slots[1]->number > slots[0]->number ? 1 : 0;
    }
};

std::optional<SlottedFile> ReadSlotted(std::string_view bytes) {
    if (!bytes.starts_with(kSlottedHeader)) return std::nullopt;
    std::string_view text = bytes.substr(kSlottedHeader.size(), kMaxSlotHeaderBytes);
    SlottedFile file;
    if (!TakeNumber(text, '\n', file.slotBytes)) return std::nullopt;
    if (file.slotBytes == 0 || file.slotBytes % kBlockBytes != 0 ||
        bytes.size() != kBlockBytes + 2 * file.slotBytes) {
        return std::nullopt;
    }
    for (int i = 0; i < 2; ++i) {
        file.slots[i] = ReadSlot(bytes.substr(kBlockBytes + i * file.slotBytes, file.slotBytes));
    }
    return file;
}

std::string Reason(const char* step) {
    return std::string(step) + ": " + std::strerror(errno);
}

bool ReadAll(int fd, std::string& bytes, std::string& error) {
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = Reason("read");
            return false;
        }
        if (n == 0) return true;
        bytes.append(buffer, static_cast<std::size_t>(n));
        if (bytes.size() > kMaxFileBytes) {
            error = "larger than any copy the game writes";
            return false;
        }
    }
}

bool WriteAllAt(int fd, std::string_view bytes, off_t offset, std::string& error) {
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = Reason("write");
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
        offset += n;
    }
    return true;
}

enum class InPlace { Written, NotPossible, Failed };

// Writes `body` over the slot that does not hold the newest whole copy, so that copy stays
// whatever happens to this write. NotPossible when the file is missing, of the first format or
// its slots are too small.
InPlace WriteInPlace(const std::filesystem::path& path, std::string_view body, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return InPlace::NotPossible;
    std::string bytes;
    InPlace outcome = InPlace::NotPossible;
    if (ReadAll(fd, bytes, error)) {
        const std::optional<SlottedFile> file = ReadSlotted(bytes);
        if (file && body.size() + kMaxSlotHeaderBytes <= file->slotBytes) {
            const int newest = file->Newest();
            const int target = newest == 0 ? 1 : 0;
            const std::uint64_t number = newest < 0 ? 1 : file->slots[newest]->number + 1;
            const off_t offset = static_cast<off_t>(kBlockBytes + target * file->slotBytes);
            outcome = WriteAllAt(fd, Slot(number, body), offset, error) ? InPlace::Written
                                                                        : InPlace::Failed;
            if (outcome == InPlace::Written && ::fdatasync(fd) != 0) {
                error = Reason("fdatasync");
                outcome = InPlace::Failed;
            }
        }
    }
    ::close(fd);
    return outcome;
}

// A new file whose slots hold `body` twice over, with `body` in the first, every byte of it
// written so its space is claimed on the disk.
std::optional<std::string> NewFile(std::string_view body, std::string& error) {
    std::size_t slotBytes = LastGoodCopy::kMinSlotBytes;
    while (slotBytes < 2 * (body.size() + kMaxSlotHeaderBytes)) slotBytes *= 2;
    if (kBlockBytes + 2 * slotBytes > kMaxFileBytes) {
        error = "the store is larger than a last good copy may be";
        return std::nullopt;
    }
    std::string bytes(kSlottedHeader);
    bytes += std::to_string(slotBytes) + "\n";
    bytes.resize(kBlockBytes, ' ');
    bytes += Slot(1, body);
    bytes.resize(kBlockBytes + 2 * slotBytes, '\0');
    return bytes;
}

}  // namespace

bool LastGoodCopy::Write(const std::filesystem::path& file, const Entries& entries,
                         std::string& error) {
    const std::string body = Encoded(entries);
    switch (WriteInPlace(file, body, error)) {
        case InPlace::Written:
            return true;
        case InPlace::Failed:
            return false;
        case InPlace::NotPossible:
            break;
    }
    const std::optional<std::string> bytes = NewFile(body, error);
    return bytes && AtomicFile::Write(file, std::as_bytes(std::span(*bytes)), error);
}

std::optional<LastGoodCopy::Entries> LastGoodCopy::Read(const std::filesystem::path& file,
                                                        std::string& error) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    std::string bytes;
    const bool read = ReadAll(fd, bytes, error);
    ::close(fd);
    if (!read) return std::nullopt;
    if (bytes.starts_with(kHeader)) {
        std::optional<Entries> entries = Decoded(bytes);
        if (!entries) error = "not a whole copy";
        return entries;
    }
    std::optional<SlottedFile> slotted = ReadSlotted(bytes);
    const int newest = slotted ? slotted->Newest() : -1;
    if (newest < 0) {
        error = "not a whole copy";
        return std::nullopt;
    }
    return std::move(slotted->slots[newest]->entries);
}
