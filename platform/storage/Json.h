#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

// The one JSON type of the game. Objects keep their keys in insertion order, so a record
// written field by field reads back in the same order.
using Json = nlohmann::ordered_json;

// Arrays and objects nested deeper than this are refused before any value is built: a value
// is copied, compared and written out recursively, so a hostile text nested thousands deep
// would overflow the stack. Every file the game reads nests a few levels at most.
inline constexpr int kMaxJsonDepth = 32;

// Why a text gave no value.
enum class JsonRefusal { NotJson, TooDeep };

// The value of a whole JSON text, or nullopt when the text is not valid JSON (including
// trailing garbage and invalid UTF-8) or nests deeper than kMaxJsonDepth; `why`, when given,
// then says which. Never throws.
std::optional<Json> ParseJson(std::string_view text, JsonRefusal* why = nullptr);
