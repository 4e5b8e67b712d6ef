// Our widget toolkit, drawn on the display and themed from a folder ("themes/theme_7/"): progress
// bar, icon bar, scrolling list, window, confirmation dialog, text input, and the game's alerts (a
// modal layer of our own that never blocks the loop). Every widget lives in a Group of the display.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/text_receiver.h"
#include "engine/timers.h"
#include "engine/tweens.h"
#include "toolkit/engine_names.h"
#include "toolkit/theme.h"

namespace toolkit {

class ProgressBar {  // a value from 0 to 1, no label, not draggable
  public:
    virtual ~ProgressBar() = default;
    virtual std::shared_ptr<Group> view() const = 0;
    virtual void setValue(double v) = 0;
    virtual double value() const = 0;
    virtual void destroy() = 0;  // removes it from the display
};

class IconBar {  // icons spread evenly; a press selects the icon in whose share of the width it lands
  public:
    virtual ~IconBar() = default;
    virtual std::shared_ptr<Group> view() const = 0;  // move the bar by moving its view (top-left anchored)
    virtual int selected() const = 0;                 // 1-based
    virtual void setFrame(double left, double width) = 0;  // placed again (a new screen); keeps the selection
};

struct ListRow {
    std::shared_ptr<Group> content;  // row coordinates, (0,0) its top-left; the list places, hides, fades it
    int dataIndex = 0;
    int iconL = 0;  // theme icon number on the left, 0 for none
    int iconR = 0;  // theme icon number on the right, 0 for none
};

class ScrollList {  // rows of one fixed height; drag to scroll, flick to coast; stops at the ends
  public:
    virtual ~ScrollList() = default;
    virtual std::shared_ptr<Group> view() const = 0;      // top-left anchored
    virtual void setRows(std::vector<ListRow> rows) = 0;  // shown at once, from the first row
    virtual const std::vector<ListRow>& rows() const = 0;
    virtual void clearRows() = 0;              // removes every row's content from the display, last row first
    virtual double scrollOffset() const = 0;   // 0 at the first row
    virtual void scrollTo(double offset) = 0;  // as a drag would leave it, kept within the rows
    virtual void setHeight(double height) = 0;  // another screen: the rows kept, scrolled within them
    virtual bool scrollBarShown() const = 0;
    virtual std::shared_ptr<DisplayObject> rightIcon(
        int row) const = 0;  // the row's drawn right icon, or null
    // Where the right icons begin, in row coordinates: they sit against the visible right edge of the
    // screen, which on a tall phone lies well inside the list; row texts end before it.
    virtual double rightIconLeft() const = 0;
    // Rows are numbered from 1, the first row of rows() (rows()[row - 1]).
    std::function<void(int row)> onSelect;   // a tap on a row: finger moved less than 10 points either way
    std::function<void(int row)> onIconTap;  // such a tap on a row's right icon instead
};

class Window {  // a framed window with a title and a close button, on the modal layer
  public:
    virtual ~Window() = default;
    virtual std::shared_ptr<Group> view() const = 0;  // the window together with its dim layer
    virtual Group& content() = 0;                     // inner area, (0,0) its top-left
    virtual Size innerSize() const = 0;
    virtual void close() = 0;  // destroys the window with everything in it
    virtual bool isOpen() const = 0;
    std::function<void()> onClose;  // after the close button closed it (not after close())
};

// While a text input is edited its hint shows in the strip this high above it: keep texts out of it.
inline constexpr double textInputHintReach = 30;

class TextInput {  // one line of text, typed on the keyboard; a long one scrolls to show its end
  public:
    virtual ~TextInput() = default;
    virtual std::shared_ptr<Group> view() const = 0;
    virtual const std::string& text() const = 0;  // the whole text, also the part scrolled out of view
    virtual bool editing() const = 0;
    // Editing ended by a tap outside the field (that tap reaches nothing else) or the keyboard's
    // Enter; an emptied field has then taken back the text it had when editing began.
    std::function<void(const std::string& finalText)> onEnded;
};

struct ButtonSpec {     // one push button of the toolkit
    std::string label;  // the button's text
    int icon = 0;       // theme icon number drawn left of the label, 0 for none
};

// The theme's checkOn / checkOff images at the right end of a row; a tap on the row toggles it.
class CheckBox {
  public:
    virtual ~CheckBox() = default;
    virtual std::shared_ptr<Group> view() const = 0;  // the row's group
    virtual bool checked() const = 0;                 // the box shows its tick
    virtual void setChecked(bool on) = 0;             // shows the tick or takes it away
    virtual double boxLeft()
        const = 0;  // where the box begins, in the row's coordinates: texts end before it
};

// Whether an alert opens beside an identical one (title, message, buttons) already open.
enum class AlertCopies {
    OneOpen,  // not opened again while its copy is open: reports that repeat (offline, every save fails)
    Allowed,  // opened every time: each copy says something of its own moment, or waits for its answer
};

struct AlertInfo {
    std::string title, message;
    std::vector<std::string> buttons;
};

// Also the engine's TextReceiver: keyboard input goes to the text input that is being edited.
class Ui : public TextReceiver {
  public:
    ~Ui() override = default;
    virtual const Theme& theme() const = 0;

