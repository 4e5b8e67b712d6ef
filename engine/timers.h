// One-shot and repeating timers, fired from the loop against the engine's clock.
#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/time.h"

namespace engine {

using TimerId = std::uint64_t;

class Timers {
  public:
    explicit Timers(const Clock& clock) : clock_(clock) {}
    TimerId after(double ms, std::function<void()> fn);  // once, ms from now
    // Every ms from now, without end. A firing that comes late does not make the next one early:
    // firings missed while the loop was held up are dropped, not caught up. The next firing keeps
    // the schedule (one interval after the last due time) unless that time has passed already;
    // then it comes one interval after the late firing.
    TimerId every(double ms, std::function<void()> fn);
    void cancel(TimerId id);  // also from inside a timer's own function
    // Fires each timer that is due, once, in the order they fall due. Timers started by a firing
    // are first looked at in the next update.
    void update();
    std::size_t pending() const { return timers_.size(); }
    const Clock& clock() const { return clock_; }  // the clock they run on, for motion by elapsed time
    bool active(TimerId id) const;                 // started and not yet fired (one-shot) or cancelled

  private:
    struct Timer {
        TimerId id;
        double due;
        double interval;  // 0 for a one-shot
        std::function<void()> fn;
    };
    const Clock& clock_;
    std::vector<Timer> timers_;                    // ordered by id
    std::vector<std::pair<double, TimerId>> due_;  // reused by update(): no allocation per frame
    bool updating_ = false;
    TimerId nextId_ = 1;
    Timer* find(TimerId id);
};

}  // namespace engine
