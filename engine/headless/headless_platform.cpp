/*
 * Puts together an engine that runs without a visible screen and moves only when its caller says
 * so. The constructor makes the folder, clock and renderer first, because the display, timers,
 * tweens and device are built on them. After that, advance moves the clock and runs frames, while
 * the input helpers all end in deliver and leave the clock alone. Drawing is separate from running
 * frames: it happens on render or savePng, or in presentFrame when the options ask for it.
 */
#include "engine/headless/headless_platform.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <SDL.h>

#include "engine/sdl/sdl_renderer.h"

namespace engine {

namespace {
// mkdtemp writes the chosen name over the X's, so it needs a writable buffer with a closing zero.
// A failure gives an empty string.
std::string makeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kenzuli-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return {};
    return std::string(buf.data()) + "/";
}

// An empty folder stays empty, which the constructor reads as none given.
std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}
}  // namespace

HeadlessPlatform::HeadlessPlatform() : HeadlessPlatform(Options{}) {}

HeadlessPlatform::HeadlessPlatform(const Options& options) : HeadlessPlatform(options, nullptr, nullptr) {}

HeadlessPlatform::HeadlessPlatform(const Options& options, std::unique_ptr<HttpClient> http,
                                   std::unique_ptr<Audio> audio)
    : options_(options) {
    std::string folder = withSlash(options.userDataFolder);
    // Only a folder made here is remembered for removal; one given in the options stays.
    if (folder.empty()) folder = tempFolder_ = makeTempFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);

    clock_ = std::make_unique<ManualClock>(0, options.wallSeconds);
    random_.seed(options.seed);
    std::unique_ptr<SdlRenderer> sdl;
    if (options.openGl && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        // Noted before the window is tried, since the subsystem must be shut down even if no
        // window comes of it.
        videoStarted_ = true;
        window_ =
            SDL_CreateWindow("Kenzuli", 0, 0, options.pixelWidth, options.pixelHeight, SDL_WINDOW_HIDDEN);
        if (window_) sdl = SdlRenderer::forWindow(window_, options.assetRoot, false);
    }
    // Reached when OpenGL was not asked for, and also when the video start, the window or its
    // renderer failed.
    if (!sdl)
        sdl = SdlRenderer::offscreen(options.pixelWidth, options.pixelHeight, options.assetRoot,
                                     options.capacityWidth, options.capacityHeight);
    if (sdl) sdl->setDensity(options.density);
    // Taken before the move below, which leaves the local pointer empty.
    sdl_ = sdl.get();
    renderer_ = std::move(sdl);
    display_ = std::make_unique<Display>(*renderer_, options.assetRoot);
    timers_ = std::make_unique<Timers>(*clock_);
    tweens_ = std::make_unique<Tweens>(*clock_);
    scenes_ = std::make_unique<SceneManager>(*display_);
    audio_ = audio ? std::move(audio) : std::make_unique<NullAudio>();
    if (http)
        http_ = std::move(http);
    else if (options.realHttp)
#ifdef __EMSCRIPTEN__
        http_ = makeNetworkHttpClient();  // the browser's fetch (the web build's own benchmarks)
#else
        http_ = makeCurlHttpClient(options.http);
#endif
    else
        http_ = std::make_unique<NoNetworkHttpClient>();

    DeviceInfo info;
    info.platformName = options.platformName;
    info.isDesktopEnvironment = options.platformName != "Android" && options.platformName != "iOS";
    info.model = options.model;
    info.pixelWidth = options.pixelWidth;
    info.pixelHeight = options.pixelHeight;
    // The folder must exist by now.
    info.deviceId = loadOrCreateDeviceId(folder);
    device_ = std::make_unique<HeadlessDevice>(info, folder);
}

HeadlessPlatform::~HeadlessPlatform() {
    tearDown();  // the folder goes last
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!tempFolder_.empty()) {
        // With an error code a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(tempFolder_, ec);
    }
}

// Without time to pass no frame runs; a frame length of 0 or less makes one step of the whole. 100
// ms in frames of 30 makes four steps, ending at 30, 60, 90 and 100.
void HeadlessPlatform::advance(double ms, double frameMs) {
    if (ms <= 0) return;
    if (frameMs <= 0) frameMs = ms;
    // The small amount taken off keeps a rounding error in the division from adding a step of no
    // length.
    const double start = clock_->millis();
    // Steps counted, not summed, so that long runs do not drift.
    const auto steps = static_cast<long long>(std::ceil(ms / frameMs - 1e-9));
    for (long long i = 1; i <= steps; ++i) {
        const double target = start + std::min(ms, static_cast<double>(i) * frameMs);
        // Measured from where the clock stands, so a rounding error in one step does not carry
        // into the next.
        manualClock().advance(target - clock_->millis());
        frame();
    }
}

void HeadlessPlatform::frameOnce() {
    frame();
}

void HeadlessPlatform::deliver(const InputEvent& event) {
    deliverNow(event);
}

void HeadlessPlatform::touch(TouchPhase phase, double x, double y, int id) {
    deliver(InputEvent::touch(phase, x, y, id));
}

void HeadlessPlatform::tap(double x, double y) {
    touch(TouchPhase::Began, x, y);
    touch(TouchPhase::Ended, x, y);
}

// The last move already lies at the end point: from 0 to 100 in 4 steps it goes to 25, 50, 75 and
// 100, then lifts at 100. At least one move is sent.
void HeadlessPlatform::drag(double x0, double y0, double x1, double y1, int steps) {
    touch(TouchPhase::Began, x0, y0);
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        touch(TouchPhase::Moved, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
    }
    touch(TouchPhase::Ended, x1, y1);
}

// The renderer and the device take the new size before the event goes out, so that whoever handles
// it reads the new values. On a refusal the device keeps its size and no event is sent.
bool HeadlessPlatform::resize(int width, int height) {
    if (!sdl_->resizeOffscreen(width, height)) return false;
    headlessDevice().setPixelSize(width, height);
    deliver(InputEvent::of(InputKind::Resize));
    return true;
}

void HeadlessPlatform::render() {
    display_->render();
    ++framesRendered_;
}

void HeadlessPlatform::presentFrame() {
    if (options_.renderEveryFrame) render();
}

// Shows the last frame drawn, so changes since then need a render first.
Rgb HeadlessPlatform::pixel(int x, int y) const {
    return sdl_->readPixel(x, y);
}

bool HeadlessPlatform::savePng(const std::string& path) {
    render();
    return sdl_->savePng(path);
}

}  // namespace engine
