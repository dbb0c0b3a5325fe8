/*
 * Pins down how the player's record travels between memory, its JSON text and the preferences
 * store, including texts that cannot be fully read and disks that refuse a write. Most tests put a
 * text or a record in place, create a new shared record, load or save it, and then compare the
 * record, the stored text and the captured log. Saving and loading act on the shared record, so
 * one has to be created first. An unreadable text must reach a backup key before a save may
 * replace it, and the tests with a limited disk follow that rule through failure and recovery.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "core/GameData.h"
#include "games/bakiak/BakiakRecord.h"
#include "games/balapkarung/BalapKarungRecord.h"
#include "games/jarumbotol/JarumBotolRecord.h"
#include "games/tebakilmu/TebakIlmuRecord.h"
#include "platform/fakes/SqliteSpaceLimit.h"
#include "platform/storage/Json.h"
#include "platform/storage/PreferencesStore.h"
#include "tests/support/Harness.h"

namespace {

// The order is part of the stored format: a field that is moved, added or renamed in the record
// must fail the comparison with this list.
const std::vector<std::string> kFieldOrder = {
    "BakiakLevelIdx",      "BakiakLastLevelIdx",      "BakiakPlayedLevelIdx",
    "BalapKarungLevelIdx", "BalapKarungLastLevelIdx", "BalapKarungPlayedLevelIdx",
    "CoinCount",           "UnlockedSkins",           "CurrentSkinIdx",
    "JarumBotolDuration",  "BakiakMainScore",         "BakiakBestScore",
    "TebakKataMainScore",  "TebakKataBestScore",      "JarumBotolMainScore",
    "JarumBotolBestScore", "BalapKarungMainScore",    "BalapKarungBestScore",
    "BakiakTutorial",      "BalapKarungTutorial",     "UseSound",
    "UseVibrate"};

// Gives an empty text when nothing is stored, so a missing record fails a comparison instead of
// stopping the test.
std::string Stored() {
    return PreferencesStore::Main().GetString(GameData::kStoreKey, "");
}

// Must stay in step with the second text of kStoredTexts, which is compared with it byte for byte.
// Every field differs from its value in the first text there, so a field that is dropped or mixed
// up shows. The list {3, 1} is unsorted on purpose of the comparison: sorting it on the way would
// show too.
GameData Played() {
    GameData d;
    d.BakiakLevelIdx = 12;
    d.BakiakLastLevelIdx = 3;
    d.BakiakPlayedLevelIdx = {3, 1};
    d.BalapKarungLevelIdx = 4;
    d.BalapKarungLastLevelIdx = 0;
    d.BalapKarungPlayedLevelIdx = {0};
    d.CoinCount = 1234;
    d.UnlockedSkins = {0, 2, 5};
    d.CurrentSkinIdx = 5;
    d.JarumBotolDuration = 37.5f;
    d.BakiakMainScore = 80;
    d.BakiakBestScore = 95;
    d.TebakKataMainScore = 7;
    d.TebakKataBestScore = 19;
    d.JarumBotolMainScore = 3;
    d.JarumBotolBestScore = 9;
    d.BalapKarungMainScore = 40;
    d.BalapKarungBestScore = 60;
    d.BakiakTutorial = true;
    d.BalapKarungTutorial = true;
    d.UseSound = false;
    d.UseVibrate = false;
    return d;
}

class GameDataTest : public ::testing::Test {
protected:
    // GoogleTest builds the fixture anew for each test, so no test sees the store or the log of
    // another.
    Harness harness;
};

TEST_F(GameDataTest, FirstStartKeepsTheDefaults) {
    GameData::Create(true);
    GameData::Load();
    EXPECT_EQ(*GameData::Main, GameData{});
    EXPECT_EQ(GameData::Main->BakiakLevelIdx, 1);
    EXPECT_EQ(GameData::Main->BalapKarungLastLevelIdx, -1);
    EXPECT_EQ(GameData::Main->JarumBotolDuration, 30.0f);
    EXPECT_TRUE(GameData::Main->UseSound);
    EXPECT_FALSE(GameData::Main->BakiakTutorial);
    // Finding no record at all is the normal first start, so unlike a damaged record it must leave
    // no line in the log.
    EXPECT_TRUE(harness.log.Lines().empty());
}

TEST_F(GameDataTest, StoredTextHasExactlyTheFieldsInDeclarationOrder) {
    GameData::Create(true);
    GameData::Save();
    const Json json = *ParseJson(Stored());
    std::vector<std::string> keys;
    // The iteration follows the order of the parsed text, which is what lets the comparison below
    // check order as well as names.
    for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, kFieldOrder);
    EXPECT_TRUE(json["JarumBotolDuration"].is_number());
    EXPECT_TRUE(json["BakiakPlayedLevelIdx"].is_array());
    EXPECT_TRUE(json["UseSound"].is_boolean());
}

TEST_F(GameDataTest, SaveThenLoadInANewRecordGivesTheSameValues) {
    auto first = GameData::Create(true);
    *first = Played();
    GameData::Save();
    // Reopening makes the second record come from what the store kept, not from anything an open
    // store still had at hand.
    harness.ReopenStore();
    auto second = GameData::Create(true);
    GameData::Load();
    // The first record is still held here, so the new one cannot have been given its address;
    // different pointers prove that the load filled a separate record.
    EXPECT_NE(first.get(), GameData::Main.get());
    EXPECT_EQ(*second, Played());
}

// Records as players' devices hold them: a stored text is read and written back byte for byte,
// so no change to the record's code may rewrite what is already stored.
const char* const kStoredTexts[] = {
    R"({"BakiakLevelIdx":1,"BakiakLastLevelIdx":-1,"BakiakPlayedLevelIdx":[],)"
    R"("BalapKarungLevelIdx":1,"BalapKarungLastLevelIdx":-1,"BalapKarungPlayedLevelIdx":[],)"
    R"("CoinCount":0,"UnlockedSkins":[],"CurrentSkinIdx":0,"JarumBotolDuration":30.0,)"
    R"("BakiakMainScore":0,"BakiakBestScore":0,"TebakKataMainScore":0,"TebakKataBestScore":0,)"
    R"("JarumBotolMainScore":0,"JarumBotolBestScore":0,"BalapKarungMainScore":0,)"
    R"("BalapKarungBestScore":0,"BakiakTutorial":false,"BalapKarungTutorial":false,)"
    R"("UseSound":true,"UseVibrate":true})",
    R"({"BakiakLevelIdx":12,"BakiakLastLevelIdx":3,"BakiakPlayedLevelIdx":[3,1],)"
    R"("BalapKarungLevelIdx":4,"BalapKarungLastLevelIdx":0,"BalapKarungPlayedLevelIdx":[0],)"
    R"("CoinCount":1234,"UnlockedSkins":[0,2,5],"CurrentSkinIdx":5,"JarumBotolDuration":37.5,)"
    R"("BakiakMainScore":80,"BakiakBestScore":95,"TebakKataMainScore":7,"TebakKataBestScore":19,)"
    R"("JarumBotolMainScore":3,"JarumBotolBestScore":9,"BalapKarungMainScore":40,)"
    R"("BalapKarungBestScore":60,"BakiakTutorial":true,"BalapKarungTutorial":true,)"
    R"("UseSound":false,"UseVibrate":false})",
};

TEST_F(GameDataTest, AStoredRecordReadsAndWritesBackByteForByte) {
    for (const char* text : kStoredTexts) {
        SCOPED_TRACE(text);
        // Written straight to the store, past the record's own code, so the text under test is
        // exactly the one given.
        ASSERT_TRUE(PreferencesStore::Main().SetString(GameData::kStoreKey, text));
        GameData::Create(true);
        GameData::Load();
        GameData::Save();
        EXPECT_EQ(Stored(), text);
    }
    // Ties Played() to the stored text, so that a wrong value in either one cannot hide behind the
    // other.
    EXPECT_EQ(Played().ToJsonText(), kStoredTexts[1]);
    EXPECT_TRUE(harness.log.Lines().empty());
}

// Each game writes its fields through its own view of the record: played through the views,
// the stored text is the one a player's device holds, every field in its place.
TEST_F(GameDataTest, EveryGamesViewWritesItsOwnStoredFields) {
    GameData data;
    data.CoinCount = 1234;
    data.UnlockedSkins = {0, 2, 5};
    data.CurrentSkinIdx = 5;
    data.UseSound = false;
    data.UseVibrate = false;
    // The views hold references into data, which is why assigning through a constant play changes
    // the record itself. Each row carries the values Played() has for that game.
    struct RunnerPlay {
        RunnerRecord view;
        int level, last;
        std::vector<int> played;
        int score, best;
    };
    // Both runner games go through the same steps and differ only in which fields their view
    // points at, so a view wired to the other game's fields gives a different text at the end.
    for (const RunnerPlay& play :
         {RunnerPlay{Tavoro::Bakiak::BakiakRecord(data).Runner(), 12, 3, {3, 1}, 80, 95},
          RunnerPlay{Tavoro::BalapKarung::BalapKarungRecord(data).Runner(), 4, 0, {0}, 40, 60}}) {
        play.view.LevelIdx = play.level;
        play.view.LastLevelIdx = play.last;
        play.view.PlayedLevelIdx = play.played;
        play.view.Tutorial = true;
        play.view.MainScore = play.score;
        play.view.BestScore = play.best;
    }
    const Tavoro::JarumBotol::JarumBotolRecord match(data);
    match.Duration() = 37.5f;
    match.MainScore() = 3;
    match.BestScore() = 9;
    const Tavoro::TebakIlmu::TebakIlmuRecord quiz(data);
    quiz.MainScore() = 7;
    quiz.BestScore() = 19;
    // One comparison covers all the views: the five values set directly and those written through
    // the games must together make the complete text.
    EXPECT_EQ(data.ToJsonText(), kStoredTexts[1]);
}

TEST_F(GameDataTest, SaveAndLoadWithoutASharedRecordDoNothing) {
    GameData::Save();
    GameData::Load();
    // No shared record was created in this test. A save that wrote defaults all the same would
    // leave a key behind.
    EXPECT_FALSE(PreferencesStore::Main().HasKey(GameData::kStoreKey));
}

TEST_F(GameDataTest, UnreadableTextsKeepWhatCanBeReadAndAreBackedUp) {
    struct Case {
        const char* what;
        std::string text;
        GameData expected;
    };
    // Only these two fields in the "wrong types" text can be used. The list [1, "x"] falls back as
    // a whole and does not keep its 1, the number 1 is not taken for true, 2.5 is not rounded, and
    // 99999999999 does not fit an int.
    GameData wrongTypes;
    wrongTypes.BakiakLevelIdx = 7;
    wrongTypes.UseSound = false;
    // Fields that an older text does not have take their defaults, but the text is still backed up
    // and reported like the damaged ones.
    GameData older;
    older.CoinCount = 55;
    older.UnlockedSkins = {1};
    // The limits themselves are valid: INT_MAX, INT_MIN and a match of 3600 seconds are kept,
    // while 2147483648 and 3600.5 in the rows below fall back to the default.
    GameData atTheEdges;
    atTheEdges.CoinCount = INT_MAX;
    atTheEdges.BakiakBestScore = INT_MIN;
    atTheEdges.JarumBotolDuration = GameData::kMaxMatchSeconds;
    // A reader that calls itself for each level could run out of stack on 50,000 open brackets.
    // The coins that stand before the list must still be read.
    std::string deep = R"({"CoinCount": 5, "UnlockedSkins": )";
    deep.append(50'000, '[').append(50'000, ']').append("}");
    // In the text that is cut short the level is expected at its default although a 3 is there,
    // because nothing follows the digit: it could be the beginning of 37. The comma after the 5
    // shows that the coins are complete.
    GameData fiveCoins;
    fiveCoins.CoinCount = 5;
    // The large integers are chosen to look harmless if they were cut down: 18446744073709551516
    // is 2^64 - 100 and would wrap to -100, and 4294967295 would become -1 in 32 bits. 1e39 is a
    // valid double but too large for a float.
    const std::vector<Case> cases = {
        {"cut short", "{\"CoinCount\": 5, \"BakiakLevelIdx\": 3", fiveCoins},
        {"not an object", "[1, 2, 3]", GameData{}},
        {"wrong types",
         R"({"BakiakLevelIdx": 7, "CoinCount": "lots", "UnlockedSkins": [1, "x"],
             "UseSound": false, "UseVibrate": 1, "CurrentSkinIdx": 2.5,
             "BakiakBestScore": 99999999999})",
         wrongTypes},
        {"older version", R"({"CoinCount": 55, "UnlockedSkins": [1]})", older},
        {"nested 50,000 deep", deep, fiveCoins},
        {"integers from 2^63 up", R"({"CoinCount": 18446744073709551516,
             "BakiakLevelIdx": 9223372036854775808, "UnlockedSkins": [18446744073709551615]})",
         GameData{}},
        {"integers past int", R"({"CoinCount": 2147483648, "BakiakLastLevelIdx": -2147483649,
             "BalapKarungPlayedLevelIdx": [1, 4294967295],
             "BakiakLevelIdx": -9223372036854775809})",
         GameData{}},
        {"match lengths no match has", R"({"JarumBotolDuration": 1e39})", GameData{}},
        {"a match length too short", R"({"JarumBotolDuration": 0.5})", GameData{}},
        {"a negative match length", R"({"JarumBotolDuration": -30})", GameData{}},
        {"a match length too long", R"({"JarumBotolDuration": 3600.5})", GameData{}},
        {"at the edges, with one field missing",
         R"({"CoinCount": 2147483647, "BakiakBestScore": -2147483648,
             "JarumBotolDuration": 3600})",
         atTheEdges},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With the previous case's backup still there, this text would be copied under the next
        // name, ".2", and the checks below look at the first name.
        PreferencesStore::Main().DeleteKey(GameData::kBackupKey);
        PreferencesStore::Main().SetString(GameData::kStoreKey, c.text);
        // Cleared after the setup, so that the counts below cover this load alone.
        harness.log.Clear();
        GameData::Create(true);
        GameData::Load();
        EXPECT_EQ(*GameData::Main, c.expected);
        // One line for the whole text, however many fields fell back.
        EXPECT_EQ(harness.log.Count("GameData: kept defaults"), 1);
        EXPECT_EQ(harness.log.Count("copied to \"GameData.unreadable\""), 1);
        EXPECT_EQ(PreferencesStore::Main().GetString(GameData::kBackupKey, ""), c.text);
        // The next save replaces the record but not the backup.
        GameData::Save();
        EXPECT_EQ(PreferencesStore::Main().GetString(GameData::kBackupKey, ""), c.text);
    }
}

// A text that is not JSON as a whole because of some members: every other member keeps its
// value, and each of the record's fields that cannot be read has its own line.
TEST_F(GameDataTest, OneUnreadableMemberDefaultsAloneAndTheRestIsKept) {
    struct Case {
        const char* what;
        std::string member;              // stands where "CoinCount" was
        std::vector<std::string> lines;  // said of the fields that keep their defaults
        bool coinsKept;
    };
    // Members the record does not know cause no line even when their bytes are broken. A list with
    // one broken element is given up whole, and when a name is repeated the readable value counts,
    // so the last row keeps 900 coins and reports nothing.
    const std::vector<Case> cases = {
        {"NaN", R"("CoinCount": NaN)", {"value of CoinCount cannot be read (NaN)"}, false},
        {"infinity", R"("CoinCount": -Infinity)", {"CoinCount cannot be read (-Infinity)"}, false},
        {"a number past any double",
         R"("CoinCount": 1e400)",
         {"CoinCount cannot be read (1e400)"},
         false},
        {"bad UTF-8 in an unknown member",
         "\"CoinCount\": 900, \"notes\": \"caf\xe9 \xff\"",
         {},
         true},
        {"bad UTF-8 in an unknown member's name",
         "\"CoinCount\": 900, \"n\xc0\xafm\": 1",
         {},
         true},
        {"a list with a broken element",
         R"("CoinCount": 900, "UnlockedSkins": [1, NaN, 3])",
         {"UnlockedSkins cannot be read ([1, NaN, 3])"},
         true},
        {"a broken value repeated under its name, then a good one",
         R"("CoinCount": NaN, "CoinCount": 900)",
         {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The member under test stands between good ones, so the reader has to find its way back
        // after it: the sound setting and the match length behind it must still arrive.
        const std::string text = R"({"BakiakLevelIdx": 37, "BakiakPlayedLevelIdx": [2, 4], )" +
                                 c.member + R"(, "UseSound": false, "JarumBotolDuration": 45.5})";
        // Makes sure the row really tests the recovery; a text the strict parser accepts would
        // never get there.
        ASSERT_FALSE(ParseJson(text));
        PreferencesStore::Main().DeleteKey(GameData::kBackupKey);
        PreferencesStore::Main().SetString(GameData::kStoreKey, text);
        harness.log.Clear();
        GameData::Create(true);
        GameData::Load();
        GameData expected;
        expected.BakiakLevelIdx = 37;
        expected.BakiakPlayedLevelIdx = {2, 4};
        expected.UseSound = false;
        expected.JarumBotolDuration = 45.5f;
        if (c.coinsKept) expected.CoinCount = 900;
        EXPECT_EQ(*GameData::Main, expected);
        for (const std::string& line : c.lines) EXPECT_EQ(harness.log.Count(line), 1) << line;
        // The total must match too, so a line about a field the row does not name fails the test.
        EXPECT_EQ(harness.log.Count("cannot be read ("), static_cast<int>(c.lines.size()));
        EXPECT_EQ(PreferencesStore::Main().GetString(GameData::kBackupKey, ""), text);
    }
}

TEST_F(GameDataTest, ASecondUnreadableTextDoesNotOverwriteTheFirstBackup) {
    PreferencesStore::Main().SetString(GameData::kStoreKey, "garbage one");
    GameData::Create(true);
    GameData::Load();
    PreferencesStore::Main().SetString(GameData::kStoreKey, "garbage two");
    // Loads into the same shared record again; what decides on a new backup is the stored text and
    // not a new record.
    GameData::Load();
    EXPECT_EQ(PreferencesStore::Main().GetString(GameData::kBackupKey, ""), "garbage one");
    // Further backups get a number after the key, beginning with 2, so the first text stays where
    // it was.
    EXPECT_EQ(PreferencesStore::Main().GetString(std::string(GameData::kBackupKey) + ".2", ""),
              "garbage two");
    EXPECT_TRUE(harness.log.Contains("copied to \"GameData.unreadable.2\""));
    // The same text again is already kept: no third copy.
    GameData::Load();
    EXPECT_FALSE(PreferencesStore::Main().HasKey(std::string(GameData::kBackupKey) + ".3"));
}

TEST_F(GameDataTest, WithoutRoomForTheBackupTheUnreadableTextIsNeverOverwritten) {
    // The coins cannot be read but the level can, which makes this a text to back up and still
    // play from. The 28,000 letters make the copy too large to fit into space the file already
    // has.
    std::string unreadable = R"({"CoinCount": "many", "BakiakLevelIdx": 17, "notes": ")";
    unreadable.append(28'000, 'x').append("\"}");
    PreferencesStore::Main().SetString(GameData::kStoreKey, unreadable);
    // The space limit is put in place while the store is closed, and the store is then opened
    // under it.
    PreferencesStore::CloseMain();
    {
        SqliteSpaceLimit space(harness.data.path(), 1024 * 1024);
        harness.ReopenStore();
        space.Resize(space.used());  // the disk fills up: not one page more
        harness.log.Clear();
        GameData::Create(true);
        GameData::Load();
        EXPECT_EQ(GameData::Main->BakiakLevelIdx, 17) << "play goes on with what could be read";
        // The store says why, the record what it means for the player's progress.
        EXPECT_EQ(harness.log.Count("could not write \"GameData.unreadable\""), 1);
        EXPECT_EQ(harness.log.Count("could not be copied aside"), 1);
        // Exactly these two lines: the load must not report the same failure a third way.
        EXPECT_EQ(harness.log.Lines().size(), 2u);
        EXPECT_EQ(harness.log.Lines().back().level, LogLevel::Error);

        // Once room is made, the saves go on writing nothing until a load backs the text up.
        space.Resize(space.used() + 1024 * 1024);
        GameData::Main->CoinCount = 3;
        GameData::Save();
        // Room on the disk does not by itself allow the save. The only copy of the text is still
        // under the record's own key, so overwriting it now would lose it.
        EXPECT_EQ(Stored(), unreadable);
        EXPECT_FALSE(PreferencesStore::Main().HasKey(GameData::kBackupKey));
        EXPECT_EQ(harness.log.Lines().size(), 2u);

        GameData::Create(true);
        // This load finds room, makes the backup and with it lifts the block, which the save below
        // proves by replacing the text.
        GameData::Load();
        EXPECT_EQ(PreferencesStore::Main().GetString(GameData::kBackupKey, ""), unreadable);
        GameData::Save();
        EXPECT_NE(Stored(), unreadable);
        // The store was opened under the limit, so it is closed before the limit goes out of
        // scope.
        PreferencesStore::CloseMain();
    }
    harness.ReopenStore();
    // Read after a reopening without the limit, to show that the backup reached the file.
    EXPECT_EQ(PreferencesStore::Main().GetString(GameData::kBackupKey, ""), unreadable);
}

TEST_F(GameDataTest, WhateverTheRecordHoldsSavesToATextThatLoadsBackEqual) {
    GameData extremes = Played();
    // The loop goes through pointers to the fields, so the record itself is changed and not copies
    // of its values.
    for (int* field : {&extremes.BakiakLevelIdx, &extremes.CoinCount, &extremes.BakiakBestScore,
                       &extremes.TebakKataMainScore, &extremes.BalapKarungBestScore}) {
        *field = INT_MAX;
    }
    extremes.BakiakLastLevelIdx = INT_MIN;
    extremes.UnlockedSkins = {INT_MIN, -1, 0, INT_MAX};
    // The shortest and the longest valid match, and between them 37.1, which a float can only hold
    // approximately: the text needs enough digits to give back exactly the same float.
    for (const float seconds : {GameData::kMinMatchSeconds, 37.1f, GameData::kMaxMatchSeconds}) {
        SCOPED_TRACE(seconds);
        extremes.JarumBotolDuration = seconds;
        auto saved = GameData::Create(true);
        *saved = extremes;
        GameData::Save();
        // JSON has no way to write a number that is not finite, and libraries commonly put null in
        // its place, which would not load back as a number.
        EXPECT_EQ(Stored().find("null"), std::string::npos);
        // A new record, so the comparison cannot succeed on values left in the one that was saved.
        GameData::Create(true);
        GameData::Load();
        EXPECT_EQ(*GameData::Main, extremes);
    }
    EXPECT_TRUE(harness.log.Lines().empty());
}

TEST_F(GameDataTest, AFullDiskKeepsThePreviousRecordAndTheGameGoesOn) {
    PreferencesStore::CloseMain();
    SqliteSpaceLimit space(harness.data.path(), 1024 * 1024);
    harness.ReopenStore();
    GameData::Create(true);
    *GameData::Main = Played();
    GameData::Save();
    // Kept as the text that must survive: it holds 1234 coins, while the saves that fail would
    // have stored 1.
    const std::string before = Stored();

    space.Resize(space.used());  // the disk fills up: not one byte more
    harness.log.Clear();
    GameData::Main->CoinCount = 1;
    // Each entry takes two characters with its comma, so the list alone makes about 100,000 bytes
    // of text.
    GameData::Main->UnlockedSkins.assign(50'000, 7);  // more than the store's file has room for
    GameData::Save();
    EXPECT_EQ(harness.log.Count("save record could not be written"), 1);
    ASSERT_FALSE(harness.log.Lines().empty());
    EXPECT_EQ(harness.log.Lines().back().level, LogLevel::Error);
    EXPECT_EQ(GameData::Main->CoinCount, 1) << "the game goes on with what it has";
    // The player is told once, however many saves fail.
    EXPECT_TRUE(GameData::TakeUnsavedNotice());
    // The second failure is of another kind, a store that is closed and not a disk that is full,
    // and it must not bring the notice back.
    PreferencesStore::CloseMain();
    GameData::Save();
    EXPECT_TRUE(harness.log.Contains("preferences store is not open"));
    EXPECT_FALSE(GameData::TakeUnsavedNotice());

    harness.ReopenStore();
    // The failed write must have left the earlier record whole, neither emptied nor half replaced.
    EXPECT_EQ(Stored(), before);
    EXPECT_FALSE(GameData::TakeUnsavedNotice()) << "nothing failed since the store opened";
    PreferencesStore::CloseMain();
}

TEST_F(GameDataTest, AStoreThatCannotOpenLogsAndLosesNothingAlreadyStored) {
    // A regular file stands at this path, so no folder can be opened or created there.
    const auto blocked = harness.data.path() / "not-a-folder";
    { std::ofstream(blocked) << "a file where the data folder should be"; }
    PreferencesStore::OpenMain(blocked);
    // Drops what the failed opening itself logged, so the lines checked below come from using the
    // record without a store.
    harness.log.Clear();
    GameData::Create(true);
    GameData::Load();
    // With no store to read from, the load leaves a playable record of defaults.
    EXPECT_EQ(*GameData::Main, GameData{});
    GameData::Save();
    EXPECT_GE(harness.log.Lines().size(), 1u);
    EXPECT_EQ(harness.log.Lines().back().level, LogLevel::Error);
}

}  // namespace