    virtual std::shared_ptr<ProgressBar> newProgressBar(Group& parent, double left, double top,
                                                        double width) = 0;
    virtual std::shared_ptr<IconBar> newIconBar(Group& parent, double left, double top, double width,
                                                double height, const std::vector<std::string>& iconImages,
                                                std::function<void(int icon)> onPress) = 0;
    virtual std::shared_ptr<ScrollList> newList(Group& parent, double left, double top, double width,
                                                double height, double rowHeight) = 0;
    // A modal window (a dim layer under it stops touches); a tap on it brings it to the front.
    virtual std::shared_ptr<Window> newWindow(const std::string& title, double left, double top, double width,
                                              double height) = 0;
    virtual Size windowInnerSize(double width, double height) const = 0;  // the content area it would have
    // A themed push button, width x height with its top-left at (left, top); onRelease after a tap.
    virtual std::shared_ptr<Group> newButton(Group& parent, const ButtonSpec& spec, double left, double top,
                                             double width, double height,
                                             std::function<void()> onRelease) = 0;
    // A row from (left, top), rowWidth x rowHeight, with its check box at the right end.
    virtual std::shared_ptr<CheckBox> newCheckBox(Group& parent, double left, double top, double rowWidth,
                                                  double rowHeight, bool checked) = 0;
    // Modal confirmation dialog, centred vertically, drawn at `scale` inside the given width;
    // releasing a button closes it and reports the button's number, 1 for the first.
    virtual void showConfirm(const std::string& title, const std::string& text,
                             const std::vector<ButtonSpec>& buttons, double left, double width, double scale,
                             std::function<void(int button)> onRelease) = 0;
    // A one-line text input; maxChars (in characters, 0 for none) stops typing at a length limit.
    virtual std::shared_ptr<TextInput> newTextInput(Group& parent, double left, double top, double width,
                                                    double height, const std::string& initialText,
                                                    const std::string& allowedChars, const std::string& hint,
                                                    std::size_t maxChars = 0) = 0;

    // Alerts: a title, a wrapped message, buttons; the listener gets the button's number (1-based).
    // Several may be open at once: the newest is on top and each closes with its own button. With
    // OneOpen it is not opened again while an identical one is open, so an alert whose listener
    // waits for an answer says Allowed (a copy not opened would never answer).
    virtual void showAlert(const std::string& title, const std::string& message,
                           const std::vector<std::string>& buttons,
                           std::function<void(int button)> listener = {},
                           AlertCopies copies = AlertCopies::OneOpen) = 0;
    virtual std::vector<AlertInfo> openAlerts() const = 0;  // oldest first
    virtual bool pressAlertButton(int button) = 0;          // on the newest alert, as a tap would
    virtual bool modalOpen() const = 0;  // a dialog, window or alert is stopping touches below
};

std::unique_ptr<Ui> makeUi(Display& display, Tweens& tweens, Timers& timers, const std::string& themeFolder);

}  // namespace toolkit
