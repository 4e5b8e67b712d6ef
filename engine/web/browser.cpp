#include "engine/web/browser.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "engine/screen.h"

namespace engine::web {

namespace {
// clang-format off
EM_JS(char*, kzDeviceModel, (), {
    var ua = navigator.userAgent || "";
    var model = /iPhone/.test(ua) ? "iPhone" : /iPad/.test(ua) ? "iPad" : /Android/.test(ua) ? "Android" : "Desktop";
    return stringToNewUTF8(model);
});
// The canvas's own box: the page keeps it inside the screen's safe area (clear of a notch).
EM_JS(int, kzViewportWidth, (), {
    var box = Module.canvas && Module.canvas.getBoundingClientRect();
    return Math.max(1, Math.round(box && box.width ? box.width : window.innerWidth));
});
EM_JS(int, kzViewportHeight, (), {
    var box = Module.canvas && Module.canvas.getBoundingClientRect();
    return Math.max(1, Math.round(box && box.height ? box.height : window.innerHeight));
});
EM_JS(void, kzKeepFile, (const char* name), { if (Module.kzSaves) Module.kzSaves.keepFile(UTF8ToString(name)); });
EM_JS(void, kzKeepSavedState, (void* advice, void* answer), {
    var reply = function(advise) { dynCall("vii", answer, [advice, advise]); };
    if (Module.kzSaves) Module.kzSaves.keep(reply); else reply(0);
});
EM_JS(void, kzMarkScene, (const char* name), {
    Module.kzFrames = Module.kzFrames || {};
    var n = UTF8ToString(name);
    if (!(n in Module.kzFrames)) Module.kzFrames[n] = performance.now();
});
EM_JS(void, kzMarkAlerts, (int open, const char* title), {
    var before = Module.kzAlerts || {open: 0, title: ""};
    Module.kzAlerts = {open: open, title: UTF8ToString(title)};
    Module.kzAlertsShown = Module.kzAlertsShown || [];  // the title of every alert opened, oldest first
    if (open > before.open || (open && open === before.open && Module.kzAlerts.title !== before.title))
        Module.kzAlertsShown.push(Module.kzAlerts.title);
});
EM_JS(void, kzFirstFrameDrawn, (), { if (Module.kzDrawn) Module.kzDrawn(); });
// clang-format on

// The page's answer to keepSavedState: the advice runs when it says so, and is released either way.
void keepSavedStateAnswered(void* advice, int advise) {
    std::unique_ptr<std::function<void()>> owned(static_cast<std::function<void()>*>(advice));
    if (advise && *owned) (*owned)();
}
}  // namespace

std::string deviceModel() {
    char* text = kzDeviceModel();
    std::string model = text ? text : "Desktop";
    std::free(text);
    return model;
}

int viewportWidth() {
    return kzViewportWidth();
}
int viewportHeight() {
    return kzViewportHeight();
}
void keepFile(const std::string& name) {
    kzKeepFile(name.c_str());
}
void keepSavedState(std::function<void()> advise) {
    kzKeepSavedState(new std::function<void()>(std::move(advise)),
                     reinterpret_cast<void*>(&keepSavedStateAnswered));
}
void markScene(const std::string& name) {
    kzMarkScene(name.c_str());
}
void firstFrameDrawn() {
    kzFirstFrameDrawn();
}
void markAlerts(int open, const std::string& newestTitle) {
    kzMarkAlerts(open, newestTitle.c_str());
}

}  // namespace engine::web

// The page's pixel-ratio query (web/pixel_ratio.js) asks this, for SDL's canvas sizing.
extern "C" EMSCRIPTEN_KEEPALIVE double kzCanvasPixelRatio(double cssWidth, double cssHeight,
                                                          double screenRatio) {
    return engine::canvasPixelRatio(cssWidth, cssHeight, screenRatio);
}
