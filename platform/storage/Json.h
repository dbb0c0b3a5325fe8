#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

// The one JSON type of the game. Objects keep their keys in insertion order, so a record
// written field by field reads back in the same order.
using Json = nlohmann::ordered_json;

// The value of a whole JSON text, or nullopt when the text is not valid JSON (including
// trailing garbage and invalid UTF-8). Never throws.
inline std::optional<Json> ParseJson(std::string_view text) {
    Json json = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) return std::nullopt;
    return json;
}
