#include "engine/sdl/window_platform.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "engine/sdl/sdl_device.h"
#include "engine/sdl/sdl_renderer.h"

namespace engine {

namespace {
constexpr double frameMs = 1000.0 / 60;

// KENZULI_WINDOW_SIZE=WxH (end-to-end tests); else 640 x 960 where the desktop has room for it.
void windowSize(int& w, int& h) {
    if (const char* env = std::getenv("KENZULI_WINDOW_SIZE")) {
        int ew = 0, eh = 0;
        if (std::sscanf(env, "%dx%d", &ew, &eh) == 2 && ew > 0 && eh > 0) {
            w = ew, h = eh;
            return;
        }
    }
    SDL_Rect usable{0, 0, 0, 0};
    const bool room = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w >= 640 && usable.h >= 960;
    w = room ? 640 : 320;
    h = room ? 960 : 480;
}
}  // namespace

SdlWindowPlatform::SdlWindowPlatform() : SdlWindowPlatform(Options{}) {}

SdlWindowPlatform::SdlWindowPlatform(const Options& options) : windowLifeCycle_(options.windowLifeCycle) {
    sdlStarted_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0;
    int w = 320, h = 480;
    if (sdlStarted_) {
        if (options.width > 0 && options.height > 0)
            w = options.width, h = options.height;
        else
            windowSize(w, h);
        // Made for OpenGL at once: SDL would otherwise make the window again for its OpenGL
        // renderer, which costs the start a window and, in a browser, tens of milliseconds.
        const Uint32 flags = SDL_WINDOW_RESIZABLE | (options.highDpi ? SDL_WINDOW_ALLOW_HIGHDPI : 0);
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                   h, flags | SDL_WINDOW_OPENGL);
        if (!window_)  // no OpenGL here: SDL's software renderer draws into a plain window
            window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       w, h, flags);
        // Text input runs only while a field is edited (phones show their keyboard for it).
        SDL_StopTextInput();
    }
    std::unique_ptr<SdlRenderer> sdl;
    if (window_) sdl = SdlRenderer::forWindow(window_, options.assetRoot, true);
    if (!sdl) sdl = SdlRenderer::offscreen(w, h, options.assetRoot);  // keeps the game whole
    sdl_ = window_ ? sdl.get() : nullptr;
    renderer_ = std::move(sdl);
    // Making a window shows, hides and exposes it on some drivers: that is not the life-cycle.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);

    clock_ = std::make_unique<SystemClock>();
    random_.seed(static_cast<std::uint64_t>(SDL_GetPerformanceCounter()));
    display_ = std::make_unique<Display>(*renderer_, options.assetRoot);
    timers_ = std::make_unique<Timers>(*clock_);
    tweens_ = std::make_unique<Tweens>(*clock_);
    scenes_ = std::make_unique<SceneManager>(*display_);
    audio_ = makeDeviceAudio();
    http_ = makeNetworkHttpClient();
    auto device = std::make_unique<SdlDevice>(
        renderer_->metrics().pixelWidth, renderer_->metrics().pixelHeight, options.model, options.dataFolder);
    sdlDevice_ = device.get();
    device_ = std::move(device);
}

SdlWindowPlatform::~SdlWindowPlatform() {
    tearDown();
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

void SdlWindowPlatform::run() {
    while (!quitRequested()) {
        const Uint64 start = SDL_GetPerformanceCounter();
        frame();
        if (quitRequested()) break;
        if (suspended()) {
            SDL_Delay(50);  // nothing of the game runs: only look for the return now and then
            continue;
        }
        // Vsync paces most screens; this caps the rest (fast monitors, drivers without vsync).
        const double spent = (SDL_GetPerformanceCounter() - start) * 1000.0 / SDL_GetPerformanceFrequency();
        if (spent < frameMs - 1) SDL_Delay(static_cast<Uint32>(frameMs - spent));
    }
}

void SdlWindowPlatform::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) translate(e);
}

void SdlWindowPlatform::inputDispatched() {
    const bool editing = textReceiver_ && textReceiver_->editingText();
    if (editing != textEditing_) {
        textEditing_ = editing;
        textEditingChanged(editing);
    }
}

