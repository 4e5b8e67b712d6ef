// Typed text as the backends deliver it, to whoever edits text (the widget toolkit's text input).
#pragma once
#include <string>

namespace engine {

class TextReceiver {
  public:
    virtual ~TextReceiver() = default;
    virtual void textTyped(const std::string& utf8) = 0;  // UTF-8 text the keyboard produced
    virtual void backspace() = 0;                         // the backspace key
    virtual void
    enter() = 0;  // the Enter key (a phone keyboard's "done"): editing ends, as a tap outside ends it
    virtual bool editingText() const = 0;  // whether a text field is being edited (a keyboard is wanted)
};

}  // namespace engine
