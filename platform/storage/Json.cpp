/*
 * Parses in two passes over the same text: the first only counts nesting and checks syntax, the
 * second builds the tree. Text nested too deep is thus refused before any tree exists. When a text
 * is both too deep and broken further on, it counts as TooDeep, because the walk stops there
 * first.
 */
#include "platform/storage/Json.h"

#include <string>

namespace {

// Walks the text without building anything and stops at the first array or object that opens
// deeper than the limit, or at the first syntax error.
class DepthCheck final : public nlohmann::json_sax<Json> {
public:
    bool tooDeep() const { return tooDeep_; }

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Open(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(); }
    bool end_array() override { return Close(); }
    // Returning false ends the walk; tooDeep_ stays false, which ParseJson reports as NotJson.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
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

    int depth_ = 0;
    bool tooDeep_ = false;
};

}  // namespace

std::optional<Json> ParseJson(std::string_view text, JsonRefusal* why) {
    JsonRefusal ignored;
    // Lets the code below set a reason without testing why for null.
    JsonRefusal& refusal = why ? *why : ignored;
    DepthCheck depth;
    if (!Json::sax_parse(text.begin(), text.end(), &depth)) {
        refusal = depth.tooDeep() ? JsonRefusal::TooDeep : JsonRefusal::NotJson;
        return std::nullopt;
    }
    Json json = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        refusal = JsonRefusal::NotJson;
        return std::nullopt;
    }
    return json;
}
