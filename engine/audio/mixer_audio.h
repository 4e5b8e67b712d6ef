// Audio on SDL_mixer: tap sounds held whole in memory on channels 2..15, music streamed from its
// file. Channels 0 and 1 are kept from tap sounds; channel 1 carries the music's volume.
#pragma once
#include <memory>

#include "engine/audio/audio.h"

namespace engine {

// Opens the sound device (44100 Hz, stereo); where there is none it falls back to SDL's dummy
// driver, and where even that fails it stays silent while still keeping the volumes. Never null.
std::unique_ptr<Audio> makeMixerAudio();

}  // namespace engine
