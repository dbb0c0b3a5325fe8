/*
 * Checks how WriteBack turns commits into copies of the saves, using a fake that ends a copy only
 * when told to. A commit reaches WriteBack::Committed, which calls the fake's Sync callback; the
 * fake stores the commit count with the Done callback, and Finish later reports success or an
 * error through it. The tests then compare the fake's counters, its notices and the captured log.
 * Finish needs a write-back in flight, so a commit has to start one first. The last test reaches
 * the same path through a PreferencesStore and the installed write-back.
 */
#include "platform/storage/WriteBack.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/storage/PreferencesStore.h"
#include "tests/support/TempFolder.h"

namespace {

// A lasting copy that a write-back fills with the saves committed when it began, once it ends.
class FakeLastingCopy {
public:
    // The callback holds this, so the fake must outlive the WriteBack that can call it.
    WriteBack::Sync Sync() {
        return [this](WriteBack::Done done) {
            ++started;
            // The entry is stored before Finish can run, because Finish takes its Done from
            // pending. With finishAtOnce set, done is called while WriteBack is still waiting for
            // this callback to return.
            pending.push_back({committed, std::move(done)});
            if (finishAtOnce) Finish();
        };
    }
    WriteBack::Notice Notice() {
        return [this](const std::string& text) { notices.push_back(text); };
    }
    void Commit(WriteBack& writeBack) {
        // Counted before WriteBack hears of it: Sync can run inside Committed, and its snapshot
        // must include this commit.
        ++committed;
        writeBack.Committed();
    }
    // Ends the oldest write-back in flight. An empty error means success; with any other text kept
    // stays as it was.
    void Finish(const std::string& error = {}) {
        ASSERT_FALSE(pending.empty());
        // The entry leaves pending before done is called, because done may start the queued
        // write-back at once and push a new entry into the same vector.
        Pending ended = std::move(pending.front());
        pending.erase(pending.begin());
        if (error.empty()) kept = ended.snapshot;
        ended.done(error);
    }

    std::size_t InFlight() const { return pending.size(); }

