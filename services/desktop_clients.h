// What the desktop stand-ins of the phone's ad and social clients share beyond the widget toolkit:
// answers delivered later, as a phone client's are, and a layer that swallows touches.
#pragma once
#include <functional>
#include <memory>

#include "engine/platform.h"

namespace services {

// Runs `deliver` at the next timer update unless the client that asked is gone by then (`alive`
// expired or false): real phone clients report their outcomes later, never inside the call.
void deliverLater(engine::Platform& platform, const std::shared_ptr<bool>& alive,
                  std::function<void()> deliver);

// A full-visible-area rectangle on `parent` that takes every touch offered to it.
std::shared_ptr<engine::Rect> drawTouchBlocker(engine::Platform& platform, engine::Group& parent,
                                               engine::Color color, double alpha);

}  // namespace services
