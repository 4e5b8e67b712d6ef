// The modal confirmation dialog: a dim layer, a frame with a title, a centred wrapped text and a
// row of equal-width buttons; laid out at width / scale and drawn at scale, so that it keeps its
// width on screen while its content shrinks. Releasing a button closes it and reports the number.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/context.h"
#include "toolkit/engine_names.h"
#include "toolkit/ui.h"

namespace toolkit {

class ConfirmDialog final : public ModalWidget, public std::enable_shared_from_this<ConfirmDialog> {
  public:
    explicit ConfirmDialog(std::shared_ptr<UiContext> ctx) : ctx_(std::move(ctx)) {}
    void open(const std::string& title, const std::string& text, const std::vector<ButtonSpec>& buttons,
              double left, double width, double scale, std::function<void(int)> onRelease);
    bool stillOpen() const override { return open_; }
    std::shared_ptr<Group> view() const { return root_; }

  private:
    void release(int button);
    void build();  // the dim layer and the box, for the screen as it is now

    std::shared_ptr<UiContext> ctx_;
    std::shared_ptr<Group> root_;
    std::function<void(int)> onRelease_;
    std::string title_, text_;
    std::vector<ButtonSpec> buttons_;
    // The box's sides as distances from the visible edges, so that it keeps them on another screen.
    double leftInset_ = 0, rightInset_ = 0, scale_ = 1;
    bool open_ = false;
};

}  // namespace toolkit
