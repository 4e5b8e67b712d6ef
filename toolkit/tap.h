// The toolkit's one tap rule, shared by its buttons, its check boxes and whatever else reacts to a
// tap: a touch that begins on the object holds it (it gets the touch's focus) until that touch
// ends, and the tap counts only when it ends over the object. Other touches meanwhile are ignored.
// The object becomes a finger target: its touch area is at least a fingertip's size.
#pragma once
#include <functional>
#include <memory>

#include "engine/display.h"
#include "toolkit/engine_names.h"

namespace toolkit {

// `onTap` after a tap on `object`; `showPressed` (may be empty) hears whether the holding touch is
// over the object, and false when it ends.
void setTapRule(Display& display, const std::shared_ptr<DisplayObject>& object, std::function<void()> onTap,
                std::function<void(bool pressed)> showPressed = {});

}  // namespace toolkit
