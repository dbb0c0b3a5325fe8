#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The one save record of the game: coins, skins, the runners' level progress, every game's
// scores, the tutorial flags and the sound and vibration switches. It is stored as one JSON text
// under "GameData", its fields in declaration order under their own names.
class GameData {
public:
    static constexpr const char* kStoreKey = "GameData";
    // Where a stored text that could not be read whole is kept before anything overwrites it
    // (".2", ".3" and on after it when an earlier, different text already sits there).
    static constexpr const char* kBackupKey = "GameData.unreadable";
    // The range a stored match length is read in; anything else is unreadable.
    static constexpr float kMinMatchSeconds = 1.0f;
    static constexpr float kMaxMatchSeconds = 3600.0f;

    int BakiakLevelIdx = 1;
    int BakiakLastLevelIdx = -1;
    std::vector<int> BakiakPlayedLevelIdx;
    int BalapKarungLevelIdx = 1;
    int BalapKarungLastLevelIdx = -1;
    std::vector<int> BalapKarungPlayedLevelIdx;
    int CoinCount = 0;
    std::vector<int> UnlockedSkins;
    int CurrentSkinIdx = 0;
    float JarumBotolDuration = 30.0f;
    int BakiakMainScore = 0;
    int BakiakBestScore = 0;
    int TebakKataMainScore = 0;
    int TebakKataBestScore = 0;
    int JarumBotolMainScore = 0;
    int JarumBotolBestScore = 0;
    int BalapKarungMainScore = 0;
    int BalapKarungBestScore = 0;
    bool BakiakTutorial = false;
    bool BalapKarungTutorial = false;
    bool UseSound = true;
    bool UseVibrate = true;

    // The shared record every game reads and writes; replaced by each scene that starts, never
    // cleared. Not part of the stored text.
    static inline std::shared_ptr<GameData> Main;

    // A record with every default; asMain makes it the shared one.
    static std::shared_ptr<GameData> Create(bool asMain);

    // Fills this record from the store. Fields the stored text lacks or holds in an unreadable
    // form (a wrong type, a number outside its field's range, nesting past the JSON reader's
    // limit) keep their defaults; such a text is first copied aside, and read back, so a later
    // save cannot destroy the only copy of a player's progress. When the copy cannot be made,
    // this record is never saved and the stored text stays as it is.
    void LoadData();
    // Writes the whole record. A store that cannot be written keeps its previous record; this
    // one stays in memory and the next save writes it again. The first save of a run that is
    // not made raises the notice the player is told (TakeUnsavedNotice).
    bool SaveData() const;
    // True once after the first save that could not be made since the store opened (a full
    // disk, a store that cannot be written, a record that may not overwrite the stored one),
    // for whatever shows the player kUnsavedNotice; false before and ever after.
    static bool TakeUnsavedNotice();
    static constexpr const char* kUnsavedNotice =
        "Kemajuanmu tidak dapat disimpan.\nPeriksa ruang penyimpanan perangkat.";

    static void Load();
    static void Save();

    std::string ToJsonText() const;
    // The record a stored text holds, as LoadData reads it, with the names of the fields it
    // could not read (which keep their defaults); the store is not touched.
    static GameData FromStoredText(std::string_view text, std::vector<std::string>& unread);

    // Field by field, the 22 stored fields only.
    bool operator==(const GameData& other) const;

private:
    static void NotSaved();

    bool savingSuspended_ = false;
};
