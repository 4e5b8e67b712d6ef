/*
 * Time and random integers for the engine: elapsed milliseconds come from the steady clock,
 * counted from construction, so resetting the system's time does not disturb them, while wall time
 * follows the system clock.
 */
#include "engine/time.h"

#include <chrono>
#include <cmath>
#include <utility>

namespace engine {

namespace {
std::int64_t steadyNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

SystemClock::SystemClock() : startNanos_(steadyNanos()) {}

double SystemClock::millis() const {
    return (steadyNanos() - startNanos_) / 1e6;
}

std::int64_t SystemClock::wallSeconds() const {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::int64_t ManualClock::wallSeconds() const {
    // Floor, not a bare cast, which would round towards zero: -500 ms gives -1.
    return static_cast<std::int64_t>(std::floor(wallMillis_ / 1000.0));
}

int Random::range(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);  // a reversed range still means the same numbers
    // Both ends can come up; the distribution requires lo <= hi.
    return std::uniform_int_distribution<int>(lo, hi)(engine_);
}

}  // namespace engine
