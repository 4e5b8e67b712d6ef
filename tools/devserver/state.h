// The development server's memory: its clock, the failure it plays, and the partner game's characters.
// Handlers run on several threads, so every member is reached under one lock.
#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "options.h"

namespace devserver {

enum class Service { time, partnerCheck, partnerPoints };  // the requests this server answers

struct Failure {  // what a request meets now: the mode and its parameters
    Mode mode = Mode::normal;
    int slowMs = 0;
    std::size_t hugeBytes = 0;
};

enum class Receipt { received, unknownUser, outdated };  // outcome of a points transfer

class State {
  public:
    explicit State(const Options& options);

    long long now() const;                // the server clock in Unix seconds
    long long setTime(long long unix);    // moves the clock to `unix`; returns the new time
    long long advanceTime(long long by);  // moves the clock on by `by` seconds; returns the new time

    Failure failureFor(Service service) const;  // the failure a request to `service` meets now
    void setFailure(Mode mode, Scope scope, std::optional<int> slowMs, std::optional<std::size_t> hugeBytes);
    std::string describeFailure() const;  // {"mode":...,"scope":...} for the control answer

    bool knowsUser(const std::string& name) const;  // a valid name not listed as unknown
    long long checkUser(const std::string& name);   // the cur_reps the check hands out for `name`
    // Adds `cents` to `name` when `curReps` is what the last check of that name gave.
    Receipt receive(const std::string& name, const std::string& curReps, long long cents);
    long long receivedCents(const std::string& name) const;  // total received by `name`
    std::map<std::string, long long> allReceived() const;    // every name that received something

    void reset();  // back to the state of the command line

  private:
    struct Character {
        long long reps = 1;           // changes with every receipt, so a replayed transfer is refused
        bool checked = false;         // a check handed out `reps`
        long long receivedCents = 0;  // sum of the points received, in hundredths
    };

    Options options_;
    mutable std::mutex mutex_;
    long long offset_ = 0;
    Mode mode_ = Mode::normal;
    Scope scope_ = Scope::all;
    int slowMs_ = 0;
    std::size_t hugeBytes_ = 0;
    std::map<std::string, Character> characters_;
};

}  // namespace devserver
