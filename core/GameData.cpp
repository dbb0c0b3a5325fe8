#include "core/GameData.h"

#include <limits>
#include <optional>

#include "platform/engine/Log.h"
#include "platform/storage/Json.h"
#include "platform/storage/PreferencesStore.h"

namespace {

// Each field once, in declaration order: the stored text's key order comes from this list.
template <class Record, class Visitor>
void VisitFields(Record& d, Visitor&& visit) {
    visit("BakiakLevelIdx", d.BakiakLevelIdx);
    visit("BakiakLastLevelIdx", d.BakiakLastLevelIdx);
    visit("BakiakPlayedLevelIdx", d.BakiakPlayedLevelIdx);
    visit("BalapKarungLevelIdx", d.BalapKarungLevelIdx);
    visit("BalapKarungLastLevelIdx", d.BalapKarungLastLevelIdx);
    visit("BalapKarungPlayedLevelIdx", d.BalapKarungPlayedLevelIdx);
    visit("CoinCount", d.CoinCount);
    visit("UnlockedSkins", d.UnlockedSkins);
    visit("CurrentSkinIdx", d.CurrentSkinIdx);
    visit("JarumBotolDuration", d.JarumBotolDuration);
    visit("BakiakMainScore", d.BakiakMainScore);
    visit("BakiakBestScore", d.BakiakBestScore);
    visit("TebakKataMainScore", d.TebakKataMainScore);
    visit("TebakKataBestScore", d.TebakKataBestScore);
    visit("JarumBotolMainScore", d.JarumBotolMainScore);
    visit("JarumBotolBestScore", d.JarumBotolBestScore);
    visit("BalapKarungMainScore", d.BalapKarungMainScore);
    visit("BalapKarungBestScore", d.BalapKarungBestScore);
    visit("BakiakTutorial", d.BakiakTutorial);
    visit("BalapKarungTutorial", d.BalapKarungTutorial);
    visit("UseSound", d.UseSound);
    visit("UseVibrate", d.UseVibrate);
}

std::optional<int> ReadInt(const Json& value) {
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
            return static_cast<int>(v);
        }
    }
    return std::nullopt;
}

bool Read(const Json& value, int& out) {
    const auto v = ReadInt(value);
    if (v) out = *v;
    return v.has_value();
}

bool Read(const Json& value, float& out) {
    if (!value.is_number()) return false;
    out = value.get<float>();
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
// different unreadable text already sits there.
void BackUp(PreferencesStore& store, const std::string& text) {
    std::string key = GameData::kBackupKey;
    for (int n = 2; store.HasKey(key) && store.GetString(key, "") != text; ++n) {
        key = std::string(GameData::kBackupKey) + "." + std::to_string(n);
    }
    store.SetString(key, text);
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
    VisitFields(*this, [&](const char* name, const auto& field) { json[name] = field; });
    return json.dump();
}

void GameData::LoadData() {
    PreferencesStore& store = PreferencesStore::Main();
    const std::optional<std::string> text = store.GetString(kStoreKey);
    if (!text) return;

    GameData parsed;
    const std::optional<Json> json = ParseJson(*text);
    std::vector<std::string> unread;
    if (!json || !json->is_object()) {
        unread.push_back("all fields (the stored text is not a JSON object)");
    } else {
        VisitFields(parsed, [&](const char* name, auto& field) {
            const auto it = json->find(name);
            if (it == json->end() || !Read(*it, field)) unread.push_back(name);
        });
    }
    if (!unread.empty()) {
        BackUp(store, *text);
        Log::Info("GameData: kept defaults for fields that could not be read (" +
                  JoinNames(unread) + "); the stored text was copied to \"" + kBackupKey + "\"");
    }
    *this = std::move(parsed);
}

bool GameData::SaveData() const {
    if (PreferencesStore::Main().SetString(kStoreKey, ToJsonText())) return true;
    Log::Error("GameData: the save record could not be written; the previous one stays stored");
    return false;
}

void GameData::Load() {
    if (Main) Main->LoadData();
}

void GameData::Save() {
    if (Main) Main->SaveData();
}
