// Linear tweens of position, rotation, scale and opacity, stepped from the loop.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/display.h"
#include "engine/time.h"

namespace engine {

using TweenId = std::uint64_t;

struct TweenTo {  // the end values; a property left empty is not animated
    std::optional<double> x{}, y{}, rotation{}, xScale{}, yScale{}, alpha{};
};

class Tweens {
  public:
    explicit Tweens(const Clock& clock) : clock_(clock) {}
    // Starts now from the object's current values. onComplete runs once, after the end values are
    // set, unless the tween is cancelled or the object is removed first.
    TweenId to(const std::shared_ptr<DisplayObject>& target, const TweenTo& end, double durationMs,
               std::function<void()> onComplete = {});
    void cancel(TweenId id);  // stops it where it is; its completion never runs
    bool running(TweenId id) const;
    // Steps every tween to the clock's present. A tween whose object was removed from the display
    // (or freed) stops silently. Tweens started by a completion are first stepped next update.
    void update();
    std::size_t count() const { return tweens_.size(); }

  private:
    struct Tween {
        TweenId id;
        std::weak_ptr<DisplayObject> target;
        TweenTo from, to;
        double start, duration;
        std::function<void()> onComplete;
    };
    const Clock& clock_;
    std::vector<Tween> tweens_;      // ordered by id
    std::vector<TweenId> stepping_;  // reused by update(): no allocation per frame
    bool updating_ = false;
    TweenId nextId_ = 1;
    Tween* find(TweenId id);
};

}  // namespace engine
