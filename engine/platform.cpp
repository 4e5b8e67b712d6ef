/*
 * Drives the services one frame at a time and holds them still while suspended.
 */
#include "engine/platform.h"

namespace engine {

Platform::~Platform() = default;

void Platform::sendSystemEvent(SystemEvent e) {
    if (e == SystemEvent::Suspend) {
        suspended_ = true;
        if (audio_) audio_->pauseAll();
        if (http_) http_->suspend();
    } else if (e == SystemEvent::Resume) {
        suspended_ = false;
        if (audio_) audio_->resumeAll();
        if (http_) http_->resume();
    }
    // Told last, so a listener already finds suspended() and the sound in their new state.
    systemEvents.notify(e);
}

void Platform::screenChanged() {
    display_->layoutChanged();
}

void Platform::frame() {
    pumpEvents();
    // Tested after the pump, because the events just read may suspend or quit.
    if (suspended_ || quit_) return;
    http_->poll();
    timers_->update();
    tweens_->update();
    display_->runFrameListeners();
    presentFrame();
    if (onFramePresented) {
        auto handler = onFramePresented;  // it may clear itself
        handler();
    }
}

}  // namespace engine
