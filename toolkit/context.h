// What every widget of one Ui shares: the engine services, the theme, loaded theme textures and
// the bookkeeping of open modal widgets and of the text input being edited.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/timers.h"
#include "engine/tweens.h"
#include "toolkit/engine_names.h"
#include "toolkit/theme.h"

namespace toolkit {

class TextInputImpl;

class ModalWidget {  // a window or dialog that stops touches below while it is open
  public:
    virtual ~ModalWidget() = default;
    virtual bool stillOpen() const = 0;  // false once it has closed
};

struct UiContext {  // one per Ui, shared by its widgets
    UiContext(Display& d, Tweens& tw, Timers& ti, Theme th)
        : display(d), tweens(tw), timers(ti), theme(std::move(th)) {}
    Display& display;                                  // where every widget draws and hears touches
    Tweens& tweens;                                    // for widgets that move
    Timers& timers;                                    // the caret's blinking
    Theme theme;                                       // read once, when the Ui is made
    std::vector<std::shared_ptr<ModalWidget>> modals;  // open windows and dialogs, kept alive while open
    std::weak_ptr<TextInputImpl> editing;              // the text input that takes the keyboard
    bool anyModalOpen() const;                         // a window or dialog is open
};

// Removes `m` from the open modals once it has closed (it may die then, if nobody else holds it).
void forgetModal(UiContext& ctx, const ModalWidget* m);

}  // namespace toolkit
