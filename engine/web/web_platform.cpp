#include "engine/web/web_platform.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/web/browser.h"

namespace engine {

namespace {
// clang-format off
// The page's life-cycle and keyboard reach the platform through these listeners; each calls back
// synchronously, inside the browser's event, so a hide's save and a tap's keyboard happen in time.
// Function pointers pass as plain pointers: they are indices into the function table.
EM_JS(void, kzListen, (void* self, void* hidden, void* shown, void* closed, void* gesture, void* typed,
                       void* erased, void* entered), {
    var call = function(fn) { var args = Array.prototype.slice.call(arguments, 1); dynCall("v" + "i".repeat(args.length), fn, args); };
    // Only while this tab owns the game (web/one_tab.js); shown again, it first makes sure it still does.
    var tab = Module.kzTab || {playing: function() { return true; }, whenShown: function(then) { then(); }};
    var owned = function(fn) { if (tab.playing()) call(fn, self); };
    var shownAgain = function() { tab.whenShown(function() { call(shown, self); }); };
    document.addEventListener("visibilitychange", function() {
        if (document.visibilityState === "hidden") owned(hidden); else shownAgain();
    });
    window.addEventListener("pagehide", function(e) { owned(e.persisted ? hidden : closed); });
    window.addEventListener("pageshow", function(e) { if (e.persisted) shownAgain(); });
    var canvas = Module.canvas;
    canvas.addEventListener("touchend", function() { call(gesture, self); });
    canvas.addEventListener("mouseup", function() { call(gesture, self); });
    var input = document.getElementById("kz-text");
    if (!input) return;
    input.addEventListener("input", function() {
        var text = input.value;
        input.value = "";
        if (text.length) { var p = stringToNewUTF8(text); call(typed, self, p); _free(p); }
    });
    input.addEventListener("keydown", function(e) {
        if (e.key === "Backspace") { e.preventDefault(); call(erased, self); }
        else if (e.key === "Enter") { e.preventDefault(); call(entered, self); }
    });
});
EM_JS(void, kzFocusText, (int on), {
    var input = document.getElementById("kz-text");
    if (!input) return;
    if (on) input.focus({preventScroll: true}); else input.blur();
});
// clang-format on
}  // namespace

SdlWindowPlatform::Options WebPlatform::browserOptions() {
    // Fingers only (no mouse copies of them); keys only for the canvas, so the hidden input gets its own.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    Options o;
    o.assetRoot = web::assetRoot;
    o.width = web::viewportWidth();
    o.height = web::viewportHeight();
    o.highDpi = true;
    o.model = web::deviceModel();
    o.dataFolder = web::savedFolder;
    // SDL's copies of the page's visibility arrive a frame late, after a resume already ran.
    o.windowLifeCycle = false;
    return o;
}

WebPlatform::WebPlatform() : SdlWindowPlatform(browserOptions()) {
    web::keepFile("device-id");  // made by the device when it first ran
    auto fn = [](auto f) { return reinterpret_cast<void*>(f); };
    kzListen(this, fn(&WebPlatform::pageHidden), fn(&WebPlatform::pageShown), fn(&WebPlatform::pageClosed),
             fn(&WebPlatform::gesture), fn(&WebPlatform::typed), fn(&WebPlatform::erased),
             fn(&WebPlatform::entered));
}

WebPlatform::~WebPlatform() = default;

void WebPlatform::run() {
    emscripten_set_main_loop_arg(&WebPlatform::step, this, 0, 1);
}

void WebPlatform::step(void* self) {
    auto* p = static_cast<WebPlatform*>(self);
    if (!p->pacer_.due(p->clock_->millis())) return;
    p->frame();
    if (p->quitRequested()) emscripten_cancel_main_loop();
}

void WebPlatform::presentFrame() {
    SdlWindowPlatform::presentFrame();
    if (!drawn_) {
        drawn_ = true;
        web::firstFrameDrawn();
    }
    if (const std::string& scene = scenes_->currentName(); scene != lastScene_) {
        lastScene_ = scene;
        web::markScene(scene);
    }
    // The alerts are the alert layer's groups named "alert:<title>".
    std::size_t alerts = 0;
    std::string newest;
    for (const auto& child : display_->alertLayer().children())
        if (child->name.rfind("alert:", 0) == 0) ++alerts, newest = child->name.substr(6);
    if (alerts != lastAlerts_ || newest != lastAlertTitle_) {
        lastAlerts_ = alerts;
        lastAlertTitle_ = newest;
        web::markAlerts(static_cast<int>(alerts), newest);
    }
    record_.update(*display_);
}

void WebPlatform::textEditingChanged(bool editing) {
    kzFocusText(editing ? 1 : 0);
}

void WebPlatform::pageHidden(void* self) {
    // Its save is on its way to IndexedDB before this returns: the browser may freeze the page then.
    static_cast<WebPlatform*>(self)->deliverNow(InputEvent::of(InputKind::Suspend));
}

void WebPlatform::pageShown(void* self) {
    static_cast<WebPlatform*>(self)->deliverNow(InputEvent::of(InputKind::Resume));
}

void WebPlatform::pageClosed(void* self) {
    static_cast<WebPlatform*>(self)->deliverNow(InputEvent::of(InputKind::Exit));
}

void WebPlatform::gesture(void* self) {
    // The tap is handled now, inside the browser's event: a phone opens its keyboard only for a
    // focus made there.
    auto* p = static_cast<WebPlatform*>(self);
    p->takeInput();
    // A tap on a field still being edited brings back a keyboard the phone put away by itself.
    if (p->textEditing()) kzFocusText(1);
}

void WebPlatform::entered(void* self) {
    // Dispatched now: the editing ends, and the keyboard goes down, inside the browser's event.
    static_cast<WebPlatform*>(self)->deliverNow(InputEvent::of(InputKind::Enter));
}

void WebPlatform::typed(void* self, const char* utf8) {
    static_cast<WebPlatform*>(self)->deliverNow(InputEvent::typed(utf8));
}

void WebPlatform::erased(void* self) {
    static_cast<WebPlatform*>(self)->deliverNow(InputEvent::of(InputKind::Backspace));
}

}  // namespace engine
