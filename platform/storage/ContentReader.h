#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/AssetCache.h"
#include "platform/engine/Color.h"
#include "platform/storage/Json.h"

// Reads a shipped data file (levels, skins, the quiz bank, the promotion catalogue, settings)
// into a typed value. Every problem names the file and the member, as in
//   "skins.json: [3].price: must be a whole number from 0 to 1000000"
// and a file with any problem is refused whole, so the game keeps the data it had; only an entry
// read alone (ReadAlone) is refused by itself.

template <class T>
struct ContentResult;

class ContentNode {
public:
    // The problems of one document, shared by every node read from it.
    struct Document {
        std::string name;
        std::vector<std::string> problems;
    };

    ContentNode(const Json* json, std::string path, std::shared_ptr<Document> document)
        : json_(json), path_(std::move(path)), document_(std::move(document)) {}

    const std::string& path() const { return path_; }
    // The value itself; null when the member is absent.
    const Json& json() const;
    bool Present() const { return json_ != nullptr; }
    bool Has(std::string_view member) const;

    // A member of this object; absent when this is no object or has no such member.
    ContentNode operator[](std::string_view member) const;

    // Typed reads. A wrong type, an absent member or a value out of range records one problem
    // and gives the fallback.
    bool RequireObject() const;
    float Number(float min, float max, float fallback = 0.0f) const;
    int Integer(int min, int max, int fallback = 0) const;
    bool Boolean(bool fallback = false) const;
    // Lengths are in bytes of UTF-8.
    std::string Text(std::size_t minLength = 1, std::size_t maxLength = 256) const;
    // A colour written "#RRGGBB" or "#RRGGBBAA"; anything else gives a clear colour.
    Color HexColor() const;
    // One of allowed, or "must be one of a, b, c" and an empty text.
    std::string OneOf(std::span<const std::string_view> allowed) const;
    // Absent is no problem for these.
    std::optional<float> OptionalNumber(float min, float max) const;
    std::optional<std::string> OptionalText(std::size_t minLength = 1,
                                            std::size_t maxLength = 256) const;

    // A list of at most maxCount entries, each read by read(const ContentNode&) -> T. A list
    // longer than that is one problem and none of its entries is read.
    template <class T, class Read>
    std::vector<T> List(std::size_t maxCount, Read read) const {
        std::vector<T> out;
        if (!CheckList(maxCount, /*required=*/true)) return out;
        for (std::size_t i = 0; i < json_->size(); ++i) out.push_back(read(Entry(i)));
        return out;
    }
    template <class T, class Read>
    std::vector<T> OptionalList(std::size_t maxCount, Read read) const {
        if (!Present()) return {};
        return List<T>(maxCount, read);
    }

    // Reads this node as a document of its own, named "file: path", so its problems refuse only
    // it: one bad entry of a list is left out while the rest of the file is read.
    template <class T, class Read>
    ContentResult<T> ReadAlone(Read read) const;

    // Records "file: path: what".
    void Problem(const std::string& what) const;

private:
    bool CheckList(std::size_t maxCount, bool required) const;
    ContentNode Entry(std::size_t index) const;
    bool CheckPresent() const;

    const Json* json_;
    std::string path_;
    std::shared_ptr<Document> document_;
};

// The typed value of a data file, or no value and every problem that refused it.
template <class T>
struct ContentResult {
    std::optional<T> value;
    std::vector<std::string> problems;
};

template <class T, class Read>
ContentResult<T> ContentNode::ReadAlone(Read read) const {
    auto own = std::make_shared<Document>(Document{document_->name + ": " + path_, {}});
    T value = read(ContentNode(json_, "", own));
    ContentResult<T> result;
    result.problems = std::move(own->problems);
    if (result.problems.empty()) result.value = std::move(value);
    return result;
}

// Files larger than this are refused unread: no shipped data file comes near it.
inline constexpr std::uintmax_t kMaxContentFileBytes = 4u << 20;

// The text of a data file: only a regular file (not a device, a pipe or a folder) no larger
// than the cap. On failure, a problem naming the file is appended.
std::optional<std::string> ReadContentBytes(const std::filesystem::path& file,
                                            const std::string& name,
                                            std::vector<std::string>& problems);

// The JSON of a data file's text, or nullopt with a problem: not JSON, or nested too deep.
std::optional<Json> ParseContentJson(std::string_view text, const std::string& name,
                                     std::vector<std::string>& problems);

// Parses text as JSON no deeper than the nesting cap, then hands its root to read. Any problem
// refuses the whole text.
template <class T, class Read>
ContentResult<T> ReadContentText(std::string_view text, std::string name, Read read) {
    ContentResult<T> result;
    const std::optional<Json> json = ParseContentJson(text, name, result.problems);
    if (!json) return result;
    auto document = std::make_shared<ContentNode::Document>(ContentNode::Document{name, {}});
    T value = read(ContentNode(&*json, "", document));
    result.problems = std::move(document->problems);
    if (result.problems.empty()) result.value = std::move(value);
    return result;
}

// The same for a file; name is how problems call it (its file name unless given).
template <class T, class Read>
ContentResult<T> ReadContentFile(const std::filesystem::path& file, Read read,
                                 std::string name = {}) {
    if (name.empty()) name = file.filename().string();
    ContentResult<T> result;
    const std::optional<std::string> text = ReadContentBytes(file, name, result.problems);
    if (!text) return result;
    return ReadContentText<T>(*text, std::move(name), read);
}

// ReadContentText for a text met again and again (a level file each time its scene loads): a
// value read from it is kept for the process's life under reader, name and place, and the same
// text gives it again unparsed. reader names what read makes of a text, so two readers of one
// file keep apart, and what read gives must depend on the text and the name alone; place (a
// file's path) keeps apart texts of one name from different places. A refused text is not
// kept: it is read again, and refused again with the same problems, each time.
template <class T, class Read>
ContentResult<T> ReadKeptContentText(std::string_view text, const std::string& name,
                                     std::string_view reader, Read read,
                                     std::string_view place = {}) {
    const std::string key = std::string(reader) + "|" + name + "|" + std::string(place);
    if (auto kept = AssetCache::Find<ContentResult<T>>(key, text)) return *kept;
    ContentResult<T> result = ReadContentText<T>(text, name, read);
    if (result.value) AssetCache::Keep(key, text, std::make_shared<const ContentResult<T>>(result));
    return result;
}

// ReadContentFile through ReadKeptContentText: the file is read every time, so a changed file
// is parsed again and one that cannot be read gives its problem as before, but an unchanged
// one is not parsed again.
template <class T, class Read>
ContentResult<T> ReadKeptContentFile(const std::filesystem::path& file, std::string_view reader,
                                     Read read, std::string name = {}) {
    if (name.empty()) name = file.filename().string();
    ContentResult<T> result;
    const std::optional<std::string> text = ReadContentBytes(file, name, result.problems);
    if (!text) return result;
    return ReadKeptContentText<T>(*text, name, reader, read, file.string());
}

// A file a data file names (a level in a level list): a plain file name in folder, never a
// path that could leave it. nullopt (and a problem on node) for anything else.
std::optional<std::filesystem::path> ContentFileIn(const std::filesystem::path& folder,
                                                   const ContentNode& node);

// The one log line of a refused file: "content: refused NAME: FIRST PROBLEM (and N more)".
void LogRefusedContent(const std::string& name, const std::vector<std::string>& problems);

// A number as a content problem names it: as short as it reads ("2.5", "1e+06").
std::string DescribeNumber(double value);