    int committed = 0;  // saves committed so far
    int kept = 0;       // saves the lasting copy holds
    int started = 0;
    bool finishAtOnce = false;
    std::vector<std::string> notices;

private:
    struct Pending {
        int snapshot;
        WriteBack::Done done;
    };
    std::vector<Pending> pending;
};

class WriteBackTest : public ::testing::Test {
protected:
    // Declared before writeBack, whose initialiser takes callbacks bound to it.
    FakeLastingCopy copy;
    WriteBack writeBack{copy.Sync(), copy.Notice()};
    LogCapture log;
};

// The first write-back holds snapshot 1. The three commits made meanwhile share one queued
// write-back, whose snapshot is taken when it starts, so it keeps 4.
TEST_F(WriteBackTest, CommitsDuringAWriteBackQueueOneMoreThatKeepsThemAll) {
    copy.Commit(writeBack);
    EXPECT_EQ(copy.started, 1);
    EXPECT_TRUE(writeBack.Running());
    for (int i = 0; i < 3; ++i) copy.Commit(writeBack);
    EXPECT_EQ(copy.started, 1) << "one write-back at a time";
    EXPECT_TRUE(writeBack.Queued());
    copy.Finish();
    EXPECT_EQ(copy.kept, 1);
    EXPECT_EQ(copy.started, 2) << "the queued write-back starts when the first ends";
    EXPECT_FALSE(writeBack.Queued());
    copy.Finish();
    EXPECT_EQ(copy.kept, 4);
    EXPECT_FALSE(writeBack.Running());
    EXPECT_EQ(copy.started, 2);
    copy.Commit(writeBack);
    EXPECT_EQ(copy.started, 3);
}

// However commits and endings interleave, an idle write-back leaves every commit kept, and
// at most one write-back runs.
TEST_F(WriteBackTest, WhenIdleTheLastingCopyHoldsEveryCommitInAnyInterleaving) {
    // Fixed seeds make every run repeat the same steps, and the trace names the seed that failed.
    for (unsigned seed = 1; seed <= 50; ++seed) {
        SCOPED_TRACE(seed);
        FakeLastingCopy lasting;
        WriteBack subject(lasting.Sync(), lasting.Notice());
        std::mt19937 random(seed);
        for (int step = 0; step < 200; ++step) {
            // An idle subject has nothing to finish, so that step always commits; a running one
            // ends on about half of its steps.
            if (subject.Running() && random() % 2 == 0) {
                lasting.Finish();
            } else {
                lasting.Commit(subject);
            }
            ASSERT_LE(lasting.InFlight(), 1u);
            if (!subject.Running()) {
                ASSERT_EQ(lasting.kept, lasting.committed);
            }
        }
        while (subject.Running()) lasting.Finish();
        // An ending can start the queued write-back, so the loop above goes on until nothing runs;
        // only then must the two counts agree.
        EXPECT_EQ(lasting.kept, lasting.committed);
        EXPECT_TRUE(lasting.notices.empty());
    }
}

TEST_F(WriteBackTest, AWriteBackThatEndsBeforeItsStartReturnsStillKeepsLaterCommits) {
    copy.finishAtOnce = true;
    // Each write-back ends inside its own commit, so no commit finds one running and each of the
    // three starts its own.
    for (int i = 0; i < 3; ++i) copy.Commit(writeBack);
    EXPECT_EQ(copy.started, 3);
    EXPECT_EQ(copy.kept, 3);
    EXPECT_FALSE(writeBack.Running());
}

TEST_F(WriteBackTest, ARefusedWriteBackIsSaidOnceAndLaterCommitsStillTry) {
    copy.Commit(writeBack);
    copy.Finish("QuotaExceededError");
    copy.Commit(writeBack);
    copy.Finish("QuotaExceededError");
    EXPECT_EQ(copy.notices, std::vector<std::string>{WriteBack::kNotKeptNotice});
    ASSERT_EQ(log.Count("progress will not be kept"), 1);
    EXPECT_TRUE(
        log.Contains("storage: the browser did not keep the saved data "
                     "(QuotaExceededError); progress will not be kept"));
    EXPECT_EQ(log.Lines().back().level, LogLevel::Error);
    // This write-back takes snapshot 3, so one success also recovers the two commits whose
    // write-backs were refused.
    copy.Commit(writeBack);
    EXPECT_EQ(copy.started, 3);
    copy.Finish();
    EXPECT_EQ(copy.kept, 3) << "space came back: the next write-back keeps everything";
    EXPECT_EQ(copy.notices.size(), 1u);
}

TEST_F(WriteBackTest, ARefusalWhileOneIsQueuedStillRunsTheQueuedOne) {
    copy.Commit(writeBack);
    copy.Commit(writeBack);
    copy.Finish("refused");
    EXPECT_EQ(copy.started, 2);
    copy.Finish();
    EXPECT_EQ(copy.kept, 2);
}

TEST_F(WriteBackTest, ADisabledWriteBackStartsNothingAndIsSaidOnceWithWhateverCameFirst) {
    copy.Commit(writeBack);
    copy.Commit(writeBack);
    // Disabling drops the queue but not the write-back in flight, so the Finish below still has an
    // entry to end.
    writeBack.Disable(LogLevel::Info, "storage: another tab keeps the saves", "tab lain");
    EXPECT_FALSE(writeBack.Queued());
    copy.Finish();
    EXPECT_EQ(copy.started, 1) << "the queued write-back is dropped";
    copy.Commit(writeBack);
    EXPECT_EQ(copy.started, 1);
    EXPECT_EQ(copy.notices, std::vector<std::string>{"tab lain"});
    EXPECT_EQ(log.Count("storage: another tab keeps the saves"), 1);

    // In the other order the refusal has already given the notice, so disabling adds neither a
    // second notice nor its own log line.
    FakeLastingCopy refused;
    WriteBack failedFirst(refused.Sync(), refused.Notice());
    refused.Commit(failedFirst);
    refused.Finish("refused");
    failedFirst.Disable(LogLevel::Error, "storage: unreadable", "tidak terbaca");
    EXPECT_EQ(refused.notices, std::vector<std::string>{WriteBack::kNotKeptNotice});
    EXPECT_FALSE(log.Contains("storage: unreadable"));
}

// Installs a write-back for the stores' commits while it lives.
class InstalledWriteBack {
public:
    explicit InstalledWriteBack(WriteBack& writeBack) { WriteBack::Install(&writeBack); }
    // Uninstalls the write-back so that a store's later commit cannot reach one that has been
    // destroyed.
    ~InstalledWriteBack() { WriteBack::Install(nullptr); }
};

// The store's commits bypass copy.Commit, so committed stays 0 and only started tells anything
// here.
TEST_F(WriteBackTest, EveryCommittedChangeOfAStoreAsksForOneWriteBackAndAFailedOneNone) {
    copy.finishAtOnce = true;
    TempFolder folder;
    PreferencesStore store;
    ASSERT_TRUE(store.Open(folder.path()));
    WriteBack::AfterCommit();  // nothing is installed: nothing happens
    EXPECT_EQ(copy.started, 0);
    const InstalledWriteBack installed(writeBack);
    ASSERT_TRUE(store.SetString("GameData", "{\"level\":3}"));
    EXPECT_EQ(copy.started, 1);
    ASSERT_TRUE(store.SetString("GameData", "{\"level\":4}"));
    // This test never set the key, yet the deletion succeeds and counts as a commit, taking
    // started from 2 to 3.
    ASSERT_TRUE(store.DeleteKey("Other"));
    EXPECT_EQ(copy.started, 3);
    EXPECT_EQ(store.GetString("GameData", ""), "{\"level\":4}") << "reads commit nothing";
    EXPECT_EQ(copy.started, 3);
    store.Close();
    EXPECT_FALSE(store.SetString("GameData", "{}"));
    EXPECT_EQ(copy.started, 3);
}

}  // namespace
