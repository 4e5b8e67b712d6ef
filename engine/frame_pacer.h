// Which of a display's refreshes the game draws: at most a given number of frames a second (60)
// whatever the display's rate, as evenly as its refreshes allow. Time is cut into slots of one
// frame; the first refresh in each slot is drawn. A 120 Hz screen gets every other refresh, a 90 Hz
// one two of every three, a 60 Hz one (or slower) every one, even a little early or late.
#pragma once

namespace engine {

class FramePacer {
  public:
    explicit FramePacer(double maxPerSecond = 60) : interval_(1000 / maxPerSecond) {}
    // Whether the refresh at `nowMs` (the loop's clock) is drawn; a drawn one takes its slot.
    bool due(double nowMs);

  private:
    double interval_;
    bool started_ = false;
    double origin_ = 0;   // the first refresh: the slots are counted from it
    long long slot_ = 0;  // the slot of the last refresh drawn
};

}  // namespace engine
