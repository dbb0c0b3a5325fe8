#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <typeindex>
#include <utility>

// What the process makes from its content files and its code (a parsed level or quiz file, a
// rendered clip), kept for the life of the process and shared by every scene that asks for it
// again. Each value is kept under a key together with the source it was made from (a file's
// text, a clip's parameters): asked for under the same key and an equal source, the kept value is
// given again; a value kept from another source is never given, and keeping a new one takes its
// place, so a key whose source changes at run time (a catalogue fetched again) holds one value,
// not one per version. Safe to use from any thread.
class AssetCache {
public:
    // How often a key's value was made and given again, for the tests and the benchmarks.
    struct Use {
        std::size_t made = 0;
        std::size_t reused = 0;
    };

    // The value make() returns, made only when the key holds none of type T from this source.
    // make runs outside the cache's lock, so it may ask the cache for other values.
    template <class T, class Make>
    static std::shared_ptr<const T> Get(std::string_view key, std::string_view source,
                                        Make&& make) {
        if (std::shared_ptr<const T> kept = Find<T>(key, source)) return kept;
        auto made = std::make_shared<const T>(make());
        Keep<T>(key, source, made);
        return made;
    }

    // The value of type T kept under key from this source, or null.
    template <class T>
    static std::shared_ptr<const T> Find(std::string_view key, std::string_view source) {
        return std::static_pointer_cast<const T>(FindAny(key, source, typeid(T)));
    }

    // Keeps value under key as made from source, in place of whatever the key held.
    template <class T>
    static void Keep(std::string_view key, std::string_view source,
                     std::shared_ptr<const T> value) {
        KeepAny(key, source, typeid(T), std::move(value));
    }

    static Use UseOf(std::string_view key);

private:
    static std::shared_ptr<const void> FindAny(std::string_view key, std::string_view source,
                                               std::type_index type);
    static void KeepAny(std::string_view key, std::string_view source, std::type_index type,
                        std::shared_ptr<const void> value);
};
