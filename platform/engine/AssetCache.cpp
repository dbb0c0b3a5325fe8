/*
 * Holds one process-wide map from key to value behind a single mutex. The typed templates in the
 * header pass through FindAny and KeepAny, which store values without their type and keep the type
 * beside them. Values are shared, so one that is replaced lives on with whoever still holds it.
 */
#include "platform/engine/AssetCache.h"

#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

namespace {

struct Entry {
    std::type_index type = typeid(void);
    std::string source;
    std::shared_ptr<const void> value;
    AssetCache::Use use;
};

// Being transparent, it lets find take a string_view without building a string.
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
        return std::hash<std::string_view>{}(key);
    }
};

// Never destroyed, so nothing that runs while the process's statics go finds it gone.
struct Kept {
    std::mutex lock;
    std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>> entries;
};

Kept& TheKept() {
    static Kept* kept = new Kept;
    return *kept;
}

}  // namespace

std::shared_ptr<const void> AssetCache::FindAny(std::string_view key, std::string_view source,
                                                std::type_index type) {
    Kept& kept = TheKept();
    const std::lock_guard<std::mutex> hold(kept.lock);
    const auto found = kept.entries.find(key);
    if (found == kept.entries.end()) return nullptr;
    Entry& entry = found->second;
    // The type check is what makes the header's static cast from void valid.
    if (entry.type != type || entry.source != source) return nullptr;
    ++entry.use.reused;
    return entry.value;
}

void AssetCache::KeepAny(std::string_view key, std::string_view source, std::type_index type,
                         std::shared_ptr<const void> value) {
    Kept& kept = TheKept();
    const std::lock_guard<std::mutex> hold(kept.lock);
    auto found = kept.entries.find(key);
    // An existing entry is reused, so its counts carry on when a new source replaces the old
    // value.
    if (found == kept.entries.end()) found = kept.entries.emplace(std::string(key), Entry{}).first;
    Entry& entry = found->second;
    entry.type = type;
    entry.source = std::string(source);
    entry.value = std::move(value);
    ++entry.use.made;
}

AssetCache::Use AssetCache::UseOf(std::string_view key) {
    Kept& kept = TheKept();
    const std::lock_guard<std::mutex> hold(kept.lock);
    const auto found = kept.entries.find(key);
    return found == kept.entries.end() ? Use{} : found->second.use;
}
