// The toolkit's check box: a row whose right end shows the theme's checkOn or checkOff image; a tap
// on the row (toolkit/tap.h) toggles it.
#pragma once
#include <memory>

#include "toolkit/context.h"
#include "toolkit/engine_names.h"
#include "toolkit/ui.h"

namespace toolkit {

class CheckBoxImpl final : public CheckBox {
  public:
    // The row from (left, top), rowWidth x rowHeight, in `parent`.
    CheckBoxImpl(const std::shared_ptr<UiContext>& ctx, Group& parent, double left, double top,
                 double rowWidth, double rowHeight, bool checked);
    std::shared_ptr<Group> view() const override { return view_; }
    bool checked() const override { return checked_; }
    void setChecked(bool on) override;
    double boxLeft() const override { return boxLeft_; }

  private:
    std::shared_ptr<Group> view_;
    std::shared_ptr<Group> on_, off_;
    bool checked_;
    double boxLeft_ = 0;
};

}  // namespace toolkit
