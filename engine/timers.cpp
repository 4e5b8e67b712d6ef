#include "engine/timers.h"

#include <algorithm>
#include <cmath>

#include "engine/id_order.h"

namespace engine {

Timers::Timer* Timers::find(TimerId id) {
    auto it = byId(timers_, id);
    return it != timers_.end() ? &*it : nullptr;
}

TimerId Timers::after(double ms, std::function<void()> fn) {
    const TimerId id = nextId_++;
    timers_.push_back({id, clock_.millis() + std::max(ms, 0.0), 0, std::move(fn)});
    return id;
}

TimerId Timers::every(double ms, std::function<void()> fn) {
    const TimerId id = nextId_++;
    // A zero interval would fire without end within one update; at the least it fires once a frame.
    const double interval = ms > 0 ? ms : 1e-6;
    timers_.push_back({id, clock_.millis() + interval, interval, std::move(fn)});
    return id;
}

void Timers::cancel(TimerId id) {
    if (auto it = byId(timers_, id); it != timers_.end()) timers_.erase(it);
}

bool Timers::active(TimerId id) const {
    return byId(timers_, id) != timers_.end();
}

void Timers::update() {
    if (updating_) return;
    updating_ = true;
    const double now = clock_.millis();
    due_.clear();
    for (const Timer& t : timers_)
        if (t.due <= now) due_.emplace_back(t.due, t.id);
    std::sort(due_.begin(), due_.end());
    for (const auto& [dueAt, id] : due_) {
        Timer* t = find(id);
        if (!t) continue;  // cancelled by an earlier firing
        // The function runs outside the list, which firings may grow or shrink.
        std::function<void()> fn = std::move(t->fn);
        if (t->interval == 0) {
            cancel(id);
            fn();
            continue;
        }
        double next = t->due + t->interval;
        if (next <= now) next = now + t->interval;  // held up: drop the missed firings
        t->due = next;
        fn();
        if (Timer* again = find(id)) again->fn = std::move(fn);
    }
    updating_ = false;
}

}  // namespace engine
