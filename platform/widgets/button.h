// A row of equal-width themed push buttons, shared by the confirmation dialog and the alerts.
// A button reports a release: a touch that began on it and ends on it.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/context.h"

namespace platform::ui {

struct ButtonSpec {
    std::string label;  // the button's text
    int icon = 0;  // theme icon number drawn left of the label, 0 for none
};

struct ButtonRowStyle {
    double height = 44;     // points
    double gap = 10;        // between two buttons
    double labelSize = 16;  // points; shrunk when a label does not fit
    double iconSize = 24;   // side of a button's icon
};

// Draws the buttons into `parent` from (x, y) across `width`; onRelease gets the 1-based number.
std::vector<std::shared_ptr<Group>> drawButtonRow(const std::shared_ptr<UiContext>& ctx, Group& parent,
                                                  const std::vector<ButtonSpec>& buttons, double x, double y,
                                                  double width, const ButtonRowStyle& style,
                                                  std::function<void(int button)> onRelease);

}  // namespace platform::ui
