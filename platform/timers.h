// One-shot and repeating timers, fired from the loop against the engine's clock.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/time.h"

namespace platform {

using TimerId = std::uint64_t;

class Timers {
public:
    explicit Timers(const Clock& clock) : clock_(clock) {}
    TimerId after(double ms, std::function<void()> fn);  // once, ms from now
    // Every ms from now, without end. A firing that comes late does not make the next one early:
    // firings missed while the loop was held up are dropped, not caught up.
    TimerId every(double ms, std::function<void()> fn);
    void cancel(TimerId id);
    void update();  // fires each timer that is due, once, in the order they fall due
    std::size_t pending() const { return timers_.size(); }

private:
    struct Timer {
        TimerId id;
        double due;
        double interval;  // 0 for a one-shot
        std::function<void()> fn;
    };
    const Clock& clock_;
    std::vector<Timer> timers_;
    TimerId nextId_ = 1;
};

}  // namespace platform
