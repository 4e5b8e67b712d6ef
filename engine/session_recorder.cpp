/*
 * Ties recording to the recorder's lifetime: the platform must outlive it, since the destructor
 * calls it.
 */
#include "engine/session_recorder.h"

#include "engine/platform.h"

namespace engine {

SessionRecorder::SessionRecorder(Platform& platform) : platform_(platform) {
    platform_.watchInput(this);
}

SessionRecorder::~SessionRecorder() {
    platform_.watchInput(nullptr);
}

}  // namespace engine
