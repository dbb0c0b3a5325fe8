#include "core/GameData.h"

#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string_view>

#include "platform/engine/Log.h"
#include "platform/storage/Json.h"
#include "platform/storage/PreferencesStore.h"

namespace {

// Each field once, in declaration order: the stored text's key order comes from this list.
// `visit` gets the field's name and that field of every record given.
template <class Visitor, class... Records>
void VisitFields(Visitor&& visit, Records&... d) {
    visit("BakiakLevelIdx", d.BakiakLevelIdx...);
    visit("BakiakLastLevelIdx", d.BakiakLastLevelIdx...);
    visit("BakiakPlayedLevelIdx", d.BakiakPlayedLevelIdx...);
    visit("BalapKarungLevelIdx", d.BalapKarungLevelIdx...);
    visit("BalapKarungLastLevelIdx", d.BalapKarungLastLevelIdx...);
    visit("BalapKarungPlayedLevelIdx", d.BalapKarungPlayedLevelIdx...);
    visit("CoinCount", d.CoinCount...);
    visit("UnlockedSkins", d.UnlockedSkins...);
    visit("CurrentSkinIdx", d.CurrentSkinIdx...);
    visit("JarumBotolDuration", d.JarumBotolDuration...);
    visit("BakiakMainScore", d.BakiakMainScore...);
    visit("BakiakBestScore", d.BakiakBestScore...);
    visit("TebakKataMainScore", d.TebakKataMainScore...);
    visit("TebakKataBestScore", d.TebakKataBestScore...);
    visit("JarumBotolMainScore", d.JarumBotolMainScore...);
    visit("JarumBotolBestScore", d.JarumBotolBestScore...);
    visit("BalapKarungMainScore", d.BalapKarungMainScore...);
    visit("BalapKarungBestScore", d.BalapKarungBestScore...);
    visit("BakiakTutorial", d.BakiakTutorial...);
    visit("BalapKarungTutorial", d.BalapKarungTutorial...);
    visit("UseSound", d.UseSound...);
    visit("UseVibrate", d.UseVibrate...);
}

// A whole number that fits an int. The reader keeps numbers from 2^63 up as unsigned, so
// each kind is checked in its own type; a read through the other would wrap.
std::optional<int> ReadInt(const Json& value) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(kMax)) return static_cast<int>(v);
    } else if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v >= kMin && v <= kMax) return static_cast<int>(v);
    }
    return std::nullopt;
}

bool Read(const Json& value, int& out) {
    const auto v = ReadInt(value);
    if (v) out = *v;
    return v.has_value();
}

// The record's one float is the match length; it is checked as the double it was stored as,
// before it is narrowed.
bool Read(const Json& value, float& out) {
    if (!value.is_number()) return false;
    const double v = value.get<double>();
    if (!(v >= GameData::kMinMatchSeconds && v <= GameData::kMaxMatchSeconds)) return false;
    out = static_cast<float>(v);
    return true;
}

bool Read(const Json& value, bool& out) {
    if (!value.is_boolean()) return false;
    out = value.get<bool>();
    return true;
}

bool Read(const Json& value, std::vector<int>& out) {
    if (!value.is_array()) return false;
    std::vector<int> list;
    list.reserve(value.size());
    for (const Json& element : value) {
        const auto v = ReadInt(element);
        if (!v) return false;
        list.push_back(*v);
    }
    out = std::move(list);
    return true;
}

// Keeps the unreadable text under the backup key, or under a numbered one when an earlier,
// different unreadable text already sits there, and reads it back: only a copy the store
// really holds counts. The key it is kept under, or nullopt when it could not be kept.
std::optional<std::string> BackUp(PreferencesStore& store, const std::string& text) {
    std::string key = GameData::kBackupKey;
    for (int n = 2;; ++n) {
        const std::optional<std::string> held = store.GetString(key);
        if (!held) break;
        if (*held == text) return key;
        key = std::string(GameData::kBackupKey) + "." + std::to_string(n);
    }
    if (!store.SetString(key, text) || store.GetString(key) != text) return std::nullopt;
    return key;
}

