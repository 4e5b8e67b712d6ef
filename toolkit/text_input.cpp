#include "toolkit/text_input.h"

#include <algorithm>
#include <cmath>

#include "engine/storage/utf8.h"
#include "toolkit/skin.h"

namespace toolkit {
namespace {
constexpr double kPad = 10;  // from the field's edge to the text
constexpr double kBlinkMs = 530;
constexpr double kHintSize = 12;
}  // namespace

TextInputImpl::TextInputImpl(std::shared_ptr<UiContext> ctx, Group& parent, double left, double top,
                             double width, double height, std::string initialText, std::string allowedChars,
                             std::string hint, std::size_t maxChars)
    : ctx_(std::move(ctx)),
      width_(width),
      height_(height),
      textSize_(std::clamp(height * 0.45, 10.0, 20.0)),
      allowed_(std::move(allowedChars)),
      hintText_(std::move(hint)),
      maxChars_(maxChars) {
    Display& d = ctx_->display;
    view_ = d.newGroup(parent);
    view_->name = "textInput";
    view_->x = left, view_->y = top;
    focusRing_ = d.newGroup(*view_);  // an accent outline while editing
    focusRing_->name = "focusRing";
    auto ring = d.newRect(*focusRing_, width_ + 4, height_ + 4, ctx_->theme.accentColor);
    ring->anchorX = ring->anchorY = 0;
    ring->x = ring->y = -2;
    focusRing_->visible = false;
    field_ = drawSkin(*ctx_, *view_, "textInput", 0, 0, width_, height_);
    field_->fingerTarget = true;
    LabelStyle ls{ctx_->theme.font, textSize_, ctx_->theme.textColor};
    label_ = drawLabel(*ctx_, *view_, "", ls, kPad, height_ / 2, 0, 0.5);
    label_->name = "text";
    caret_ = d.newRect(*view_, 2, textSize_ * 1.25, ctx_->theme.accentColor);
    caret_->anchorX = 0, caret_->anchorY = 0.5;
    caret_->y = height_ / 2;
    caret_->visible = false;
    caret_->name = "caret";
    text_ = std::move(initialText);
    refresh();
}

TextInputImpl::~TextInputImpl() {
    stopEditing();
}

bool TextInputImpl::onField(Point p) const {
    return field_->inTouchArea(p, ctx_->display.metrics().fingerSize());
}

void TextInputImpl::attach() {
    std::weak_ptr<TextInputImpl> weak = weak_from_this();
    field_->setTouchListener([weak](const TouchEvent& e) {
        auto self = weak.lock();
        return self && self->fieldTouch(e);
    });
}

bool TextInputImpl::fieldTouch(const TouchEvent& e) {
    if (e.phase == TouchPhase::Began) {
        if (touchId_ >= 0) return true;
        touchId_ = e.id;
        ctx_->display.setFocus(field_, e.id);
        return true;
    }
    if (e.id != touchId_ || e.phase == TouchPhase::Moved) return true;
    touchId_ = -1;
    ctx_->display.setFocus(nullptr, e.id);
    if (e.phase == TouchPhase::Ended && onField({e.x, e.y})) beginEditing();
    return true;
}

void TextInputImpl::beginEditing() {
    if (editing_) return;
    if (auto other = ctx_->editing.lock(); other && other.get() != this) other->endEditing();
    editing_ = true;
    ctx_->editing = weak_from_this();
    textBefore_ = text_;
    Display& d = ctx_->display;
    focusRing_->visible = true;
    caret_->visible = true;
    std::weak_ptr<TextInputImpl> weak = weak_from_this();
    blink_ = ctx_->timers.every(kBlinkMs, [weak] {
        if (auto self = weak.lock()) self->caret_->visible = !self->caret_->visible;
    });
    showHint(hintText_);
    // A transparent layer over everything but the alerts: a touch outside the field ends editing
    // and reaches nothing else; a touch on the field goes on to it.
    catcher_ = d.newRect(d.alertLayer(), contentWidth, contentHeight, black);
    catcher_->anchorX = catcher_->anchorY = 0;
    catcher_->alpha = 0;
    catcher_->name = "textInputCatcher";
    catcher_->removeSelf();
    d.alertLayer().insert(0, catcher_);
    auto lingering = std::make_shared<int>(-1);  // the touch that ended editing, while it lasts
    std::weak_ptr<Rect> weakCatcher = catcher_;
    catcher_->setTouchListener([weak, weakCatcher, lingering](const TouchEvent& e) {
        auto catcher = weakCatcher.lock();
        if (!catcher) return false;
        if (e.phase != TouchPhase::Began) {
            if (e.id != *lingering) return false;
            // The rest of the touch that ended editing is swallowed too, then the layer goes.
            if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) catcher->removeSelf();
            return true;
        }
        auto self = weak.lock();
        if (!self || !self->editing_ || self->onField({e.x, e.y})) return false;
        *lingering = e.id;
        self->catcher_.reset();  // stays on the display until this touch ends
        self->ctx_->display.setFocus(catcher, e.id);
        self->endEditing();
        return true;
    });
    refresh();
}

