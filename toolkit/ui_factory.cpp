// The Ui that the platform hands the game: it makes the widgets and owns the alerts.
#include <memory>

#include "toolkit/alerts.h"
#include "toolkit/button.h"
#include "toolkit/check_box.h"
#include "toolkit/dialog.h"
#include "toolkit/icon_bar.h"
#include "toolkit/progress_bar.h"
#include "toolkit/scroll_list.h"
#include "toolkit/text_input.h"
#include "toolkit/theme.h"
#include "toolkit/ui.h"
#include "toolkit/window.h"

namespace toolkit {
namespace {

// Implements Ui by handing one shared context to every widget it makes. That context carries the
// display, the timers, the theme, the list of open modals and a weak pointer to the text input
// being edited. Plain widgets are kept by whoever takes the returned pointer, while windows and
// dialogs are also held in the modal list. Keyboard calls find their input through the same
// context, and alerts go to a stack of their own.
class UiImpl final : public Ui {
  public:
    UiImpl(Display& display, Tweens& tweens, Timers& timers, const std::string& themeFolder)
        : ctx_(std::make_shared<UiContext>(display, tweens, timers,
                                           Theme::load(display.assetRoot(), themeFolder))),
          alerts_(std::make_shared<AlertStack>(ctx_)) {}
    // An open window or dialog holds the context that holds it: let go of them with the Ui.
    ~UiImpl() override { std::vector<std::shared_ptr<ModalWidget>>(std::move(ctx_->modals)).clear(); }

    // The reference points into the shared context, so it is good only while that context lives.
    const Theme& theme() const override { return ctx_->theme; }

    std::shared_ptr<ProgressBar> newProgressBar(Group& parent, double left, double top,
                                                double width) override {
        return std::make_shared<ProgressBarImpl>(ctx_, parent, left, top, width);
    }

    std::shared_ptr<IconBar> newIconBar(Group& parent, double left, double top, double width, double height,
                                        const std::vector<std::string>& iconImages,
                                        std::function<void(int icon)> onPress) override {
        auto bar = std::make_shared<IconBarImpl>(ctx_, parent, left, top, width, height, iconImages,
                                                 std::move(onPress));
        bar->attach();
        return bar;
    }

    std::shared_ptr<ScrollList> newList(Group& parent, double left, double top, double width, double height,
                                        double rowHeight) override {
        auto list = std::make_shared<ScrollListImpl>(ctx_, parent, left, top, width, height, rowHeight);
        list->attach();
        return list;
    }

    std::shared_ptr<Window> newWindow(const std::string& title, double left, double top, double width,
                                      double height) override {
        auto window = std::make_shared<WindowImpl>(ctx_, title, left, top, width, height);
        window->attach();
        // The modal list holds a strong pointer, so the window stays alive even if the caller
        // drops the one returned.
        ctx_->modals.push_back(window);
        return window;
    }

    Size windowInnerSize(double width, double height) const override {
        // Worked out from the outer size alone, so a caller can lay out its content before making
        // any window.
        return WindowImpl::innerSizeFor(width, height);
    }

    std::shared_ptr<Group> newButton(Group& parent, const ButtonSpec& spec, double left, double top,
                                     double width, double height, std::function<void()> onRelease) override {
        // Only the height is set here; the rest of the style keeps its defaults. The width goes to
        // drawButton as an argument of its own.
        ButtonRowStyle style;
        style.height = height;
        return drawButton(ctx_, parent, spec, left, top, width, style, std::move(onRelease));
    }

    std::shared_ptr<CheckBox> newCheckBox(Group& parent, double left, double top, double rowWidth,
                                          double rowHeight, bool checked) override {
        return std::make_shared<CheckBoxImpl>(ctx_, parent, left, top, rowWidth, rowHeight, checked);
    }

    void showConfirm(const std::string& title, const std::string& text,
                     const std::vector<ButtonSpec>& buttons, double left, double width, double scale,
                     std::function<void(int button)> onRelease) override {
        auto dialog = std::make_shared<ConfirmDialog>(ctx_);
        dialog->open(title, text, buttons, left, width, scale, std::move(onRelease));
        // Nothing is returned to the caller, so this entry is what keeps the dialog alive once the
        // method returns.
        ctx_->modals.push_back(dialog);
    }

    std::shared_ptr<TextInput> newTextInput(Group& parent, double left, double top, double width,
                                            double height, const std::string& initialText,
                                            const std::string& allowedChars, const std::string& hint,
                                            std::size_t maxChars) override {
        auto input = std::make_shared<TextInputImpl>(ctx_, parent, left, top, width, height, initialText,
                                                     allowedChars, hint, maxChars);
        // Has to come after make_shared: attach takes a weak pointer to the input, which exists
        // only once a shared_ptr owns it. Called from the constructor it would give an empty
        // pointer, and touches would find no input.
        input->attach();
        return input;
    }

    void showAlert(const std::string& title, const std::string& message,
                   const std::vector<std::string>& buttons, std::function<void(int button)> listener,
                   AlertCopies copies) override {
        alerts_->show(title, message, buttons, std::move(listener), copies);
    }
    std::vector<AlertInfo> openAlerts() const override { return alerts_->open(); }
    bool pressAlertButton(int button) override { return alerts_->press(button); }
    // Alerts live in their own stack and not in the context's modal list, so both have to be
    // asked.
    bool modalOpen() const override { return alerts_->any() || ctx_->anyModalOpen(); }

    void textTyped(const std::string& utf8) override {
        // The lock keeps the input alive for the length of the call. When nothing is being edited
        // the typed text is dropped.
        if (auto input = ctx_->editing.lock()) input->type(utf8);
    }
    // True from beginEditing until endEditing resets the pointer. An input destroyed in the middle
    // of editing expires by itself, so it can't leave this stuck at true.
    bool editingText() const override { return !ctx_->editing.expired(); }
    void backspace() override {
        if (auto input = ctx_->editing.lock()) input->backspace();
    }
    void enter() override {
        // Ends editing just as a tap outside does, so an emptied field takes its old text back and
        // onEnded is called.
        if (auto input = ctx_->editing.lock()) input->endEditing();
    }

  private:
    // Must stay declared before alerts_: members are built in the order of declaration, and the
    // alert stack is made from this pointer.
    std::shared_ptr<UiContext> ctx_;
    std::shared_ptr<AlertStack> alerts_;
};

}  // namespace

// The display, tweens and timers are passed on by reference and stay the caller's, so they should
// outlive the Ui. The theme is read once, during this call.
std::unique_ptr<Ui> makeUi(Display& display, Tweens& tweens, Timers& timers, const std::string& themeFolder) {
    return std::make_unique<UiImpl>(display, tweens, timers, themeFolder);
}

}  // namespace toolkit
