/*
 * Keeps the server's changeable state behind one mutex: a clock stored as an offset from the
 * system time, the current failure, and a record for each character. A transfer goes through two
 * steps: checkUser hands out the character's counter, then receive accepts the points only if that
 * counter comes back, and uses up the check. reset returns everything to the command-line options,
 * which stay unchanged in options_.
 */
#include "state.h"

#include <ctime>
#include <regex>

#include <nlohmann/json.hpp>

namespace devserver {

State::State(const Options& options) : options_(options) {
    reset();
}

long long State::now() const {
    std::lock_guard lock(mutex_);
    return static_cast<long long>(std::time(nullptr)) + offset_;
}

long long State::setTime(long long unix) {
    std::lock_guard lock(mutex_);
    // Only the difference is kept, so the clock goes on running from `unix`: with the system at
    // 1000, setTime(1500) stores 500, and ten seconds later now() gives 1510.
    offset_ = unix - static_cast<long long>(std::time(nullptr));
    return unix;
}

long long State::advanceTime(long long by) {
    std::lock_guard lock(mutex_);
    offset_ += by;
    return static_cast<long long>(std::time(nullptr)) + offset_;
}

Failure State::failureFor(Service service) const {
    std::lock_guard lock(mutex_);
    bool applies = scope_ == Scope::all;
    if (scope_ == Scope::time) applies = service == Service::time;
    if (scope_ == Scope::partner) applies = service != Service::time;
    if (scope_ == Scope::points) applies = service == Service::partnerPoints;
    // A request outside the scope gets a default Failure, which is Mode::normal. With
    // Scope::points, a partnerCheck is answered normally and a partnerPoints gets the mode.
    if (!applies) return {};
    return {mode_, slowMs_, hugeBytes_};
}

void State::setFailure(Mode mode, Scope scope, std::optional<int> slowMs,
                       std::optional<std::size_t> hugeBytes) {
    std::lock_guard lock(mutex_);
    mode_ = mode;
    scope_ = scope;
    // An absent parameter keeps its previous value, not the command-line one.
    if (slowMs) slowMs_ = *slowMs;
    if (hugeBytes) hugeBytes_ = *hugeBytes;
}

std::string State::describeFailure() const {
    std::lock_guard lock(mutex_);
    return nlohmann::json{{"mode", modeName(mode_)},
                          {"scope", scopeName(scope_)},
                          {"slowMs", slowMs_},
                          {"hugeBytes", hugeBytes_}}
        .dump();
}

// Takes no lock because options_ is not modified after construction. The pattern must match the
// whole name, so an empty one is refused.
bool State::knowsUser(const std::string& name) const {
    static const std::regex validName("[A-Za-z0-9_-]{1,32}");
    return std::regex_match(name, validName) && options_.unknownUsers.count(name) == 0;
}

long long State::checkUser(const std::string& name) {
    std::lock_guard lock(mutex_);
    // Creates the record on first sight, with reps 1. The name is not validated here; repeated
    // checks return the same number until a receipt raises it.
    Character& character = characters_[name];
    character.checked = true;
    return character.reps;
}

Receipt State::receive(const std::string& name, const std::string& curReps, long long cents) {
    // Must come before the lock if knowsUser ever takes it, since std::mutex cannot be locked
    // twice by one thread.
    if (!knowsUser(name)) return Receipt::unknownUser;
    std::lock_guard lock(mutex_);
    auto found = characters_.find(name);
    // The comparison is on text, so "01" does not match 1. After a check gave 1, a transfer with
    // "1" succeeds and moves reps to 2; sending it again is outdated, and so is "2" until a new
    // check.
    if (found == characters_.end() || !found->second.checked || curReps != std::to_string(found->second.reps))
        return Receipt::outdated;
    found->second.receivedCents += cents;
    found->second.reps += 1;
    found->second.checked = false;
    return Receipt::received;
}

long long State::receivedCents(const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto found = characters_.find(name);
    return found == characters_.end() ? 0 : found->second.receivedCents;
}

std::map<std::string, long long> State::allReceived() const {
    std::lock_guard lock(mutex_);
    std::map<std::string, long long> totals;
    for (const auto& [name, character] : characters_)
        if (character.receivedCents != 0) totals[name] = character.receivedCents;
    return totals;
}

void State::reset() {
    std::lock_guard lock(mutex_);
    offset_ = options_.timeOffset;
    mode_ = options_.mode;
    scope_ = options_.scope;
    slowMs_ = options_.slowMs;
    hugeBytes_ = options_.hugeBytes;
    characters_.clear();
}

}  // namespace devserver
