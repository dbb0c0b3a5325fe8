#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

// The one JSON type of the game. Objects keep their keys in insertion order, so a record
// written field by field reads back in the same order.
using Json = nlohmann::ordered_json;

// Arrays and objects nested deeper than this are refused as the text is read, before anything
// deeper is built: a value is copied, compared and written out recursively, so a hostile text
// nested thousands deep would overflow the stack. Every file the game reads nests a few levels
// at most.
inline constexpr int kMaxJsonDepth = 32;

// Why a text gave no value.
enum class JsonRefusal { NotJson, TooDeep };

// The value of a whole JSON text, or nullopt when the text is not valid JSON (including
// trailing garbage and invalid UTF-8) or nests deeper than kMaxJsonDepth; `why`, when given,
// then says which. Never throws.
std::optional<Json> ParseJson(std::string_view text, JsonRefusal* why = nullptr);

// One member of a JSON object's text, as written: its name with its quotes, and its value.
struct JsonMemberText {
    std::string_view name;
    std::string_view value;
};

// The members of a text that opens a JSON object, found by its strings and brackets alone, so
// a text that is not valid JSON as a whole (a value no reader takes, bad UTF-8 in one string,
// a text cut short) still shows each member's text; each can then go through ParseJson alone.
// The list ends where the object does, or at the first place its members cannot be told
// apart; a value the text ends in, with no ',' or '}' after it, may be cut short and is given
// as empty. nullopt when the text does not open an object.
std::optional<std::vector<JsonMemberText>> SplitJsonObject(std::string_view text);
