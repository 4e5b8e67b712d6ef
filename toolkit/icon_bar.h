// The themed icon bar: a background, icons spread evenly and a mark behind the selected one.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/context.h"
#include "toolkit/engine_names.h"
#include "toolkit/ui.h"

namespace toolkit {

class IconBarImpl final : public IconBar, public std::enable_shared_from_this<IconBarImpl> {
  public:
    IconBarImpl(std::shared_ptr<UiContext> ctx, Group& parent, double left, double top, double width,
                double height, const std::vector<std::string>& iconImages, std::function<void(int)> onPress);
    void attach();  // installs the touch handling; once, after it is owned by a shared_ptr
    std::shared_ptr<Group> view() const override { return view_; }
    int selected() const override { return selected_; }
    void setFrame(double left, double width) override;

  private:
    bool touch(const TouchEvent& e);
    void select(int icon);
    void draw();  // background, mark and icons for the bar's width

    std::vector<std::string> iconImages_;

    std::shared_ptr<UiContext> ctx_;
    std::shared_ptr<Group> view_, background_, mark_;
    double width_, height_;
    int count_;
    int selected_ = 1;
    std::function<void(int)> onPress_;
};

}  // namespace toolkit
