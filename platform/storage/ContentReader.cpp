/*
 * Turns a data file into checked values in stages: its bytes are read under a size cap, parsed as
 * JSON, then walked through nodes that pair a JSON value with its path. Typed reads do not stop at
 * a bad value; they record a problem in the document shared by the nodes and return a fallback, so
 * one pass gathers many problems. Callers must therefore look at the problems before using the
 * values. Nodes only point into the parsed JSON, which must outlive them.
 */
#include "platform/storage/ContentReader.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/engine/Log.h"

// The stream's default six significant digits hide float noise: 0.1f widened to double still reads
// "0.1", where std::to_string would give "0.100000".
std::string DescribeNumber(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// The shared static null lets an absent node return a reference that stays valid.
const Json& ContentNode::json() const {
    static const Json kAbsent;
    return json_ ? *json_ : kAbsent;
}

bool ContentNode::Has(std::string_view member) const {
    return json_ && json_->is_object() && json_->contains(member);
}

// An absent member still gets its full path, so a later read can name what is missing. Chained
// lookups work too: a member of an absent node is absent. From "[3]", asking for "price" gives
// "[3].price".
ContentNode ContentNode::operator[](std::string_view member) const {
    const std::string path =
        path_.empty() ? std::string(member) : path_ + "." + std::string(member);
    const Json* child = nullptr;
    if (json_ && json_->is_object()) {
        const auto found = json_->find(member);
        if (found != json_->end()) child = &*found;
    }
    return ContentNode(child, path, document_);
}

// Checks neither the pointer nor the index; List calls it only after CheckList has accepted the
// array.
ContentNode ContentNode::Entry(std::size_t index) const {
    return ContentNode(&(*json_)[index], path_ + "[" + std::to_string(index) + "]", document_);
}

// Can be const because it changes the shared document, not the node. At the root the path is empty
// and its separator is left out.
void ContentNode::Problem(const std::string& what) const {
    const std::string where = path_.empty() ? "" : path_ + ": ";
    document_->problems.push_back(document_->name + ": " + where + what);
}

// Absent means there is no JSON value at all. A member written as null passes here and then fails
// the caller's type check.
bool ContentNode::CheckPresent() const {
    if (json_) return true;
    Problem("is missing");
    return false;
}

bool ContentNode::RequireObject() const {
    if (!CheckPresent()) return false;
    if (json_->is_object()) return true;
    Problem("must be an object");
    return false;
}

float ContentNode::Number(float min, float max, float fallback) const {
    if (!CheckPresent()) return fallback;
    // The message is made only for a problem: a level has hundreds of numbers to read.
    const auto outOfRange = [&] {
        Problem("must be a number from " + DescribeNumber(min) + " to " + DescribeNumber(max));
        return fallback;
    };
    if (!json_->is_number()) return outOfRange();
    const double value = json_->get<double>();
    // Compared as the float the game keeps, so "0.1" meets a lower limit of 0.1f; the float
    // range is checked first, since converting a larger double is undefined.
    constexpr double kLargestFloat = std::numeric_limits<float>::max();
    if (!std::isfinite(value) || std::fabs(value) > kLargestFloat) return outOfRange();
    const float number = static_cast<float>(value);
    if (number < min || number > max) return outOfRange();
    return number;
}

// Accepts a whole number however it is written, so 3.0 and 1e3 pass while 2.5 is refused.
int ContentNode::Integer(int min, int max, int fallback) const {
    if (!CheckPresent()) return fallback;
    // Range-checked as the widest type first, so no conversion of a huge value is undefined.
    bool whole = json_->is_number_integer();
    double value = 0.0;
    // Tested before the signed case because a value above the int64_t maximum would turn negative
    // if read as signed: 18446744073709551615 would become -1 and might fall in range.
    if (json_->is_number_unsigned()) {
        value = static_cast<double>(json_->get<std::uint64_t>());
    } else if (whole) {
        value = static_cast<double>(json_->get<std::int64_t>());
    } else if (json_->is_number_float()) {
        value = json_->get<double>();
        whole = std::isfinite(value) && value == std::trunc(value);
    }
    // A double holds every 32-bit int exactly, so the limits compare exactly. Larger values may
    // have been rounded, but stay far outside the range.
    if (!whole || value < min || value > max) {
        Problem("must be a whole number from " + std::to_string(min) + " to " +
                std::to_string(max));
        return fallback;
    }
    return static_cast<int>(value);
}

bool ContentNode::Boolean(bool fallback) const {
    if (!CheckPresent()) return fallback;
    if (json_->is_boolean()) return json_->get<bool>();
    Problem("must be true or false");
    return fallback;
}

// An empty result means failure unless minLength is 0, when an empty text is also valid.
std::string ContentNode::Text(std::size_t minLength, std::size_t maxLength) const {
    if (!CheckPresent()) return {};
    if (json_->is_string()) {
        const std::string& text = json_->get_ref<const std::string&>();
        if (text.size() >= minLength && text.size() <= maxLength) return text;
    }
    Problem("must be a text of " + std::to_string(minLength) + " to " + std::to_string(maxLength) +
            " characters");
    return {};
}

// The match is exact, including case. A value that is not a string falls through to the same
// message as an unknown choice.
std::string ContentNode::OneOf(std::span<const std::string_view> allowed) const {
    if (!CheckPresent()) return {};
    if (json_->is_string()) {
        const std::string& text = json_->get_ref<const std::string&>();
        for (std::string_view choice : allowed) {
            if (text == choice) return text;
        }
    }
    std::string choices;
    for (std::string_view choice : allowed) {
        choices += (choices.empty() ? "" : ", ") + std::string(choice);
    }
    Problem("must be one of " + choices);
    return {};
}

// Skips CheckPresent, so an absent colour gets the same message as a malformed one.
Color ContentNode::HexColor() const {
    if (json_ && json_->is_string()) {
        const std::string& text = json_->get_ref<const std::string&>();
        // The min keeps substr from throwing on an empty text, where position 1 would be past the
        // end.
        const std::string_view digits =
            std::string_view(text).substr(std::min<std::size_t>(1, text.size()));
        std::uint32_t value = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        // The end check refuses trailing junk: for "#12G456" parsing stops at G without an error,
        // but short of the end.
        if (text.starts_with('#') && (digits.size() == 6 || digits.size() == 8) &&
            error == std::errc() && end == digits.data() + digits.size()) {
            // Six digits get an opaque alpha byte: "#FF8000" becomes 0xFF8000FF. Eight digits are
            // used as they are.
            return Color::FromHex(digits.size() == 6 ? (value << 8) | 0xffu : value);
        }
    }
    Problem("must be a colour like \"#RRGGBB\"");
    return {};
}

// Only absence gives nullopt. A present but bad value records a problem and returns Number's
// fallback, 0.
std::optional<float> ContentNode::OptionalNumber(float min, float max) const {
    if (!Present()) return std::nullopt;
    return Number(min, max);
}

std::optional<std::string> ContentNode::OptionalText(std::size_t minLength,
                                                     std::size_t maxLength) const {
    if (!Present()) return std::nullopt;
    return Text(minLength, maxLength);
}

// False makes List return an empty list, so it guards every Entry call there.
bool ContentNode::CheckList(std::size_t maxCount, bool required) const {
    if (!json_) {
        if (required) Problem("is missing");
        return false;
    }
    if (!json_->is_array()) {
        Problem("must be a list");
        return false;
    }
    if (json_->size() > maxCount) {
        Problem("has " + std::to_string(json_->size()) + " entries, at most " +
                std::to_string(maxCount) + " are allowed");
        return false;
    }
    return true;
}

std::optional<std::string> ReadContentBytes(const std::filesystem::path& file,
                                            const std::string& name,
                                            std::vector<std::string>& problems) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (error || !std::filesystem::exists(status)) {
        problems.push_back(name + ": the file is missing");
        return std::nullopt;
    }
    // Checked before opening, since opening a pipe could block. status follows links, so a link to
    // a regular file is accepted.
    if (!std::filesystem::is_regular_file(status)) {
        problems.push_back(name + ": is not a regular file");
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > kMaxContentFileBytes) {
        problems.push_back(name + ": is larger than " + std::to_string(kMaxContentFileBytes) +
                           " bytes");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    // A file that shrank after its size was taken gives a short read, which fails here instead of
    // leaving zero bytes at the end.
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        problems.push_back(name + ": cannot be read");
        return std::nullopt;
    }
    return text;
}

