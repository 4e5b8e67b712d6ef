// Time and chance as inputs: the game asks these, never the system, so tests can drive them.
#pragma once
#include <cstdint>
#include <random>

namespace engine {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual double millis() const = 0;             // milliseconds (with fractions) since the app started
    virtual std::int64_t wallSeconds() const = 0;  // wall clock, whole seconds since the Unix epoch
};

class SystemClock final : public Clock {  // the real clocks
  public:
    SystemClock();
    double millis() const override;
    std::int64_t wallSeconds() const override;

  private:
    std::int64_t startNanos_;
};

class ManualClock final : public Clock {  // a clock that moves only when a test says so
  public:
    explicit ManualClock(double startMillis = 0, std::int64_t startWall = 1'700'000'000)
        : millis_(startMillis), wallMillis_(startWall * 1000.0) {}
    double millis() const override { return millis_; }
    std::int64_t wallSeconds() const override;
    void advance(double ms) { millis_ += ms, wallMillis_ += ms; }  // both clocks move together
    // To exactly this time (a replay's recorded one); the wall clock moves as far.
    void advanceTo(double millis) { wallMillis_ += millis - millis_, millis_ = millis; }
    void setWallSeconds(std::int64_t s) { wallMillis_ = s * 1000.0; }

  private:
    double millis_;
    double wallMillis_;
};

class Random {  // random whole numbers; seeded, so a test can replay a run
  public:
    explicit Random(std::uint64_t seed = 0x6b656e7a756c69ULL) : engine_(seed) {}
    int range(int lo, int hi);  // uniform in [lo, hi], both ends included
    void seed(std::uint64_t s) { engine_.seed(s); }

  private:
    std::mt19937_64 engine_;
};

}  // namespace engine
