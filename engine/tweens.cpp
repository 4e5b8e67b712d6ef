/*
 * Moves display objects linearly from captured start values to end values as the clock advances. A
 * started tween joins a list, and each update steps those present when it began, then drops the
 * finished ones and runs their completions. Targets are held weakly, so a tween does not keep its
 * object alive.
 */
#include "engine/tweens.h"

#include <algorithm>

#include "engine/id_order.h"

namespace engine {

namespace {

double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

void apply(DisplayObject& o, const TweenTo& from, const TweenTo& to, double t) {
    auto step = [t](double& value, const std::optional<double>& a, const std::optional<double>& b) {
        // Only properties with an end value are touched; to() fills the same ones in the start
        // values, so a is set whenever b is. At the end b is assigned directly, because
        // interpolation can miss it by rounding.
        if (b) value = t >= 1 ? *b : lerp(*a, *b, t);
    };
    step(o.x, from.x, to.x);
    step(o.y, from.y, to.y);
    step(o.rotation, from.rotation, to.rotation);
    step(o.xScale, from.xScale, to.xScale);
    step(o.yScale, from.yScale, to.yScale);
    step(o.alpha, from.alpha, to.alpha);
}
}  // namespace

Tweens::Tween* Tweens::find(TweenId id) {
    auto it = byId(tweens_, id);
    return it != tweens_.end() ? &*it : nullptr;
}

TweenId Tweens::to(const std::shared_ptr<DisplayObject>& target, const TweenTo& end, double durationMs,
                   std::function<void()> onComplete) {
    // Ids start at 1, so 0 matches no tween; onComplete is dropped.
    if (!target) return 0;
    TweenTo from;
    if (end.x) from.x = target->x;
    if (end.y) from.y = target->y;
    if (end.rotation) from.rotation = target->rotation;
    if (end.xScale) from.xScale = target->xScale;
    if (end.yScale) from.yScale = target->yScale;
    if (end.alpha) from.alpha = target->alpha;
    const TweenId id = nextId_++;
    tweens_.push_back(
        {id, target, from, end, clock_.millis(), std::max(durationMs, 0.0), std::move(onComplete)});
    return id;
}

void Tweens::cancel(TweenId id) {
    if (auto it = byId(tweens_, id); it != tweens_.end()) tweens_.erase(it);
}

bool Tweens::running(TweenId id) const {
    return byId(tweens_, id) != tweens_.end();
}

void Tweens::update() {
    if (updating_) return;
    updating_ = true;
    const double now = clock_.millis();
    stepping_.clear();
    for (const Tween& t : tweens_) stepping_.push_back(t.id);
    for (TweenId id : stepping_) {
        Tween* tw = find(id);
        if (!tw) continue;  // cancelled by an earlier completion
        auto target = tw->target.lock();
        if (!target || target->isRemoved()) {
            cancel(id);
            continue;
        }
        // Started at 1000 for 400 ms, a tween is at 0.25 at 1100 and held at 1 by 1500. A zero
        // duration finishes at the first step without dividing.
        const double t = tw->duration <= 0 ? 1 : std::clamp((now - tw->start) / tw->duration, 0.0, 1.0);
        apply(*target, tw->from, tw->to, t);
        if (t < 1) continue;
        // Moved out first, since cancel destroys the tween.
        std::function<void()> done = std::move(tw->onComplete);
        cancel(id);
        if (done) done();
    }
    updating_ = false;
}

}  // namespace engine