void TextInputImpl::showHint(const std::string& text) {
    if (hint_) hint_->removeSelf();
    hint_.reset();
    hintShown_ = text;
    if (text.empty()) return;
    Display& d = ctx_->display;
    hint_ = d.newGroup(*view_);
    hint_->name = "hint";
    LabelStyle hs{ctx_->theme.font, kHintSize, white};
    TextStyle measure{hs.font, hs.size};
    double w = d.renderer().measureText(measure, text).width + 16, h = kHintSize + 10;
    auto back = d.newRect(*hint_, w, h, black);
    back->anchorX = back->anchorY = 0;
    back->alpha = 0.7;
    back->y = -h / 2;
    drawLabel(*ctx_, *hint_, text, hs, 8, 0, 0, 0.5);
    hint_->x = std::round((width_ - w) / 2);
    hint_->y = -h / 2 - (textInputHintReach - h);  // its top at the reach's: the caller keeps that clear
}

std::string TextInputImpl::limitNote() const {
    return "At most " + std::to_string(maxChars_) + " characters";
}

void TextInputImpl::stopEditing() {
    editing_ = false;
    if (blink_) ctx_->timers.cancel(blink_);
    blink_ = 0;
    if (catcher_) catcher_->removeSelf();
    catcher_.reset();
    if (hint_) hint_->removeSelf();
    hint_.reset();
    hintShown_.clear();
    if (caret_) caret_->visible = false;
    if (focusRing_) focusRing_->visible = false;
}

void TextInputImpl::endEditing() {
    if (!editing_) return;
    auto keep = shared_from_this();  // onEnded may drop the last owner
    stopEditing();
    if (ctx_->editing.lock().get() == this) ctx_->editing.reset();
    if (text_.empty()) text_ = textBefore_;
    refresh();
    if (onEnded) onEnded(text_);
}

bool TextInputImpl::allowed(const std::string& ch) const {
    if (allowed_.empty()) return static_cast<unsigned char>(ch[0]) >= 0x20 && ch != "\x7f";
    for (std::size_t i = 0; i < allowed_.size(); i = engine::utf8NextCharacter(allowed_, i))
        if (allowed_.compare(i, engine::utf8NextCharacter(allowed_, i) - i, ch) == 0) return true;
    return false;
}

void TextInputImpl::type(const std::string& utf8) {
    if (!editing_) return;
    bool full = false;
    for (std::size_t i = 0; i < utf8.size();) {
        // Bytes that do not form a whole UTF-8 character are dropped one by one: a stray lead byte
        // must not carry the bytes after it (control characters, NUL) into the text.
        const std::size_t n = engine::utf8CharacterLength(utf8, i);
        if (n == 0) {
            ++i;
            continue;
        }
        std::string ch = utf8.substr(i, n);
        i += n;
        if (!allowed(ch)) continue;
        // A longer text would not be what the caller can use (a name rule, say): typing stops, and
        // the field says why instead of dropping keys without a word.
        if (maxChars_ && engine::utf8CharacterCount(text_) >= maxChars_) {
            full = true;
            continue;
        }
        text_ += ch;
    }
    if (full && hintShown_ != limitNote()) showHint(limitNote());
    refresh();
}

void TextInputImpl::backspace() {
    if (!editing_ || text_.empty()) return;
    text_.erase(engine::utf8CharacterStart(text_, text_.size() - 1));
    if (hintShown_ != hintText_) showHint(hintText_);
    refresh();
}

void TextInputImpl::refresh() {
    // One line only: a text longer than the field scrolls, showing its end, where the caret is.
    const double room = width_ - 2 * kPad - 4;
    Renderer& r = ctx_->display.renderer();
    std::size_t start = 0;
    while (start < text_.size() && r.measureText(label_->style(), text_.substr(start)).width > room) {
        start = engine::utf8NextCharacter(text_, start);
    }
    label_->setText(text_.substr(start));
    caret_->x = kPad + (start == text_.size() ? 0 : label_->width()) + 1;
    if (editing_) caret_->visible = true;  // typing shows the caret at once
}

}  // namespace toolkit
