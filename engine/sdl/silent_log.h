// The game writes no log output at all: SDL's log goes nowhere, and so does whatever a library
// (the sound system, say) would print on the console.
#pragma once

namespace engine {

void silenceLogging();  // for the whole run; KENZULI_DEBUG_LOG=1 keeps the console for debugging

}  // namespace engine
