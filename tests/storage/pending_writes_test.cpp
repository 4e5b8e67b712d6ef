// The writes of a store whose storage answers later: what storage holds after writes that overlap,
// fail, cannot start or are refused, and when saving counts as failing.
#include "engine/storage/pending_writes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using engine::storage::PendingWrites;
using engine::storage::StoredEntry;
using engine::storage::WriteStart;

// A storage that keeps each write until the test answers it, and applies it only when it lands;
// the store's pending writes on it.
struct FakeStorage {
    std::map<int, std::vector<StoredEntry>> onTheirWay;
    std::map<std::string, std::string> held;  // key -> text
    WriteStart next = WriteStart::started;
    std::vector<double> retryPauses;
    std::vector<bool> failingNews;
    int writesSent = 0;
    PendingWrites writes{[this](int id, const std::vector<StoredEntry>& entries) {
                             ++writesSent;
                             if (next == WriteStart::started) onTheirWay[id] = entries;
                             return next;
                         },
                         [this](double ms) { retryPauses.push_back(ms); }};

    FakeStorage() {
        writes.failingChanged = [this](bool failing) { failingNews.push_back(failing); };
    }
    void save(const std::string& key, const std::string& text) {
        writes.add({key, text, "digest of " + text});
        writes.flush();
    }
    void land(int id) {
        for (const auto& e : onTheirWay.at(id)) held[e.key] = e.text;
        onTheirWay.erase(id);
        writes.finished(id, true);
    }
    void fail(int id) {
        onTheirWay.erase(id);
        writes.finished(id, false);
    }
    int oldest() const { return onTheirWay.begin()->first; }
    int newest() const { return onTheirWay.rbegin()->first; }
};

class PendingWritesTest : public ::testing::Test {
  protected:
    FakeStorage storage;
    PendingWrites& writes = storage.writes;
    void save(const std::string& key, const std::string& text) { storage.save(key, text); }
};

TEST_F(PendingWritesTest, ASaveMadeWhileAnotherIsOnItsWayLandsToo) {
    save("pointsX", "10");
    const int first = storage.newest();
    save("pointsX", "20");
    save("buildings5", "{\"Student\":1}");
    const int last = storage.newest();
    ASSERT_EQ(storage.onTheirWay.size(), 3u);
    EXPECT_EQ(storage.onTheirWay.at(last).size(), 2u) << "the last write carries every entry still pending";

    storage.land(first);
    EXPECT_EQ(writes.pendingCount(), 2u) << "the first write's landing does not settle the newer text";
    storage.land(storage.oldest());
    storage.land(last);
    EXPECT_EQ(writes.pendingCount(), 0u);
    EXPECT_EQ(storage.held,
              (std::map<std::string, std::string>{{"pointsX", "20"}, {"buildings5", "{\"Student\":1}"}}));
}

// The entries of a write that failed are not taken for stored: the next write carries them, whether
// a later save or the retry brings it.
TEST_F(PendingWritesTest, WhatAFailedWriteCarriedGoesWithTheNextOne) {
    save("pointsX", "10");
    save("buildings5", "{\"Student\":1}");
    storage.land(storage.newest());  // the later write lands first: the earlier one failed
    storage.fail(storage.oldest());
    EXPECT_EQ(writes.pendingCount(), 0u) << "the later write carried both entries";

    save("pointsX", "30");
    storage.fail(storage.newest());
    ASSERT_EQ(storage.retryPauses.size(), 1u) << "one retry waits, whatever failed meanwhile";
    EXPECT_EQ(writes.pendingCount(), 1u);
    writes.retry();
    storage.land(storage.newest());
    EXPECT_EQ(storage.held.at("pointsX"), "30");
    EXPECT_EQ(writes.pendingCount(), 0u);
}

TEST_F(PendingWritesTest, FailuresInARowSayFailingOnceAndALandedWriteEndsIt) {
    struct Case {
        int failures;
        double pause;  // before the next try
        std::vector<bool> news;
    };
    const std::vector<Case> cases = {
        {1, 1000, {}},      {2, 2000, {}},      {3, 4000, {true}},   {4, 8000, {true}},
        {5, 16000, {true}}, {6, 30000, {true}}, {12, 30000, {true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failures);
        FakeStorage storage;
        storage.save("pointsX", "1");
        for (int i = 0; i < c.failures; ++i) {
            storage.fail(storage.newest());
            storage.writes.retry();
        }
        EXPECT_EQ(storage.retryPauses.back(), c.pause);
        EXPECT_EQ(storage.failingNews, c.news);
        EXPECT_EQ(storage.writes.failing(), c.failures >= PendingWrites::failuresBeforeFailing);
        storage.land(storage.newest());
        EXPECT_FALSE(storage.writes.failing());
        if (!c.news.empty()) {
            EXPECT_FALSE(storage.failingNews.back()) << "working again is said too";
        }
        EXPECT_EQ(storage.held.at("pointsX"), "1");
    }
}

TEST_F(PendingWritesTest, AWriteThatCannotStartIsAFailureTriedAgain) {
    storage.next = WriteStart::failed;
    save("pointsX", "10");
    ASSERT_EQ(storage.retryPauses.size(), 1u);
    save("pointsX", "11");  // a save while the retry waits tries at once, and asks no second retry
    EXPECT_EQ(storage.writesSent, 2);
    EXPECT_EQ(storage.retryPauses.size(), 1u);
    storage.next = WriteStart::started;
    writes.retry();
    storage.land(storage.newest());
    EXPECT_EQ(storage.held.at("pointsX"), "11");
}

TEST_F(PendingWritesTest, RefusedWritesAreNeitherRetriedNorCountedAsFailures) {
    storage.next = WriteStart::refused;
    for (int i = 0; i < 5; ++i) save("pointsX", std::to_string(i));
    EXPECT_EQ(storage.writesSent, 1) << "storage that is another tab's is not written again";
    EXPECT_TRUE(storage.retryPauses.empty());
    EXPECT_FALSE(writes.failing());
}

TEST_F(PendingWritesTest, StorageThatLostEverythingGetsItAllBackInOneWrite) {
    save("pointsX", "10");
    storage.land(storage.newest());
    storage.held.clear();
    writes.rewriteAll({{"pointsX", "10", "d1"}, {"buildings5", "{}", "d2"}, {"version", "1", "d3"}});
    ASSERT_EQ(storage.onTheirWay.size(), 1u);
    storage.land(storage.newest());
    EXPECT_EQ(storage.held.size(), 3u);
    EXPECT_EQ(writes.pendingCount(), 0u);
}

TEST_F(PendingWritesTest, OutcomesOfUnknownOrSettledWritesAreIgnored) {
    save("pointsX", "10");
    const int id = storage.newest();
    writes.finished(id + 100, false);
    EXPECT_TRUE(storage.retryPauses.empty());
    storage.land(id);
    writes.finished(id, false);  // a late second answer, after the write timed out, say
    EXPECT_TRUE(storage.retryPauses.empty());
    EXPECT_EQ(writes.writesOnTheirWay(), 0u);
    writes.flush();
    EXPECT_EQ(storage.writesSent, 1) << "nothing pending, nothing written";
}

}  // namespace
