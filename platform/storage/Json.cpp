#include "platform/storage/Json.h"

#include <string>

namespace {

// Builds the value as the library's own reader does, and stops at the first array or object
// that opens deeper than the limit, so the depth is checked in the same pass as the parse.
class DepthLimitedReader final {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    explicit DepthLimitedReader(Json& result) : builder_(result, /*allow_exceptions=*/false) {}

    bool tooDeep() const { return tooDeep_; }

    bool null() { return builder_.null(); }
    bool boolean(bool value) { return builder_.boolean(value); }
    bool number_integer(number_integer_t value) { return builder_.number_integer(value); }
    bool number_unsigned(number_unsigned_t value) { return builder_.number_unsigned(value); }
    bool number_float(number_float_t value, const string_t& text) {
        return builder_.number_float(value, text);
    }
    bool string(string_t& value) { return builder_.string(value); }
    bool binary(binary_t& value) { return builder_.binary(value); }
    bool start_object(std::size_t size) { return Open() && builder_.start_object(size); }
    bool key(string_t& name) { return builder_.key(name); }
    bool end_object() { return Close() && builder_.end_object(); }
    bool start_array(std::size_t size) { return Open() && builder_.start_array(size); }
    bool end_array() { return Close() && builder_.end_array(); }
    bool parse_error(std::size_t at, const std::string& token,
                     const nlohmann::detail::exception& error) {
        return builder_.parse_error(at, token, error);
    }

private:
    bool Open() {
        // Counts before comparing, so exactly kMaxJsonDepth levels pass. "[[1]]" reaches 2 and
        // returns to 0. A false result stops the parser, so tooDeep_ is not overwritten
        // afterwards.
        tooDeep_ = ++depth_ > kMaxJsonDepth;
        return !tooDeep_;
    }
    bool Close() {
        --depth_;
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<Json> builder_;
    int depth_ = 0;
    bool tooDeep_ = false;
};

}  // namespace

std::optional<Json> ParseJson(std::string_view text, JsonRefusal* why) {
    JsonRefusal ignored;
    JsonRefusal& refusal = why ? *why : ignored;
    Json json;
    DepthLimitedReader reader(json);
    if (!Json::sax_parse(text.begin(), text.end(), &reader)) {
        refusal = reader.tooDeep() ? JsonRefusal::TooDeep : JsonRefusal::NotJson;
        return std::nullopt;
    }
    return json;
}

namespace {

bool IsJsonSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::size_t SkipSpace(std::string_view text, std::size_t at) {
    while (at < text.size() && IsJsonSpace(text[at])) ++at;
    return at;
}

// Just past the string that opens at `at`, or npos when it never closes.
std::size_t StringEnd(std::string_view text, std::size_t at) {
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '"') {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

// Where the value that starts at `at` ends: the ',' or '}' that closes it at its own level,
// or the end of the text.
std::size_t ValueEnd(std::string_view text, std::size_t at) {
    int depth = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '"') {
            at = StringEnd(text, at);
            if (at == std::string_view::npos) return text.size();
            continue;
        }
        if (c == '[' || c == '{') ++depth;
        if ((c == ']' || c == '}') && depth-- == 0) return at;
        if (c == ',' && depth == 0) return at;
        ++at;
    }
    return at;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsJsonSpace(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<std::vector<JsonMemberText>> SplitJsonObject(std::string_view text) {
    std::size_t at = SkipSpace(text, 0);
    if (at >= text.size() || text[at] != '{') return std::nullopt;
    std::vector<JsonMemberText> members;
    for (++at;;) {
        at = SkipSpace(text, at);
        if (at >= text.size() || text[at] != '"') break;
        const std::size_t nameEnd = StringEnd(text, at);
        if (nameEnd == std::string_view::npos) break;
        const std::string_view name = text.substr(at, nameEnd - at);
        at = SkipSpace(text, nameEnd);
        if (at >= text.size() || text[at] != ':') break;
        const std::size_t valueStart = SkipSpace(text, at + 1);
        at = ValueEnd(text, valueStart);
        // A value the text ends in may have been cut short (37 read as 3): it has no text.
        const bool closed = at < text.size();
        members.push_back({name, closed ? Trimmed(text.substr(valueStart, at - valueStart))
                                        : std::string_view{}});
        if (at >= text.size() || text[at] != ',') break;
        ++at;
    }
    return members;
}
