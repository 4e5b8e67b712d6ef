#include "toolkit/alerts.h"

#include <algorithm>
#include <cmath>

#include "engine/storage/utf8.h"
#include "toolkit/button.h"
#include "toolkit/skin.h"

namespace toolkit {
namespace {
constexpr double kPad = 16;
constexpr double kTitleSize = 20;
constexpr double kMessageSizes[] = {14, 13, 12, 11, 10};  // smaller steps for very long messages
constexpr double kStackedDim = 0.25;  // each further alert darkens the screen a little more

// The longest start of text that, with "..." after it, is at most maxHeight tall.
std::string cutToFit(Renderer& r, const TextStyle& style, const std::string& text, double maxHeight) {
    std::size_t lo = 0, hi = text.size();
    while (lo < hi) {
        std::size_t mid = engine::utf8CharacterStart(text, (lo + hi + 1) / 2);
        if (mid <= lo) mid = engine::utf8CharacterStart(text, hi);
        if (mid <= lo) break;
        if (r.measureText(style, text.substr(0, mid) + "...").height <= maxHeight)
            lo = mid;
        else
            hi = mid - 1;
    }
    return text.substr(0, engine::utf8CharacterStart(text, lo)) + "...";
}

}  // namespace

void AlertStack::show(const std::string& title, const std::string& message,
                      const std::vector<std::string>& buttons, std::function<void(int)> listener,
                      AlertCopies copies) {
    AlertInfo info{title, message, buttons};
    if (info.buttons.empty()) info.buttons.push_back("OK");  // every alert can be closed
    // A report adds nothing when the same one is already open: offline, every save reports the
    // lost connection again, and the copies would pile up without end.
    if (copies == AlertCopies::OneOpen &&
        std::any_of(alerts_.begin(), alerts_.end(), [&info](const Alert& a) {
            return a.info.title == info.title && a.info.message == info.message &&
                   a.info.buttons == info.buttons;
        }))
        return;
    Alert alert{nextId_++, std::move(info), nullptr, std::move(listener), !alerts_.empty()};
    build(alert);
    alerts_.push_back(std::move(alert));
}

void AlertStack::rebuild(std::uint64_t id) {
    auto it = std::find_if(alerts_.begin(), alerts_.end(), [id](const Alert& a) { return a.id == id; });
    if (it != alerts_.end()) build(*it);
}

void AlertStack::build(Alert& alert) {
    Display& d = ctx_->display;
    const Theme& theme = ctx_->theme;
    const ScreenMetrics& m = d.metrics();
    const std::string& title = alert.info.title;
    const std::string& message = alert.info.message;

    // Built again on a screen of another shape, in the same place in the stack.
    Group& layer = d.alertLayer();
    const std::size_t at = alert.root ? layer.indexOf(alert.root.get()) : layer.children().size();
    if (alert.root) alert.root->removeSelf();
    auto root = d.newGroup(layer);
    if (at < layer.children().size()) layer.insert(at, root);
    std::weak_ptr<AlertStack> weakStack = weak_from_this();
    d.onLayoutChange(root, [weakStack, id = alert.id] {
        if (auto self = weakStack.lock()) self->rebuild(id);
    });
    root->name = "alert:" + title;
    drawDimLayer(*ctx_, *root, alert.stacked ? kStackedDim : theme.dimAlpha);
    auto box = d.newGroup(*root);
    box->name = "alertBox";
    auto frameSlot = d.newGroup(*box);

    double w = std::min(360.0, m.visibleWidth - 40);
    double inner = w - 2 * kPad;
    ButtonRowStyle style;
    style.height = 40;
    double maxH = m.visibleHeight - 24;

    double y = kPad;
    std::shared_ptr<Text> titleText;
    if (!title.empty()) {
        LabelStyle ts{theme.titleFont, kTitleSize, theme.textColor, inner, TextAlign::Center};
        titleText = drawLabel(*ctx_, *box, title, ts, w / 2, y, 0.5, 0);
        titleText->name = "title";
        y += titleText->height() + 8;
    }
    // The panel grows with the message; a message too long for the screen takes a smaller font,
    // and one too long even then is cut short.
    double room = maxH - y - 14 - style.height - kPad;
    std::shared_ptr<Text> body;
    for (double size : kMessageSizes) {
        if (body) body->removeSelf();
        LabelStyle ms{theme.font, size, theme.textColor, inner, TextAlign::Center};
        body = drawLabel(*ctx_, *box, message, ms, w / 2, y, 0.5, 0);
        if (body->height() <= room) break;
    }
    if (body->height() > room) body->setText(cutToFit(d.renderer(), body->style(), message, room));
    body->name = "message";
    y += body->height() + 14;

    std::vector<ButtonSpec> specs;
    for (const std::string& b : alert.info.buttons) specs.push_back({b, 0});
    std::weak_ptr<AlertStack> weak = weak_from_this();
    std::uint64_t id = alert.id;
    drawButtonRow(ctx_, *box, specs, kPad, y, inner, style, [weak, id](int n) {
        if (auto self = weak.lock()) self->close(id, n);
    });
    y += style.height + kPad;

    auto frame = drawSkin(*ctx_, *frameSlot, "alert", 0, 0, w, y);
    frame->name = "frame";
    box->x = std::round(m.originX + (m.visibleWidth - w) / 2);
    box->y = std::round(std::max(m.originY + 12, m.originY + (m.visibleHeight - y) / 2));
    alert.root = root;
}

std::vector<AlertInfo> AlertStack::open() const {
    std::vector<AlertInfo> out;
    for (const Alert& a : alerts_) out.push_back(a.info);
    return out;
}

bool AlertStack::press(int button) {
    if (alerts_.empty()) return false;
    const Alert& top = alerts_.back();
    if (button < 1 || button > static_cast<int>(top.info.buttons.size())) return false;
    close(top.id, button);
    return true;
}

void AlertStack::close(std::uint64_t id, int button) {
    auto it = std::find_if(alerts_.begin(), alerts_.end(), [id](const Alert& a) { return a.id == id; });
    if (it == alerts_.end()) return;
    auto keep = shared_from_this();  // the listener may do anything, even drop the Ui's last alert
    std::function<void(int)> listener = std::move(it->listener);
    it->root->removeSelf();
    alerts_.erase(it);
    if (listener) listener(button);
}

}  // namespace toolkit
