#include "engine/web/page_record.h"

#include <emscripten.h>

#include <cstdio>

#include "engine/display.h"

namespace engine {

namespace {
// clang-format off
EM_JS(void, kzMarkScreen, (const char* json), { Module.kzScreen = JSON.parse(UTF8ToString(json)); });
EM_JS(void, kzMarkButtons, (const char* json), { Module.kzButtons = JSON.parse(UTF8ToString(json)); });
// clang-format on

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

// Every shown group named "button:<label>" under `g`, as JSON members "<label>": [x, y, w, h] in
// CSS pixels (labels are the game's own texts: no quotes or backslashes in them).
void collectButtons(const Group& g, const ScreenMetrics& m, std::string& out) {
    for (const auto& child : g.children()) {
        const auto* group = dynamic_cast<const Group*>(child.get());
        if (!group || !group->isShown()) continue;
        if (group->name.starts_with("button:")) {
            const Point a = group->localToContent({0, 0});
            const Point b = group->localToContent({group->width(), group->height()});
            auto css = [&m](double v, double origin, int band) {
                return ((v - origin) * m.scale + band) / m.density;
            };
            if (!out.empty()) out += ',';
            out += '"' + group->name.substr(7) + "\":[" + number(css(a.x, m.originX, m.bandWidth)) + ',' +
                   number(css(a.y, m.originY, m.bandHeight)) + ',' +
                   number((b.x - a.x) * m.scale / m.density) + ',' +
                   number((b.y - a.y) * m.scale / m.density) + ']';
        }
        collectButtons(*group, m, out);
    }
}
}  // namespace

void PageRecord::update(Display& display) {
    const ScreenMetrics& m = display.metrics();
    // CSS pixels of a content point, where content (0, 0) lies, and the visible area's top-left in
    // content points (originX, originY).
    const std::string screen = "{\"scale\":" + number(m.scale / m.density) +
                               ",\"x\":" + number((m.bandWidth - m.originX * m.scale) / m.density) +
                               ",\"y\":" + number((m.bandHeight - m.originY * m.scale) / m.density) +
                               ",\"originX\":" + number(m.originX) + ",\"originY\":" + number(m.originY) +
                               '}';
    if (screen != screen_) {
        screen_ = screen;
        kzMarkScreen(screen.c_str());
    }
    std::string buttons;
    for (Group* layer : {&display.modalLayer(), &display.alertLayer()})
        if (!layer->children().empty()) collectButtons(*layer, m, buttons);
    buttons = '{' + buttons + '}';
    if (buttons != buttons_) {
        buttons_ = buttons;
        kzMarkButtons(buttons.c_str());
    }
}

}  // namespace engine
