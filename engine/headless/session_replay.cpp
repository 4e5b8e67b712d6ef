/*
 * Feeds recorded steps to a platform in order, each an event or else a frame.
 */
#include "engine/headless/session_replay.h"

namespace engine {

void replaySession(HeadlessPlatform& platform, const std::vector<SessionStep>& steps) {
    for (const SessionStep& step : steps) {
        // Steps sharing a time, say two at 16 ms, move the clock once.
        if (step.ms > platform.clock().millis()) platform.manualClock().advanceTo(step.ms);
        if (step.event)
            platform.deliver(*step.event);
        else
            platform.frameOnce();
    }
}

}  // namespace engine