std::optional<Json> ParseContentJson(std::string_view text, const std::string& name,
                                     std::vector<std::string>& problems) {
    JsonRefusal why = JsonRefusal::NotJson;
    std::optional<Json> json = ParseJson(text, &why);
    if (json) return json;
    problems.push_back(why == JsonRefusal::TooDeep ? name + ": is nested deeper than " +
                                                         std::to_string(kMaxJsonDepth) + " levels"
                                                   : name + ": is not valid JSON");
    return json;
}

std::optional<std::filesystem::path> ContentFileIn(const std::filesystem::path& folder,
                                                   const ContentNode& node) {
    const std::string name = node.Text(1, 128);
    // Text has already recorded the problem, so none is added.
    if (name.empty()) return std::nullopt;
    const std::filesystem::path relative(name);
    // Separators are refused in both styles. The root check covers a drive such as "C:" on
    // Windows, which has no separator but could make the join below drop the folder.
    if (name.find_first_of("/\\") != std::string::npos || name == "." || name == ".." ||
        relative.has_root_path()) {
        node.Problem("must be a file name in the same folder");
        return std::nullopt;
    }
    return folder / relative;
}

void LogRefusedContent(const std::string& name, const std::vector<std::string>& problems) {
    if (problems.empty()) return;
    const std::string& first = problems.front();
    // Problems normally start with the file's name already, so it is added only when lacking. With
    // three problems the line ends in "(and 2 more)".
    std::string line =
        "content: refused " + (first.starts_with(name + ": ") ? first : name + ": " + first);
    if (problems.size() > 1) line += " (and " + std::to_string(problems.size() - 1) + " more)";
    Log::Error(line);
}
