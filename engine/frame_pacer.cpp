#include "engine/frame_pacer.h"

#include <cmath>

namespace engine {

namespace {
// The slots begin a quarter of a frame before each whole frame from the first refresh, so that a
// 60 Hz screen's refreshes fall well inside theirs (jitter either way) and a 120 Hz screen's
// in-between refreshes never sit on a boundary.
constexpr double lead = 0.25;
}  // namespace

bool FramePacer::due(double nowMs) {
    if (!started_) {
        started_ = true, origin_ = nowMs, slot_ = 0;
        return true;
    }
    const auto slot = static_cast<long long>(std::floor((nowMs - origin_) / interval_ + lead));
    if (slot <= slot_) return false;
    slot_ = slot;  // after a long frame only the present slot is drawn: no burst to catch up
    return true;
}

}  // namespace engine