void SdlWindowPlatform::textEditingChanged(bool editing) {
    if (editing)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void SdlWindowPlatform::presentFrame() {
    display_->render();
}

void SdlWindowPlatform::resized() {
    if (!sdl_) return;
    const ScreenMetrics before = sdl_->metrics();
    sdl_->refreshMetrics();
    const ScreenMetrics& now = sdl_->metrics();
    sdlDevice_->setPixelSize(now.pixelWidth, now.pixelHeight);
    // Minimising may report a size change to the same size, or to none: place again only for a real one.
    if (now.pixelWidth <= 1 || now.pixelHeight <= 1) return;
    if (now.pixelWidth != before.pixelWidth || now.pixelHeight != before.pixelHeight)
        queue(InputEvent::of(InputKind::Resize));
}

void SdlWindowPlatform::touchAtPixel(TouchPhase phase, double px, double py, int id) {
    const ScreenMetrics& m = renderer_->metrics();
    if (phase == TouchPhase::Began) {
        // A touch that lands on the bands beside the game is no touch of the game's.
        const bool onBand = px < m.bandWidth || px >= m.pixelWidth - m.bandWidth || py < m.bandHeight ||
                            py >= m.pixelHeight - m.bandHeight;
        onStage_.erase(id);
        if (onBand) return;
        onStage_.insert(id);
    } else if (onStage_.count(id) == 0) {
        return;
    }
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) onStage_.erase(id);
    const Point p{m.originX + (px - m.bandWidth) / m.scale, m.originY + (py - m.bandHeight) / m.scale};
    queue(InputEvent::touch(phase, p.x, p.y, id));
}

void SdlWindowPlatform::windowToPixels(double& x, double& y) const {
    int ww = 1, wh = 1;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    const ScreenMetrics& m = renderer_->metrics();
    x *= static_cast<double>(m.pixelWidth) / std::max(ww, 1);
    y *= static_cast<double>(m.pixelHeight) / std::max(wh, 1);
}

void SdlWindowPlatform::translate(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            queue(InputEvent::of(InputKind::Exit));
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            queue(InputEvent::of(InputKind::Suspend));
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            queue(InputEvent::of(InputKind::Resume));
            break;
        case SDL_WINDOWEVENT:
            translateWindow(e.window.event);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            translateMouse(e);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            translateFinger(e);
            break;
        case SDL_TEXTINPUT:
            queue(InputEvent::typed(e.text.text));
            break;
        case SDL_KEYDOWN:
            translateKey(e.key.keysym.sym);
            break;
        default:
            break;
    }
}

void SdlWindowPlatform::translateWindow(unsigned char event) {
    if (event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        resized();
        return;
    }
    if (!windowLifeCycle_) return;
    switch (event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            queue(InputEvent::of(InputKind::Suspend));
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            queue(InputEvent::of(InputKind::Resume));
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // Some window managers restore with an expose alone; a stray one while still
            // minimised must not wake the game.
            if (window_ && !(SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)))
                queue(InputEvent::of(InputKind::Resume));
            break;
        default:
            break;
    }
}

void SdlWindowPlatform::translateMouse(const SDL_Event& e) {
    // Phones send fingers and a copy as mouse events: only the fingers count there.
    const bool motion = e.type == SDL_MOUSEMOTION;
    if ((motion ? e.motion.which : e.button.which) == SDL_TOUCH_MOUSEID || suspended()) return;
    if (!motion && e.button.button != SDL_BUTTON_LEFT) return;
    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
    // A press begins the touch, a held button moves and ends it.
    if (motion ? !mouseDown_ : down == mouseDown_) return;
    double x = motion ? e.motion.x : e.button.x;
    double y = motion ? e.motion.y : e.button.y;
    windowToPixels(x, y);
    mouseDown_ = motion || down;
    touchAtPixel(motion ? TouchPhase::Moved : down ? TouchPhase::Began : TouchPhase::Ended, x, y, 1);
}

void SdlWindowPlatform::translateFinger(const SDL_Event& e) {
    if (suspended()) return;
    const long long finger = e.tfinger.fingerId;
    const auto known = fingerIds_.find(finger);
    if (e.type != SDL_FINGERDOWN && known == fingerIds_.end()) return;
    const int id = known != fingerIds_.end() ? known->second : (fingerIds_[finger] = nextFingerId_++);
    if (e.type == SDL_FINGERUP) fingerIds_.erase(finger);
    const ScreenMetrics& m = renderer_->metrics();
    const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                             : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                      : TouchPhase::Moved;
    touchAtPixel(phase, e.tfinger.x * m.pixelWidth, e.tfinger.y * m.pixelHeight, id);
}

void SdlWindowPlatform::translateKey(int key) {
    if (key == SDLK_BACKSPACE) queue(InputEvent::of(InputKind::Backspace));
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) queue(InputEvent::of(InputKind::Enter));
}

}  // namespace engine
