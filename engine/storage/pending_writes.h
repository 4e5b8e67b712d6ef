// The writes of a store whose storage confirms them later (the browser's IndexedDB). An entry stays
// pending until a write that carried its newest text has landed, and every write carries every entry
// still pending: a save made while an earlier one is on its way, or after one failed, lands together
// with what is still missing. A failed write is tried again after a pause that grows; after a few
// failures in a row saving counts as failing, until a write lands.
#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/store_entries.h"

namespace engine::storage {

enum class WriteStart {
    started,  // on its way: its outcome comes through finished()
    failed,   // could not start (no connection now): counts as a failed write
    refused,  // storage is no longer ours to write (another tab took the game): nothing is retried
};

class PendingWrites {
  public:
    static constexpr int failuresBeforeFailing = 3;
    static constexpr double firstRetryMs = 1000, lastRetryMs = 30000;

    // Starts one write of all the entries, as one transaction that lands whole or not at all.
    using Send = std::function<WriteStart(int id, const std::vector<StoredEntry>& entries)>;
    // Asks for retry() to be called once, after the pause given.
    using Schedule = std::function<void(double ms)>;
    PendingWrites(Send send, Schedule schedule);

    void add(StoredEntry entry);         // pending until a write of this text of it lands
    void flush();                        // sends every pending entry now, in one write (nothing when none is)
    void finished(int id, bool stored);  // a write's outcome; an id not on its way is ignored
    void retry();                        // the pause after a failure is over: flush
    // Storage lost what it held (cleared while the game runs): all of it is pending again, sent now.
    void rewriteAll(std::vector<StoredEntry> all);

    bool failing() const { return failing_; }  // the last few writes failed and none landed since
    std::size_t pendingCount() const { return pending_.size(); }
    std::size_t writesOnTheirWay() const { return onTheirWay_.size(); }
    std::function<void(bool failing)> failingChanged;  // called when failing() changes

  private:
    void failed();

    Send send_;
    Schedule schedule_;
    std::map<std::string, StoredEntry, std::less<>> pending_;
    std::map<int, std::vector<std::pair<std::string, std::string>>> onTheirWay_;  // id -> (key, text)
    int nextId_ = 1;
    int failuresInARow_ = 0;
    bool failing_ = false;
    bool retryAsked_ = false;
    bool refused_ = false;
};

}  // namespace engine::storage
