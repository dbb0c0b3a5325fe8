/*
 * Checks a store of text values in an SQLite file, and the separate last good copy it starts from
 * when that file is spoiled. Writes must be committed at once, survive a full disk and fail
 * loudly; a store that cannot be written still opens for reading. On opening, a damaged file is
 * moved aside under a numbered name and its values come from the copy. The fixture gives each test
 * an open store in a fresh folder, and many tests close it first, to change the files beneath it
 * or limit the space. LastGoodCopy is also tested directly, down to the bytes of its two slots.
 */
#include "platform/storage/PreferencesStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/fakes/SqliteSpaceLimit.h"
#include "platform/storage/LastGoodCopy.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Unprivileged.h"

namespace fs = std::filesystem;

namespace {

// Opened as binary so that null bytes and line ends come back exactly; a file that cannot be
// opened reads as empty.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The level counts as well as the words: the same text logged as less than an error is not a
// match.
bool HasErrorLine(const LogCapture& log, std::string_view fragment) {
    for (const LogLine& line : log.Lines()) {
        if (line.level == LogLevel::Error && line.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Members are destroyed in reverse order, so the store closes before its folder is removed, and
// the log capture outlasts both.
class PreferencesStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(store.Open(folder.path())); }

    fs::path File() const { return folder.path() / PreferencesStore::kFileName; }

    LogCapture log;
    TempFolder folder;
    PreferencesStore store;
};

TEST_F(PreferencesStoreTest, SetGetHasAndDeleteRoundTrip) {
    const std::string json(600, 'x');
    struct Case {
        std::string key, value;
    };
    // Keys and values are plain bytes. The two with a null inside are built with an explicit
    // length, 7 and 3, since a literal alone would stop at the null. The key with SQL in it must
    // be stored as data and not run. The value "" must count as stored, which sets it apart from
    // an absent key.
    for (const Case& c :
         {Case{"GameData", "{\"CoinCount\":3}"}, Case{"empty", ""},
          Case{"unicode", "Tebak Kata \xE2\x9C\x93"},
          Case{std::string("nul\0key", 7), std::string("a\0b", 3)},
          Case{"'; DROP TABLE preferences; --", "value with 'quotes'"}, Case{"long", json}}) {
        EXPECT_FALSE(store.HasKey(c.key));
        ASSERT_TRUE(store.SetString(c.key, c.value));
        EXPECT_TRUE(store.HasKey(c.key));
        EXPECT_EQ(store.GetString(c.key), c.value);
        // Writing an existing key replaces its value, and the fallback must not win over a stored
        // one.
        ASSERT_TRUE(store.SetString(c.key, c.value + "!"));
        EXPECT_EQ(store.GetString(c.key, "fallback"), c.value + "!");
        ASSERT_TRUE(store.DeleteKey(c.key));
        EXPECT_FALSE(store.HasKey(c.key));
        // Without a fallback an absent key gives no value at all, which the caller can tell from a
        // stored empty text.
        EXPECT_EQ(store.GetString(c.key), std::nullopt);
        EXPECT_EQ(store.GetString(c.key, "fallback"), "fallback");
    }
    // Deleting an absent key is a success: what counts is that the key is gone afterwards. None of
    // this may log a line.
    EXPECT_TRUE(store.DeleteKey("never stored"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferencesStoreTest, ValuesSurviveReopening) {
    ASSERT_TRUE(store.SetString("GameData", "first"));
    ASSERT_TRUE(store.SetString("GameData", "second"));
    ASSERT_TRUE(store.SetString("other", "kept"));
    store.Close();
    // A closed store answers as if it were empty instead of failing, so this says nothing about
    // what is on the disk; the reopened store below does.
    EXPECT_FALSE(store.HasKey("GameData"));

    PreferencesStore reopened;
    ASSERT_TRUE(reopened.Open(folder.path()));
    EXPECT_EQ(reopened.GetString("GameData"), "second");
    EXPECT_EQ(reopened.GetString("other"), "kept");
}

TEST_F(PreferencesStoreTest, EveryWriteIsCommittedAtOnce) {
    // A second connection to the same file sees only committed data, so reading each write through
    // the other one, with neither closed, proves the commit.
    PreferencesStore other;
    ASSERT_TRUE(other.Open(folder.path()));

    ASSERT_TRUE(store.SetString("GameData", "one"));
    EXPECT_EQ(other.GetString("GameData"), "one");
    ASSERT_TRUE(other.SetString("GameData", "two"));
    EXPECT_EQ(store.GetString("GameData"), "two");
    ASSERT_TRUE(store.DeleteKey("GameData"));
    EXPECT_FALSE(other.HasKey("GameData"));
}

TEST_F(PreferencesStoreTest, FullDiskFailsTheWriteAndKeepsThePreviousValue) {
    store.Close();
    // The limit is set while the store is closed, so the store does all its file work under it. 1
    // MiB is ample for the first write.
    SqliteSpaceLimit space(folder.path(), 1024 * 1024);
    ASSERT_TRUE(store.Open(folder.path()));
    ASSERT_TRUE(store.SetString("GameData", "old"));
    space.Resize(space.used());  // the disk fills up: not one byte more

    // More than the space the file claimed when it opened.
    const std::string big(100 * 1024, 'n');
    EXPECT_FALSE(store.SetString("GameData", big));
    EXPECT_TRUE(HasErrorLine(log, "could not write \"GameData\""));
    EXPECT_TRUE(HasErrorLine(log, "full"));
    // The failed write must be undone whole: the old value is still there through the same
    // connection, and after the reopening below.
    EXPECT_EQ(store.GetString("GameData"), "old");

    store.Close();
    PreferencesStore reopened;
    ASSERT_TRUE(reopened.Open(folder.path()));
    EXPECT_EQ(reopened.GetString("GameData"), "old");
    // The same value that failed goes in once there is room, so the failure left nothing behind
    // that blocks later writes.
    space.Resize(space.used() + 1024 * 1024);  // the player makes room
    EXPECT_TRUE(reopened.SetString("GameData", big));
}

TEST_F(PreferencesStoreTest, AFullLogIsFoldedBackAndTheWriteTriedAgain) {
    // The file already has the pages the records below take, as after a while of play.
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(store.SetString("GameData", std::string(3000, '-') + std::to_string(i)));
    }
    // Closing folds the log into the file, so the limited run starts with a file already at its
    // working size.
    store.Close();
    // Room for the file and its shared memory, but not for the log to grow to its own
    // checkpoint size.
    SqliteSpaceLimit space(folder.path(), 160 * 1024);
    ASSERT_TRUE(store.Open(folder.path()));
    std::string last;
    // 300 records of about 3000 bytes come to some 900,000 bytes, over five times the 163,840
    // allowed. They fit only if the log's space is used again and again. Each record differs by
    // its letter and number, so a stale one cannot pass for the last.
    for (int i = 0; i < 300; ++i) {
        last = std::string(3000, static_cast<char>('a' + i % 26)) + std::to_string(i);
        ASSERT_TRUE(store.SetString("GameData", last)) << i;
    }
    EXPECT_LE(space.used(), 160 * 1024);
    // A write that succeeds at the second try is no event for the log; only one that fails for
    // good is.
    EXPECT_TRUE(log.Lines().empty());
    store.Close();
    ASSERT_TRUE(store.Open(folder.path()));
    EXPECT_EQ(store.GetString("GameData"), last);
}

// Leaves `from`'s store with "old" folded into the file and "new" only in its write-ahead
// log, and copies both files to `to`, as a game that was killed would leave them.
void LeaveTheLogBehind(const fs::path& from, const fs::path& to) {
    PreferencesStore writer;
    ASSERT_TRUE(writer.Open(from));
    ASSERT_TRUE(writer.SetString("GameData", "old"));
    // The clean close is what folds "old" into the main file. The store is then opened again so
    // that "new" goes to a fresh log.
    writer.Close();
    ASSERT_TRUE(writer.Open(from));
    ASSERT_TRUE(writer.SetString("GameData", "new"));
    fs::create_directories(to);
    // Copied while the writer is still open, because its close would fold the log and leave
    // nothing in "-wal" to copy. The shared memory file is left out, so the reader has to manage
    // without it.
    for (const char* suffix : {"", "-wal"}) {
        const std::string name = std::string(PreferencesStore::kFileName) + suffix;
        fs::copy_file(from / name, to / name);
    }
}

// Takes the write permission from the files and the folder alike: a writable folder would still
// let SQLite create its log and shared memory beside a read-only file. The folder keeps its
// execute bits, without which the files in it could not be opened at all.
void MakeReadOnly(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        fs::permissions(entry.path(),
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
}

// What a player would see of a store that cannot be written.
std::string OpenAndTryToWrite(const fs::path& folder) {
    LogCapture log;
    PreferencesStore store;
    if (!store.Open(folder)) return "not open";
    const bool written = store.SetString("GameData", "newer");
    return std::string(store.IsReadOnly() ? "read-only" : "writable") + ", " +
           store.GetString("GameData", "nothing") + ", " + (written ? "written" : "refused") +
           ", " + std::to_string(log.Count("cannot be written")) + " of " +
           std::to_string(log.Lines().size()) + " lines";
}

TEST_F(PreferencesStoreTest, AStoreThatCannotBeWrittenShowsItsNewestValue) {
    store.Close();
    struct Case {
        const char* what;
        bool unprivileged;       // read-only for the user, which root is not
        bool leaveLog;           // the newest value only in a write-ahead log
        std::int64_t freeBytes;  // -1: no limit
    };
    // The cases cross two reasons for not being writable with two places for the newest value, in
    // the main file or only in the log. Reading just the main file would show "old" in the cases
    // with a log left behind.
    const std::vector<Case> cases = {
        {"read-only folder", true, false, -1},
        {"log left in a read-only folder", true, true, -1},
        {"full disk", false, false, 0},
        {"log left on a full disk", false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder scratch;
        const fs::path target = scratch.path() / "data";
        if (c.leaveLog) {
            LeaveTheLogBehind(scratch.path() / "writer", target);
        } else {
            PreferencesStore writer;
            ASSERT_TRUE(writer.Open(target));
            ASSERT_TRUE(writer.SetString("GameData", "old"));
            ASSERT_TRUE(writer.SetString("GameData", "new"));
        }
        // Makes sure the case is the hard one: with shared memory already there, a reader that
        // cannot create it would not be put to the test.
        ASSERT_FALSE(fs::exists(target / "prefs.sqlite3-shm"));
        std::string seen;
        if (c.unprivileged) {
            MakeReadOnly(target);
            seen = RunUnprivileged([&] { return OpenAndTryToWrite(target); });
            // Write permission is added back before the store is opened again below, which has to
            // find it writable.
            fs::permissions(target, fs::perms::owner_all, fs::perm_options::add);
            fs::permissions(target / PreferencesStore::kFileName, fs::perms::owner_write,
                            fs::perm_options::add);
        } else {
            // Made with no allowance and then resized, because the space already taken is known
            // only from the object itself. With freeBytes at 0 the limit equals what is used, so
            // not one byte can be added. The limit ends with this block, which is how the disk
            // gets its room back.
            SqliteSpaceLimit space(target, 0);
            space.Resize(space.used() + c.freeBytes);
            seen = OpenAndTryToWrite(target);
        }
        EXPECT_EQ(seen, "read-only, new, refused, 1 of 1 lines");
        // Once the folder may be written or the disk has room again, so may the store.
        PreferencesStore restored;
        ASSERT_TRUE(restored.Open(target));
        EXPECT_FALSE(restored.IsReadOnly());
        // "new" must still be there after the read-only visit, also where it was only in the log,
        // and the refused "newer" must not.
        EXPECT_EQ(restored.GetString("GameData"), "new");
        EXPECT_TRUE(restored.SetString("GameData", "newer"));
    }
}

TEST_F(PreferencesStoreTest, FolderThatCannotExistLeavesTheStoreClosed) {
    // A plain file stands where a parent folder is needed, so creating the folder fails for root
    // as well, unlike a test built on permissions.
    WriteFile(folder.path() / "not-a-folder", "plain file");
    PreferencesStore blocked;
    EXPECT_FALSE(blocked.Open(folder.path() / "not-a-folder" / "data"));
    EXPECT_TRUE(HasErrorLine(log, "could not create the folder"));
    EXPECT_FALSE(blocked.IsOpen());

    // On a store that never opened, writes and deletes return false, and the lost write is logged
    // with its key. Reads stay quiet and give the default, so a caller that ignores the failed
    // open still runs.
    EXPECT_FALSE(blocked.SetString("GameData", "lost?"));
    EXPECT_TRUE(HasErrorLine(log, "preferences store is not open; could not write \"GameData\""));
    EXPECT_FALSE(blocked.DeleteKey("GameData"));
    EXPECT_FALSE(blocked.HasKey("GameData"));
    EXPECT_EQ(blocked.GetString("GameData", "default"), "default");
}

TEST_F(PreferencesStoreTest, ReopeningAfterAFailedOpenClosesTheOldFile) {
    ASSERT_TRUE(store.SetString("GameData", "kept"));
    WriteFile(folder.path() / "not-a-folder", "plain file");
    // Open lets go of the current file even when the new folder fails. Otherwise the write of
    // "elsewhere" would land in the old folder while the caller believes it has moved.
    EXPECT_FALSE(store.Open(folder.path() / "not-a-folder"));
    EXPECT_FALSE(store.HasKey("GameData"));
    EXPECT_FALSE(store.SetString("GameData", "elsewhere"));

    ASSERT_TRUE(store.Open(folder.path()));
    // Still "kept": the refused write did not reach the first file.
    EXPECT_EQ(store.GetString("GameData"), "kept");
}

TEST_F(PreferencesStoreTest, FileThatIsNotADatabaseIsMovedAsideAndReplaced) {
    store.Close();
    // The first text is 22 bytes, shorter than an SQLite header; the second is long enough to fill
    // pages. Both must be told from a database.
    const std::string garbage[] = {"this is not a database", std::string(9000, '\x7f')};
    for (int n = 1; n <= 2; ++n) {
        const std::string& bytes = garbage[n - 1];
        WriteFile(File(), bytes);
        // Cleared in each round, so an error line from the first round cannot satisfy the checks
        // of the second.
        log.Clear();

        PreferencesStore fresh;
        ASSERT_TRUE(fresh.Open(folder.path()));
        const std::string corrupt =
            std::string(PreferencesStore::kFileName) + ".corrupt-" + std::to_string(n);
        EXPECT_TRUE(HasErrorLine(log, corrupt)) << n;
        // The spoiled file is moved and not rewritten: its bytes must be the same under the new
        // name. The number goes up, so the second round makes corrupt-2 and leaves corrupt-1 in
        // place.
        EXPECT_EQ(ReadFile(folder.path() / corrupt), bytes);
        // The first store never held anything, so there is no copy; the second held "fresh".
        if (n == 1) {
            EXPECT_TRUE(HasErrorLine(log, "no last good copy to start from"));
            EXPECT_FALSE(fresh.HasKey("GameData"));
        } else {
            EXPECT_EQ(fresh.GetString("GameData"), "fresh");
        }
        // In the first round this write is what the second round finds again: it reaches the last
        // good copy, which outlives the file that the next round overwrites.
        EXPECT_TRUE(fresh.SetString("GameData", "fresh"));
        EXPECT_EQ(fresh.GetString("GameData"), "fresh");
    }
    EXPECT_TRUE(fs::exists(folder.path() / "prefs.sqlite3.corrupt-1"));
}

TEST_F(PreferencesStoreTest, DamagedPagesBehindAValidHeaderAreMovedAside) {
    // 200 values of 300 bytes are at least 60,000 bytes, so there are many pages after the first
    // one to damage.
    for (int i = 0; i < 200; ++i) store.SetString("key" + std::to_string(i), std::string(300, 'v'));
    store.Close();
    std::string bytes = ReadFile(File());
    ASSERT_GT(bytes.size(), 8192u);
    // The first 4096 bytes stay as they were, so the file still looks like a database by its
    // header. From there on the bytes follow a pattern, 0, 7, 14 and so on, and only a check of
    // the pages themselves can find the damage.
    for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    WriteFile(File(), bytes);

    PreferencesStore fresh;
    ASSERT_TRUE(fresh.Open(folder.path()));
    EXPECT_TRUE(HasErrorLine(log, "prefs.sqlite3.corrupt-1"));
    EXPECT_EQ(ReadFile(folder.path() / "prefs.sqlite3.corrupt-1"), bytes);
    // The value comes from the last good copy, since the page that held it was overwritten.
    EXPECT_EQ(fresh.GetString("key0"), std::string(300, 'v'));
    EXPECT_TRUE(fresh.SetString("key0", "fresh"));
}

// Whatever spoils the store after its last save, the next start has every value of that save.
TEST_F(PreferencesStoreTest, AStoreThatFailsItsCheckStartsFromTheLastGoodCopy) {
    // Each case spoils the bytes of a closed store in memory; the loop writes them back and opens
    // the result. The cases reach the header, the pages and the length, because a check of only
    // one of these would miss the others.
    struct Case {
        const char* what;
        std::function<void(std::string&)> spoil;
    };
    const std::vector<Case> cases = {
        {"overwritten with garbage", [](std::string& b) { b = std::string(b.size(), '\x5a'); }},
        {"garbage over its first page", [](std::string& b) { b.replace(0, 4096, 4096, '?'); }},
        {"cut short in its pages", [](std::string& b) { b.resize(2 * 4096 + 100); }},
        {"cut short in its header", [](std::string& b) { b.resize(60); }},
        {"bytes flipped in a page's header",
         [](std::string& b) {
             // Flipping all bits guarantees that each of the 12 bytes changes, whatever it held; a
             // fixed value could happen to match.
             for (std::size_t i = 4096; i < 4108; ++i) b[i] = static_cast<char>(b[i] ^ 0xff);
         }},
        {"bytes flipped in the file's header",
         [](std::string& b) {
             // Bytes 16 and 17 of an SQLite header hold the page size, so this leaves the opening
             // signature right and the layout wrong.
             for (std::size_t i = 16; i < 24; ++i) b[i] = static_cast<char>(b[i] ^ 0xff);
         }},
    };
    const std::string record = "{\"BakiakLevelIdx\":37,\"CoinCount\":900}";
    constexpr char kBinary[] = "bad \xff\xfe utf-8 and a \0 nul";
    // The size is taken from the array, less its closing null, to keep the null in the middle;
    // built from the pointer alone, the text would end there.
    const std::string binary(kBinary, sizeof kBinary - 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder data;
        {
            PreferencesStore played;
            ASSERT_TRUE(played.Open(data.path()));
            // The fillers add about 12,000 bytes, taking the file past its first two pages so that
            // the cases aimed at later pages have something to hit.
            for (int i = 0; i < 60; ++i) {
                ASSERT_TRUE(played.SetString("filler" + std::to_string(i), std::string(200, 'f')));
            }
            ASSERT_TRUE(played.SetString("GameData", "an older record"));
            // Overwritten and, below, deleted keys show that the copy follows the latest state: an
            // older record or a returning "filler0" would mean it lagged behind.
            ASSERT_TRUE(played.SetString("GameData", record));
            ASSERT_TRUE(played.SetString(binary, binary));
            ASSERT_TRUE(played.DeleteKey("filler0"));
            played.Close();
        }
        const fs::path file = data.path() / PreferencesStore::kFileName;
        std::string bytes = ReadFile(file);
        ASSERT_GT(bytes.size(), 8192u);
        c.spoil(bytes);
        WriteFile(file, bytes);
        log.Clear();

        PreferencesStore next;
        ASSERT_TRUE(next.Open(data.path()));
        // Compared inside EXPECT_TRUE, so a failure does not print thousands of binary bytes.
        EXPECT_TRUE(ReadFile(data.path() / "prefs.sqlite3.corrupt-1") == bytes);
        EXPECT_EQ(next.GetString("GameData"), record);
        EXPECT_EQ(next.GetString(binary), binary);
        EXPECT_EQ(next.GetString("filler59"), std::string(200, 'f'));
        EXPECT_FALSE(next.HasKey("filler0"));
        EXPECT_EQ(log.Count("started from the last good copy"), 1);
        next.Close();
        // The values taken from the copy must have been written to the new file: a second start
        // finds them there as well.
        PreferencesStore reopened;
        ASSERT_TRUE(reopened.Open(data.path()));
        EXPECT_EQ(reopened.GetString("GameData"), record);
    }
}

// The first format: one copy, written whole. It is still read, and nothing cut short of it is.
TEST(LastGoodCopyTest, ACopyOfTheFirstFormatIsReadAndNothingCutShortOfIt) {
    TempFolder folder;
    const fs::path file = folder.path() / PreferencesStore::kLastGoodFileName;
    const std::string whole =
        "tavoro preferences, last good copy 1\n8 2\nGameData{}\n1 2\nkv\n\nend\n";
    std::string why;
    WriteFile(file, whole);
    EXPECT_EQ(LastGoodCopy::Read(file, why),
              (LastGoodCopy::Entries{{"GameData", "{}"}, {"k", "v\n"}}));
    // Tries each shorter length from nothing up to all but the last byte, so even a missing final
    // line end is refused.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        WriteFile(file, whole.substr(0, size));
        EXPECT_FALSE(LastGoodCopy::Read(file, why)) << size;
    }
    // The key length claims far more bytes than the file has; it must be refused and not used to
    // read or reserve that much.
    WriteFile(file, whole.substr(0, whole.find("8 2")) + "99999999999 2\nGameData{}\nend\n");
    EXPECT_FALSE(LastGoodCopy::Read(file, why));
    fs::remove(file);
    EXPECT_FALSE(LastGoodCopy::Read(file, why));
    // The next write replaces it with a file of the present format.
    WriteFile(file, whole);
    ASSERT_TRUE(LastGoodCopy::Write(file, {{"GameData", "newer"}}, why)) << why;
    EXPECT_EQ(LastGoodCopy::Read(file, why), (LastGoodCopy::Entries{{"GameData", "newer"}}));
}

// The file keeps its size and its place on the disk: each copy is written over the older of
// its two, so a write cut short anywhere leaves the copy before it.
TEST(LastGoodCopyTest, EachCopyIsWrittenInPlaceOverTheOlderOneAndATornOneLeavesTheOneBefore) {
    TempFolder folder;
    const fs::path file = folder.path() / PreferencesStore::kLastGoodFileName;
    std::string why;
    const auto copy = [](const std::string& record) {
        return LastGoodCopy::Entries{{"GameData", record}, {"other", std::string(300, 'o')}};
    };
    ASSERT_TRUE(LastGoodCopy::Write(file, copy("one"), why)) << why;
    const auto size = fs::file_size(file);
    struct stat first {};
    // The inode identifies the file on its disk. If it stays the same over the later writes, the
    // file was not replaced by a new one under the same name.
    ASSERT_EQ(::stat(file.c_str(), &first), 0);
    for (const char* record : {"two", "three", "four"}) {
        ASSERT_TRUE(LastGoodCopy::Write(file, copy(record), why)) << why;
        EXPECT_EQ(LastGoodCopy::Read(file, why), copy(record));
        struct stat now {};
        ASSERT_EQ(::stat(file.c_str(), &now), 0);
        EXPECT_EQ(now.st_ino, first.st_ino) << "the same file, written in place";
        EXPECT_EQ(fs::file_size(file), size);
    }
    // "four" went over "two", in the second slot; a write of it cut short (its end never
    // written, or garbage where its middle should be) leaves "three".
    const std::size_t secondSlot = 4096 + LastGoodCopy::kMinSlotBytes;
    const std::string written = ReadFile(file);
    // A slot opens with the number of its copy. "one" to "four" went to the slots in turn, so the
    // second now holds number 4 and the first number 3.
    ASSERT_EQ(written.compare(secondSlot, 2, "4 "), 0);
    // Three ways to be torn: a stretch of zeros, eight wrong bytes in the middle, and a changed
    // number alone. The last matters because 5 would otherwise win as the newest copy; the number
    // must be covered by the slot's own check.
    const std::vector<std::function<void(std::string&)>> tears = {
        [&](std::string& b) { b.replace(secondSlot + 60, 200, 200, '\0'); },
        [&](std::string& b) { b.replace(secondSlot + 100, 8, "torn!!!!"); },
        [&](std::string& b) { b.replace(secondSlot, 1, "5"); },
    };
    for (const auto& tear : tears) {
        std::string bytes = written;
        tear(bytes);
        WriteFile(file, bytes);
        EXPECT_EQ(LastGoodCopy::Read(file, why), copy("three"));
        // The next copy goes over the torn one, never over "three".
        ASSERT_TRUE(LastGoodCopy::Write(file, copy("five"), why)) << why;
        EXPECT_EQ(LastGoodCopy::Read(file, why), copy("five"));
        // The new copy is number 4 again, in the second slot: the torn one does not count, so
        // numbering goes on from "three", number 3.
        EXPECT_EQ(ReadFile(file).compare(secondSlot, 2, "4 "), 0);
    }
    // Cut short anywhere, the file is no copy at all.
    for (const std::size_t cut : {std::size_t{0}, std::size_t{40}, std::size_t{4096},
                                  secondSlot + 10, written.size() - 1}) {
        // The cut at secondSlot + 10 leaves "three" whole in the first slot, and still the file is
        // refused: it must have its full length before a slot is considered.
        WriteFile(file, written.substr(0, cut));
        EXPECT_FALSE(LastGoodCopy::Read(file, why)) << cut;
    }
}

TEST(LastGoodCopyTest, ACopyLargerThanItsSlotsMakesALargerFile) {
    TempFolder folder;
    const fs::path file = folder.path() / PreferencesStore::kLastGoodFileName;
    std::string why;
    ASSERT_TRUE(LastGoodCopy::Write(file, {{"GameData", "small"}}, why)) << why;
    const auto small = fs::file_size(file);
    // 100,000 bytes do not fit the slots of the small file, so this write cannot go in place and
    // has to lay out a bigger file.
    const LastGoodCopy::Entries large = {{"GameData", std::string(100'000, 'x')}};
    ASSERT_TRUE(LastGoodCopy::Write(file, large, why)) << why;
    EXPECT_GT(fs::file_size(file), small);
    EXPECT_EQ(LastGoodCopy::Read(file, why), large);
    // After the larger file a small copy must still be read back as the newest, with nothing of
    // the 100,000 bytes showing through.
    ASSERT_TRUE(LastGoodCopy::Write(file, {{"GameData", "small again"}}, why)) << why;
    EXPECT_EQ(LastGoodCopy::Read(file, why), (LastGoodCopy::Entries{{"GameData", "small again"}}));
}

TEST(PreferencesStoreMainTest, IsClosedUntilOpenedForTheProcess) {
    LogCapture log;
    TempFolder folder;
    // The main store is shared by the whole process, so it is closed first in case something run
    // earlier left it open.
    PreferencesStore::CloseMain();
    EXPECT_FALSE(PreferencesStore::Main().SetString("GameData", "{}"));
    EXPECT_TRUE(log.Contains("preferences store is not open"));
    EXPECT_FALSE(PreferencesStore::Main().HasKey("GameData"));

    ASSERT_TRUE(PreferencesStore::OpenMain(folder.path()));
    EXPECT_TRUE(PreferencesStore::Main().SetString("GameData", "{}"));
    // Opening the main store again while it is open is allowed, and the value written before is
    // still found.
    ASSERT_TRUE(PreferencesStore::OpenMain(folder.path()));
    EXPECT_EQ(PreferencesStore::Main().GetString("GameData"), "{}");
    // Closed by hand because the main store outlives this test, while the folder it has open is
    // removed at the end of it.
    PreferencesStore::CloseMain();
    EXPECT_FALSE(PreferencesStore::Main().IsOpen());
}

}  // namespace
