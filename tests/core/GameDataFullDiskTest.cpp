#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/GameData.h"
#include "platform/engine/Log.h"
#include "platform/storage/Json.h"
#include "platform/storage/LastGoodCopy.h"
#include "platform/storage/PreferencesStore.h"
#include "tests/support/SmallDisk.h"

namespace {

constexpr int kLevels = 116;
constexpr int kPeoplePerLevel = 10;
constexpr std::int64_t kDiskBytes = 2 * 1024 * 1024;

// One level's saves, as Bakiak makes them: the level built, each person collected, the win
// with its coins and best score, the next level.
bool PlayLevel(GameData& record) {
    bool saved = record.SaveData();
    for (int person = 0; person < kPeoplePerLevel; ++person) {
        record.BakiakMainScore += 5;
        saved = record.SaveData() && saved;
    }
    record.CoinCount += 7;
    record.BakiakBestScore = std::max(record.BakiakBestScore, record.BakiakMainScore);
    saved = record.SaveData() && saved;
    ++record.BakiakLevelIdx;
    return record.SaveData() && saved;
}

// The level a game killed now would start at: what another connection reads from the store.
int StoredLevel(const std::filesystem::path& disk) {
    PreferencesStore reader;
    if (!reader.Open(disk)) return -1;
    const std::optional<std::string> text = reader.GetString(GameData::kStoreKey);
    std::vector<std::string> unread;
    return text ? GameData::FromStoredText(*text, unread).BakiakLevelIdx : -1;
}

// Plays every level with the disk full, another program taking each byte it frees, and says
// how many levels the store did not keep, what the store and the last good copy hold after the
// game closed and opened again, and whether the player would have been told of a failed save.
std::string PlayOnAFullDisk(const std::filesystem::path& disk) {
    LogCapture log;
    // An earlier session left the store and its last good copy on the disk: the copy is written
    // on the store's own thread, so only closing the store makes sure it is there before the
    // other program fills the disk.
    PreferencesStore::OpenMain(disk);
    GameData::Create(true)->SaveData();
    PreferencesStore::CloseMain();
    PreferencesStore::OpenMain(disk);
    GameData& record = *GameData::Create(true);
    GameData::Load();
    int lost = 0;
    {
        DiskHog hog(disk);
        hog.WaitUntilFull();
        for (int level = 1; level <= kLevels; ++level) {
            const bool saved = PlayLevel(record);
            lost += !saved || StoredLevel(disk) != record.BakiakLevelIdx;
        }
        const bool told = GameData::TakeUnsavedNotice();
        PreferencesStore::CloseMain();
        PreferencesStore::OpenMain(disk);
        GameData& reopened = *GameData::Create(true);
        GameData::Load();
        std::string why;
        const std::optional<LastGoodCopy::Entries> copy =
            LastGoodCopy::Read(disk / PreferencesStore::kLastGoodFileName, why);
        std::vector<std::string> unread;
        const int copied =
            copy && !copy->empty() && copy->front().first == GameData::kStoreKey
                ? GameData::FromStoredText(copy->front().second, unread).BakiakLevelIdx
                : -1;
        PreferencesStore::CloseMain();
        return "lost " + std::to_string(lost) + ", stored level " +
               std::to_string(reopened.BakiakLevelIdx) + ", coins " +
               std::to_string(reopened.CoinCount) + ", last good copy at level " +
               std::to_string(copied) + (told ? ", told" : ", not told") + ", " +
               std::to_string(log.Count("could not")) + " lines of failure";
    }
}

// A disk that another program fills as fast as it frees: once the store exists, every save
// still lands, so no level is lost, and the last good copy keeps up in its own space.
TEST(GameDataFullDiskTest, AFullDiskSharedWithAWriterThatTakesEveryFreedByteLosesNoLevel) {
    const std::string result = RunOnSmallDisk(kDiskBytes, PlayOnAFullDisk);
    if (result.starts_with(kNoSmallDisk)) GTEST_SKIP() << result;
    EXPECT_EQ(result, "lost 0, stored level " + std::to_string(kLevels + 1) + ", coins " +
                          std::to_string(7 * kLevels) + ", last good copy at level " +
                          std::to_string(kLevels + 1) + ", not told, 0 lines of failure");
}

}  // namespace