// A broken value as a log line shows it: its start, or what is wrong with it.
std::string Shown(std::string_view value) {
    constexpr std::size_t kShownBytes = 40;
    if (value.empty()) return "cut short";
    if (value.size() <= kShownBytes) return std::string(value);
    return std::string(value.substr(0, kShownBytes)) + "...";
}

// What a stored text that is not valid JSON as a whole still holds: every member whose own
// text parses, under its name (the last of a name counts, as in a valid text). Each of the
// record's fields whose text does not parse gets one line and is left out.
std::optional<Json> Salvaged(std::string_view text) {
    const std::optional<std::vector<JsonMemberText>> members = SplitJsonObject(text);
    if (!members) return std::nullopt;
    std::map<std::string, std::string_view, std::less<>> broken;
    Json salvaged = Json::object();
    for (const JsonMemberText& member : *members) {
        const std::optional<Json> name = ParseJson(member.name);
        if (!name || !name->is_string()) continue;
        const std::string key = name->get<std::string>();
        if (std::optional<Json> value = ParseJson(member.value)) {
            salvaged[key] = std::move(*value);
            broken.erase(key);
        } else {
            salvaged.erase(key);
            broken[key] = member.value;
        }
    }
    GameData names;
    VisitFields(
        [&](const char* name, const auto&) {
            const auto it = broken.find(name);
            if (it == broken.end()) return;
            Log::Info(std::string("GameData: the stored value of ") + name + " cannot be read (" +
                      Shown(it->second) + "); it keeps its default");
        },
        names);
    return salvaged;
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

}  // namespace

std::shared_ptr<GameData> GameData::Create(bool asMain) {
    auto record = std::make_shared<GameData>();
    if (asMain) Main = record;
    return record;
}

std::string GameData::ToJsonText() const {
    Json json = Json::object();
    VisitFields([&](const char* name, const auto& field) { json[name] = field; }, *this);
    return json.dump();
}

GameData GameData::FromStoredText(std::string_view text, std::vector<std::string>& unread) {
    GameData parsed;
    std::optional<Json> json = ParseJson(text);
    if (!json) json = Salvaged(text);
    if (!json || !json->is_object()) {
        unread.push_back("all fields (the stored text is not a JSON object the game can read)");
        return parsed;
    }
    VisitFields(
        [&](const char* name, auto& field) {
            const auto it = json->find(name);
            if (it == json->end() || !Read(*it, field)) unread.push_back(name);
        },
        parsed);
    return parsed;
}

void GameData::LoadData() {
    PreferencesStore& store = PreferencesStore::Main();
    const std::optional<std::string> text = store.GetString(kStoreKey);
    if (!text) return;

    std::vector<std::string> unread;
    *this = FromStoredText(*text, unread);
    if (unread.empty()) return;
    const std::string what =
        "GameData: kept defaults for fields that could not be read (" + JoinNames(unread) + ")";
    if (const std::optional<std::string> key = BackUp(store, *text)) {
        Log::Info(what + "; the stored text was copied to \"" + *key + "\"");
        return;
    }
    savingSuspended_ = true;
    Log::Error(what +
               "; the stored text could not be copied aside, so this record is not saved "
               "and the stored text stays as it is");
}

bool GameData::SaveData() const {
    PreferencesStore& store = PreferencesStore::Main();
    // Both were said once in the log: at the load that suspended saving, and when the store
    // opened.
    if (savingSuspended_ || store.IsReadOnly()) {
        NotSaved();
        return false;
    }
    if (store.SetString(kStoreKey, ToJsonText())) return true;
    Log::Error(
        "GameData: the save record could not be written; the previous one stays stored and this "
        "one is written again at the next save");
    NotSaved();
    return false;
}

void GameData::NotSaved() {
    PreferencesStore::Main().NoteUnsaved();
}

bool GameData::TakeUnsavedNotice() {
    return PreferencesStore::Main().TakeUnsavedNotice();
}

void GameData::Load() {
    if (Main) Main->LoadData();
}

void GameData::Save() {
    if (Main) Main->SaveData();
}

bool GameData::operator==(const GameData& other) const {
    bool equal = true;
    VisitFields([&](const char*, const auto& a, const auto& b) { equal = equal && a == b; }, *this,
                other);
    return equal;
}
