// A recorded session (engine/session_recorder.h) played again on the headless platform: the clock
// moved to each step's time, each frame run, each event delivered at once as it was recorded.
#pragma once
#include <vector>

#include "engine/headless/headless_platform.h"
#include "engine/session_recorder.h"

namespace engine {

// Plays the steps on a platform whose clock has not passed the first of them (a fresh game started
// as the recorded one was). A recorded resize is the layout pass alone: the screen keeps its size.
void replaySession(HeadlessPlatform& platform, const std::vector<SessionStep>& steps);

}  // namespace engine
