/*
 * Turns the last moves of a drag into a coasting motion whose speed decays exponentially. Moves
 * fill a ring of samples, and the release derives a speed from them; position and stopping are
 * then computed from the elapsed time alone, so they can be asked for at uneven frame times
 * without drifting.
 */
#include "toolkit/fling.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

void Fling::track(double timeMs, double offset) {
    samples_[static_cast<std::size_t>(next_)] = {timeMs, offset};
    next_ = (next_ + 1) % static_cast<int>(samples_.size());
    count_ = std::min(count_ + 1, static_cast<int>(samples_.size()));
}

void Fling::clearTrack() {
    count_ = 0;
    next_ = 0;
}

bool Fling::start(double timeMs, double offset) {
    running_ = false;
    if (count_ == 0) return false;
    const auto size = static_cast<int>(samples_.size());
    // Adding size keeps the index from going negative when next_ is 0.
    const Sample& newest = samples_[static_cast<std::size_t>((next_ + size - 1) % size)];
    // A finger that rested before letting go starts no fling.
    if (timeMs - newest.time > restMs) return false;
    // The oldest move within the window before the release sets the speed.
    const Sample* oldest = nullptr;
    for (int i = 0; i < count_; ++i) {
        const Sample& s = samples_[static_cast<std::size_t>((next_ + size - count_ + i) % size)];
        if (timeMs - s.time <= sampleWindowMs) {
            oldest = &s;
            break;
        }
    }
    if (!oldest || timeMs - oldest->time <= 0) return false;  // no time passed: no speed to tell
    // Moving 30 in 60 ms gives 0.5 per ms.
    const double speed = (offset - oldest->offset) / (timeMs - oldest->time);
    if (std::abs(speed) < minSpeed) return false;
    running_ = true;
    start_ = timeMs, from_ = offset;
    speed_ = std::clamp(speed, -maxSpeed, maxSpeed);
    return true;
}

double Fling::offsetAt(double timeMs) const {
    if (!running_) return from_;
    const double t = std::max(0.0, timeMs - start_);
    // This is the decaying speed summed over time: the offset approaches from_ + speed_ * decayMs
    // without passing it.
    return from_ + speed_ * decayMs * (1 - std::exp(-t / decayMs));
}

bool Fling::stoppedAt(double timeMs) const {
    if (!running_) return true;
    const double t = std::max(0.0, timeMs - start_);
    return std::abs(speed_) * std::exp(-t / decayMs) < stopSpeed;
}

}  // namespace toolkit
