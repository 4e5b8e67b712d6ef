/*
 * Keeps the newest entry for each key and copies all of them into each numbered write. add() only
 * queues; flush() sends, and remembers under the write's id which keys and texts went out.
 * finished() drops a pending entry only if its text still equals the one carried. Failures, at the
 * start or reported later, meet in failed(), which schedules retry() and through it the next
 * flush().
 */
#include "engine/storage/pending_writes.h"

#include <algorithm>
#include <cmath>

namespace engine::storage {

PendingWrites::PendingWrites(Send send, Schedule schedule)
    : send_(std::move(send)), schedule_(std::move(schedule)) {}

void PendingWrites::add(StoredEntry entry) {
    std::string key = entry.key;
    pending_.insert_or_assign(std::move(key), std::move(entry));
}

void PendingWrites::flush() {
    if (pending_.empty() || refused_) return;
    std::vector<StoredEntry> entries;
    entries.reserve(pending_.size());
    for (const auto& [key, entry] : pending_) entries.push_back(entry);
    const int id = nextId_++;
    switch (send_(id, entries)) {
        case WriteStart::started: {
            // Recorded only after send_ returns: a finished() call made from inside it would find
            // no such id and be ignored.
            auto& carried = onTheirWay_[id];
            for (auto& entry : entries) carried.emplace_back(std::move(entry.key), std::move(entry.text));
            break;
        }
        case WriteStart::failed:
            failed();
            break;
        case WriteStart::refused:
            refused_ = true;
            break;
    }
}

void PendingWrites::finished(int id, bool stored) {
    const auto it = onTheirWay_.find(id);
    if (it == onTheirWay_.end()) return;
    const auto carried = std::move(it->second);
    onTheirWay_.erase(it);
    if (!stored) {
        failed();
        return;
    }
    // Storage answers writes in the order they were made, so what a write carried is what storage
    // holds now, unless a later write brings a newer text, which then stays pending.
    for (const auto& [key, text] : carried) {
        const auto entry = pending_.find(key);
        if (entry != pending_.end() && entry->second.text == text) pending_.erase(entry);
    }
    failuresInARow_ = 0;
    if (failing_) {
        failing_ = false;
        if (failingChanged) failingChanged(false);
    }
}

void PendingWrites::retry() {
    retryAsked_ = false;
    flush();
}

void PendingWrites::rewriteAll(std::vector<StoredEntry> all) {
    for (auto& entry : all) add(std::move(entry));
    flush();
}

void PendingWrites::failed() {
    ++failuresInARow_;
    if (failuresInARow_ >= failuresBeforeFailing && !failing_) {
        failing_ = true;
        if (failingChanged) failingChanged(true);
    }
    // One retry at a time: further failures before retry() runs raise the count but schedule
    // nothing more.
    if (retryAsked_ || refused_) return;
    retryAsked_ = true;
    // Gives 1000, 2000, 4000 ms and so on; the sixth failure in a row gives 32000, cut to 30000
    // below.
    const double pause = firstRetryMs * std::pow(2.0, std::min(failuresInARow_ - 1, 10));
    schedule_(std::min(pause, lastRetryMs));
}

}  // namespace engine::storage
