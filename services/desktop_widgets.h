// Small themed pieces for the desktop stand-ins of the phone's ad and social clients: a push
// button and a check box drawn from the widget theme's images, and a layer that swallows touches.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/platform.h"

namespace services {

// A themed button centred at (cx, cy); a touch that begins and ends on it calls onRelease.
std::shared_ptr<platform::Group> drawThemedButton(platform::Platform& platform, platform::Group& parent,
                                                  const std::string& label, double cx, double cy,
                                                  double width, double height,
                                                  std::function<void()> onRelease);

// Makes `object` react to taps: a touch that begins on it and ends on it calls onTap.
void setTapAction(platform::Display& display, const std::shared_ptr<platform::DisplayObject>& object,
                  std::function<void()> onTap);

class CheckBox {  // the theme's checkOn / checkOff images; a tap on the box or its row toggles it
  public:
    // The row from (left, top), rowWidth x rowHeight; the box sits at its right end.
    CheckBox(platform::Platform& platform, platform::Group& parent, double left, double top, double rowWidth,
             double rowHeight, bool checked);
    bool checked() const { return checked_; }                        // the box shows its tick
    void setChecked(bool on);                                        // shows the tick or takes it away
    std::shared_ptr<platform::Group> view() const { return view_; }  // the row's group

  private:
    std::shared_ptr<platform::Group> view_;
    std::shared_ptr<platform::Image> on_, off_;
    bool checked_;
};

// Runs `deliver` at the next timer update unless the client that asked is gone by then (`alive`
// expired or false): real phone clients report their outcomes later, never inside the call.
void deliverLater(platform::Platform& platform, const std::shared_ptr<bool>& alive, std::function<void()> deliver);

// A full-visible-area rectangle on `parent` that takes every touch offered to it.
std::shared_ptr<platform::Rect> drawTouchBlocker(platform::Platform& platform, platform::Group& parent,
                                                 platform::Color color, double alpha);

}  // namespace services
