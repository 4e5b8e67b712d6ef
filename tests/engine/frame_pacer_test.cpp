// The frame pacer: at most 60 drawn frames a second on a display of any rate, every refresh of a
// 60 Hz (or slower) one, jitter tolerated, no burst after a long frame.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/frame_pacer.h"

namespace engine {
namespace {

// Refreshes of a display at `hz` for `seconds`, each moved by up to `jitterMs` either way; the
// times of those the pacer draws.
std::vector<double> drawnAt(double hz, double seconds, double jitterMs = 0) {
    FramePacer pacer;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> jitter(-jitterMs, jitterMs);
    std::vector<double> drawn;
    const auto refreshes = static_cast<long long>(std::llround(hz * seconds));
    for (long long i = 0; i < refreshes; ++i) {
        const double t = 1000 * static_cast<double>(i) / hz + (jitterMs > 0 ? jitter(random) : 0);
        if (pacer.due(t)) drawn.push_back(t);
    }
    return drawn;
}

TEST(FramePacerTest, DrawsAtMostSixtyFramesASecondAtEveryRate) {
    struct Case {
        double hz;
        double drawnPerSecond;  // expected, give or take a frame over the ten seconds
    };
    const Case cases[] = {{24, 24}, {30, 30},  {50, 50},  {60, 60}, {75, 60},
                          {90, 60}, {120, 60}, {144, 60}, {240, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hz) + " Hz");
        const auto drawn = drawnAt(c.hz, 10);
        EXPECT_NEAR(static_cast<double>(drawn.size()), c.drawnPerSecond * 10, 1);
        // Never two frames closer than half a 60 Hz frame.
        for (std::size_t i = 1; i < drawn.size(); ++i) EXPECT_GT(drawn[i] - drawn[i - 1], 1000.0 / 120) << i;
    }
}

TEST(FramePacerTest, EveryRefreshOfAJitteryScreenAtSixtyHertzIsDrawn) {
    EXPECT_EQ(drawnAt(60, 10, 3).size(), 600u);
    EXPECT_EQ(drawnAt(30, 10, 5).size(), 300u);
}

TEST(FramePacerTest, ALongFrameIsNotMadeUpForWithABurst) {
    FramePacer pacer;
    EXPECT_TRUE(pacer.due(0));
    EXPECT_TRUE(pacer.due(1000.0 / 60));
    // The game was held up for half a second; a 120 Hz screen then offers refreshes 8.3 ms apart.
    int drawn = 0;
    for (int i = 0; i < 12; ++i) drawn += pacer.due(500 + i * 1000.0 / 120) ? 1 : 0;
    EXPECT_EQ(drawn, 6);  // every other one, from the first
}

}  // namespace
}  // namespace engine
