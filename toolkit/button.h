// The toolkit's themed push button, alone or as a row of equal-width buttons (the confirmation
// dialog's, the alerts'). A button reports a release by the tap rule (toolkit/tap.h).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/context.h"
#include "toolkit/engine_names.h"
#include "toolkit/ui.h"

namespace toolkit {

struct ButtonRowStyle {
    double height = 44;     // points
    double gap = 10;        // between two buttons
    double labelSize = 16;  // points; shrunk when a label does not fit
    double iconSize = 24;   // side of a button's icon
};

// One button, w x style.height with its top-left at (x, y); its group is named "button:<label>".
std::shared_ptr<Group> drawButton(const std::shared_ptr<UiContext>& ctx, Group& parent,
                                  const ButtonSpec& spec, double x, double y, double w,
                                  const ButtonRowStyle& style, std::function<void()> onRelease);
// Draws the buttons into `parent` from (x, y) across `width`; onRelease gets the 1-based number.
std::vector<std::shared_ptr<Group>> drawButtonRow(const std::shared_ptr<UiContext>& ctx, Group& parent,
                                                  const std::vector<ButtonSpec>& buttons, double x, double y,
                                                  double width, const ButtonRowStyle& style,
                                                  std::function<void(int button)> onRelease);

}  // namespace toolkit
