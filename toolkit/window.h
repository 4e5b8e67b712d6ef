// The themed modal window: a dim layer that stops every touch below, a frame with a title strip,
// a close button and a content group for the caller. A tap on it brings it to the front.
#pragma once
#include <memory>
#include <string>

#include "toolkit/context.h"
#include "toolkit/engine_names.h"
#include "toolkit/ui.h"

namespace toolkit {

class WindowImpl final : public Window, public ModalWidget, public std::enable_shared_from_this<WindowImpl> {
  public:
    WindowImpl(std::shared_ptr<UiContext> ctx, const std::string& title, double left, double top,
               double width, double height);
    void attach();  // installs the touch handling; once, after it is owned by a shared_ptr
    static Size innerSizeFor(double width, double height);          // the content area of a window that size
    std::shared_ptr<Group> view() const override { return root_; }  // the window with its dim layer
    Group& content() override { return *content_; }
    Size innerSize() const override { return inner_; }
    void close() override;
    bool isOpen() const override { return open_; }
    bool stillOpen() const override { return open_; }

  private:
    bool closeTouch(const TouchEvent& e);
    void placeOnScreen();  // after the screen changed shape: centred as before, shrunk to fit

    double left_, top_, width_, height_;  // the frame as placed, in content points
    ScreenMetrics placedOn_;              // the screen it was placed on

    std::shared_ptr<UiContext> ctx_;
    std::shared_ptr<Group> root_, frame_, closeButton_, content_;
    Size inner_;
    bool open_ = true;
    int closeTouchId_ = -1;
};

}  // namespace toolkit
