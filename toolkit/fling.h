// A list's coasting after a flick, as phone lists coast: the speed the finger had as it lifted,
// slowing down evenly in proportion (an exponential decay). Where it is depends only on the time
// since the release, so the list travels the same way at any frame rate.
#pragma once
#include <array>
#include "toolkit/engine_names.h"

namespace toolkit {

class Fling {
  public:
    static constexpr double decayMs = 325;         // the speed falls to 1/e in this time
    static constexpr double minSpeed = 0.15;       // points per ms at release: slower lifts do not coast
    static constexpr double maxSpeed = 8;          // points per ms: a coast starts at most this fast
    static constexpr double stopSpeed = 0.02;      // points per ms: slower than this, it has stopped
    static constexpr double sampleWindowMs = 100;  // the moves that tell the release speed
    static constexpr double restMs = 60;  // a finger still for this long before lifting does not flick

    void track(double timeMs, double offset);  // the dragged offset at a moment of the drag
    void clearTrack();                         // a new drag begins
    // At the release: coasts on from `offset` when the finger was moving fast enough; false otherwise.
    bool start(double timeMs, double offset);
    double offsetAt(double timeMs) const;  // where the coast is at that moment
    bool stoppedAt(double timeMs) const;   // it has slowed to a stop by then
    bool running() const { return running_; }
    void stop() { running_ = false; }

  private:
    struct Sample {
        double time = 0, offset = 0;
    };
    std::array<Sample, 8> samples_{};  // the latest moves, oldest overwritten
    int count_ = 0, next_ = 0;
    bool running_ = false;
    double start_ = 0, from_ = 0, speed_ = 0;  // offset points per ms at the release
};

}  // namespace toolkit
