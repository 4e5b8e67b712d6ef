// Sound in a browser through the page's own Web Audio: the browser decodes the sounds and the music
// (decodeAudioData) and mixes them on threads of its own, so the page's main thread does no audio
// work at all. Tap sounds on channels 2..15 as on the desktop, the music looping on its channel
// with its fade-in. Pausing suspends the audio context itself: a hidden page or a game with the
// sound off costs nothing. The context is made at the first sound asked for. The page reaches it as
// Module.kzAudio (its context also as SDL's Module.SDL2.audioContext, so that the page's gesture
// code finds it by either name).
#pragma once
#include <memory>

#include "engine/audio/audio.h"

namespace engine {

// The browser's audio; silent (volumes kept) where the page has no Web Audio. Never null.
std::unique_ptr<Audio> makeWebAudio();

}  // namespace engine
