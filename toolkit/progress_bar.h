// The themed progress bar: a track and a fill as wide as the value, no label, deaf to touches.
#pragma once
#include <memory>

#include "toolkit/context.h"
#include "toolkit/engine_names.h"
#include "toolkit/ui.h"

namespace toolkit {

class ProgressBarImpl final : public ProgressBar {
  public:
    ProgressBarImpl(std::shared_ptr<UiContext> ctx, Group& parent, double left, double top,
                    double width);  // at value 0, its top-left at (left, top)
    std::shared_ptr<Group> view() const override { return view_; }
    void setValue(double v) override;
    double value() const override { return value_; }
    void destroy() override;

  private:
    std::shared_ptr<UiContext> ctx_;
    std::shared_ptr<Group> view_, fill_;
    double width_, height_;
    double value_ = -1;
};

}  // namespace toolkit
