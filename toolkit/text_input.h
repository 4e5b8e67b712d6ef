// The themed one-line text input. A tap on it starts editing: a caret blinks and the hint shows
// above the field; typed characters outside the allowed set are dropped. A tap anywhere outside
// the field ends editing; an emptied field then takes back the text it had when editing began.
// A text wider than the field scrolls to show its end (the caret); nothing typed is dropped for
// width. With a length limit, typing past it stops and the hint says so.
#pragma once
#include <memory>
#include <string>

#include "toolkit/context.h"
#include "toolkit/engine_names.h"
#include "toolkit/ui.h"

namespace toolkit {

class TextInputImpl final : public TextInput, public std::enable_shared_from_this<TextInputImpl> {
  public:
    TextInputImpl(std::shared_ptr<UiContext> ctx, Group& parent, double left, double top, double width,
                  double height, std::string initialText, std::string allowedChars, std::string hint,
                  std::size_t maxChars = 0);
    ~TextInputImpl() override;
    void attach();  // installs the touch handling; once, after it is owned by a shared_ptr
    std::shared_ptr<Group> view() const override { return view_; }
    const std::string& text() const override { return text_; }
    bool editing() const override { return editing_; }

    void beginEditing();                 // as a tap on it does; ends any other input's editing
    void endEditing();                   // as a tap outside does: fall back if empty, then onEnded
    void type(const std::string& utf8);  // appends the allowed characters, up to the length limit
    void backspace();                    // removes the last character

  private:
    bool fieldTouch(const TouchEvent& e);
    bool onField(Point p) const;  // in the field's touch area (a fingertip's size at least)
    bool allowed(const std::string& ch) const;
    void refresh();
    void showHint(const std::string& text);  // replaces the note above the field (none when empty)
    std::string limitNote() const;           // the note shown once the length limit is reached
    void stopEditing();                      // takes down the caret, the hint and the touch catcher

    std::shared_ptr<UiContext> ctx_;
    std::shared_ptr<Group> view_, field_, focusRing_, hint_;
    std::shared_ptr<Text> label_;
    std::shared_ptr<Rect> caret_, catcher_;
    double width_, height_, textSize_;
    std::string text_, allowed_, hintText_, textBefore_, hintShown_;
    std::size_t maxChars_ = 0;  // characters at most; 0 for no limit
    bool editing_ = false;
    int touchId_ = -1;
    TimerId blink_ = 0;
};

}  // namespace toolkit
