// The platform for tests and screenshots: a manual clock, touches injected in content coordinates
// (queued like any backend's input and dispatched at once, so a test's tap has acted when it returns),
// an offscreen software renderer whose frames can be read back or written as PNG, silent audio and
// no network (or the real one), unless its maker hands it a network and a sound of its own (the
// tests' doubles in tests/support/).
#pragma once
#include <cstdint>
#include <string>

#include "engine/net/curl_http.h"
#include "engine/platform.h"

struct SDL_Window;

namespace engine {

class SdlRenderer;
struct Rgb;

class HeadlessDevice final : public Device {  // a device whose calls are only remembered
  public:
    HeadlessDevice(DeviceInfo info, std::string folder)
        : info_(std::move(info)), folder_(std::move(folder)) {}
    const DeviceInfo& info() const override { return info_; }
    void setPixelSize(int width, int height) { info_.pixelWidth = width, info_.pixelHeight = height; }
    void setStatusBarHidden(bool hidden) override { statusBarHidden = hidden; }
    void setIdleTimerEnabled(bool enabled) override { idleTimerEnabled = enabled; }
    std::string userDataFolder() const override { return folder_; }
    void keepSavedState(std::function<void()> advise) override {
        ++keepSavedStateAsked;
        keepAdvice = std::move(advise);
    }
    bool statusBarHidden = false;
    bool idleTimerEnabled = true;
    int keepSavedStateAsked = 0;       // times the game asked that its saved state be kept
    std::function<void()> keepAdvice;  // the advice given with the last of them, for a test to run

  private:
    DeviceInfo info_;
    std::string folder_;
};

class HeadlessPlatform : public Platform {
  public:
    struct Options {
        int pixelWidth = 320, pixelHeight = 480;  // the simulated screen
        double density = 1;                       // its device pixels per screen point (a phone's: 2 or 3)
        std::string model = "Desktop";
        std::string platformName = "Desktop";  // "Android" or "iOS" make it a phone
        std::string assetRoot = KZ_ASSET_DIR;
        std::string userDataFolder;  // empty: a fresh temporary folder, removed at the end
        bool realHttp = false;       // libcurl instead of the fake client
        CurlHttpOptions http;        // its bounds (on the real steady clock: the network is real)
        std::uint64_t seed = 0x6b656e7a756c69ULL;   // the random source's seed
        std::int64_t wallSeconds = 1'700'000'000;   // the wall clock at start
        bool renderEveryFrame = false;              // draw in each frame (slow); savePng always draws
        int capacityWidth = 0, capacityHeight = 0;  // the largest screen resize() may make (0: this one)
        // Draw with SDL's accelerated renderer (OpenGL) in a hidden window instead, to compare the
        // backends (SDL_VIDEODRIVER=offscreen where there is no display); the software one where
        // none can be made. Its frames are read with SDL_RenderReadPixels; pixel() reads nothing.
        bool openGl = false;
    };

    HeadlessPlatform();
    explicit HeadlessPlatform(const Options& options);
    // With this network (null: none, or the real one with realHttp) and this sound (null: silent).
    HeadlessPlatform(const Options& options, std::unique_ptr<HttpClient> http, std::unique_ptr<Audio> audio);
    ~HeadlessPlatform() override;

    ManualClock& manualClock() { return static_cast<ManualClock&>(*clock_); }
    HeadlessDevice& headlessDevice() { return static_cast<HeadlessDevice&>(*device_); }
    SdlRenderer& sdlRenderer() { return *sdl_; }

    // Moves the clock by ms in steps of frameMs (the last step may be shorter), one frame per step.
    void advance(double ms, double frameMs = 1000.0 / 60);
    void frameOnce();  // one frame without moving the clock

    // Queues the event and dispatches the queue now, outside a frame: what the helpers below do.
    void deliver(const InputEvent& event);
    void touch(TouchPhase phase, double x, double y, int id = 1);  // delivered at once, content points
    void tap(double x, double y);                                  // began, then ended, at one point
    void drag(double x0, double y0, double x1, double y1, int steps = 10);  // began, moves, ended

    // The screen becomes width x height pixels (within the options' capacity), as a resized window
    // or a turned phone: metrics recomputed, everything placed again. False when it does not fit.
    bool resize(int width, int height);

    void render();                          // draws the stage now into the offscreen frame
    Rgb pixel(int x, int y) const;          // a device pixel of the last frame drawn
    bool savePng(const std::string& path);  // draws the stage now and writes it
    int framesRendered() const { return framesRendered_; }

  protected:
    void pumpEvents() override {}
    void presentFrame() override;

  private:
    Options options_;
    SdlRenderer* sdl_ = nullptr;    // owned by renderer_
    SDL_Window* window_ = nullptr;  // with openGl
    bool videoStarted_ = false;
    std::string tempFolder_;  // created by us, removed at the end
    int framesRendered_ = 0;
};

}  // namespace engine
