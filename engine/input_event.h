// Input as the engine queues it: every backend turns its own (SDL events, the browser's listeners,
// a test's injected touches) into these, and Platform::frame hands them on in order.
#pragma once
#include <string>
#include <utility>

#include "engine/display_object.h"

namespace engine {

enum class InputKind {
    Touch,      // a touch's phase at a point of the content (320 x 480 points)
    Text,       // UTF-8 text the keyboard produced
    Backspace,  // the backspace key
    Enter,      // the Enter key (a phone keyboard's "done")
    Suspend,    // the application goes to the background (once, however often it is said)
    Resume,     // it comes back (only after a suspension)
    Exit,       // it is closed: the exit is sent once, and the loop stops
    Resize,     // the screen's metrics changed: everything placed against them is placed again
};

struct InputEvent {
    InputKind kind = InputKind::Touch;
    TouchPhase phase = TouchPhase::Began;  // Touch
    double x = 0, y = 0;                   // Touch: content points
    int id = 1;                            // Touch: which finger (the mouse is 1)
    std::string text;                      // Text

    static InputEvent touch(TouchPhase phase, double x, double y, int id) {
        return {InputKind::Touch, phase, x, y, id, {}};
    }
    static InputEvent typed(std::string utf8) {
        return {InputKind::Text, TouchPhase::Began, 0, 0, 1, std::move(utf8)};
    }
    static InputEvent of(InputKind kind) { return {kind, TouchPhase::Began, 0, 0, 1, {}}; }
    bool operator==(const InputEvent&) const = default;
};

// Told of every frame and every event the platform hands on, with the clock's time: a recorder.
class InputWatcher {
  public:
    virtual ~InputWatcher() = default;
    virtual void frameStarted(double ms) = 0;
    virtual void eventDispatched(double ms, const InputEvent& event) = 0;
};

}  // namespace engine
