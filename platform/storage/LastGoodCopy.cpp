#include "platform/storage/LastGoodCopy.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <span>
#include <string_view>
#include <system_error>

#include "platform/storage/AtomicFile.h"

namespace {

// A first line that names the format, then for each entry a line "<key bytes> <value bytes>"
// followed by the key, the value and a newline, then a last line "end": a file cut short
// anywhere lacks its end.
constexpr std::string_view kHeader = "tavoro preferences, last good copy 1\n";
constexpr std::string_view kEnd = "end\n";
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

}  // namespace

bool LastGoodCopy::Write(const std::filesystem::path& file, const Entries& entries,
                         std::string& error) {
    const std::string bytes = Encoded(entries);
    return AtomicFile::Write(file, std::as_bytes(std::span(bytes)), error);
}

std::optional<LastGoodCopy::Entries> LastGoodCopy::Read(const std::filesystem::path& file,
                                                        std::string& error) {
    std::error_code status;
    const std::uintmax_t size = std::filesystem::file_size(file, status);
    if (status) {
        error = status.message();
        return std::nullopt;
    }
    if (size > kMaxFileBytes) {
        error = "larger than any copy the game writes";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::optional<Entries> entries = Decoded(bytes);
    if (!entries) error = "not a whole copy";
    return entries;
}
