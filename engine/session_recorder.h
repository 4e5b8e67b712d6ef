// A played session as the platform saw it: every frame and every dispatched input event, each
// with the clock's time, in order. A headless platform plays it again (engine/headless/session_replay.h)
// into a fresh game, which ends where the recorded one ended.
#pragma once
#include <optional>
#include <vector>

#include "engine/input_event.h"

namespace engine {

class Platform;

struct SessionStep {
    double ms = 0;                    // the platform's clock when it happened
    std::optional<InputEvent> event;  // an event dispatched; none: a frame began
    bool operator==(const SessionStep&) const = default;
};

class SessionRecorder final : public InputWatcher {
  public:
    explicit SessionRecorder(Platform& platform);  // records from now on
    ~SessionRecorder() override;                   // stops recording
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    const std::vector<SessionStep>& steps() const { return steps_; }

  private:
    void frameStarted(double ms) override { steps_.push_back({ms, std::nullopt}); }
    void eventDispatched(double ms, const InputEvent& event) override { steps_.push_back({ms, event}); }

    Platform& platform_;
    std::vector<SessionStep> steps_;
};

}  // namespace engine
