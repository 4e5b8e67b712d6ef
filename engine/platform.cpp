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
    systemEvents.notify(e);
}

void Platform::screenChanged() {
    display_->layoutChanged();
}

void Platform::tearDown() {
    textReceiver_ = nullptr;
    ui_.reset();
    scenes_.reset();
    tweens_.reset();
    timers_.reset();
    display_.reset();
    http_.reset();
    audio_.reset();
    renderer_.reset();
}

void Platform::dispatchQueued() {
    while (!queue_.empty()) {
        const InputEvent event = std::move(queue_.front());
        queue_.pop_front();
        if (watcher_) watcher_->eventDispatched(clock_->millis(), event);
        dispatch(event);
    }
    inputDispatched();
}

void Platform::dispatch(const InputEvent& event) {
    switch (event.kind) {
        case InputKind::Touch:
            dispatchTouch(event);
            break;
        case InputKind::Text:
            if (textReceiver_) textReceiver_->textTyped(event.text);
            break;
        case InputKind::Backspace:
            if (textReceiver_) textReceiver_->backspace();
            break;
        case InputKind::Enter:
            if (textReceiver_) textReceiver_->enter();
            break;
        case InputKind::Suspend:
            if (!suspended_) sendSystemEvent(SystemEvent::Suspend);
            break;
        case InputKind::Resume:
            if (suspended_) sendSystemEvent(SystemEvent::Resume);
            break;
        case InputKind::Exit:
            if (!exitSent_) {
                exitSent_ = true;
                sendSystemEvent(SystemEvent::Exit);
            }
            requestQuit();
            break;
        case InputKind::Resize:
            screenChanged();
            break;
    }
}

void Platform::dispatchTouch(const InputEvent& event) {
    if (suspended_) return;  // nothing of the game runs while suspended
    if (event.phase == TouchPhase::Began) touchStarts_[event.id] = {event.x, event.y};
    const auto start = touchStarts_.find(event.id);
    TouchEvent t;
    t.phase = event.phase;
    t.x = event.x, t.y = event.y;
    // A touch whose beginning was not seen began where it is now.
    t.xStart = start != touchStarts_.end() ? start->second.x : event.x;
    t.yStart = start != touchStarts_.end() ? start->second.y : event.y;
    t.id = event.id;
    if (event.phase == TouchPhase::Ended || event.phase == TouchPhase::Cancelled)
        touchStarts_.erase(event.id);
    display_->dispatchTouch(t);
}

void Platform::frame() {
    if (watcher_) watcher_->frameStarted(clock_->millis());
    pumpEvents();
    dispatchQueued();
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
