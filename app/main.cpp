// The game on a real window: our engine's SDL platform, the game launched on it, then the loop.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "app/startup.h"
#include "config/build_settings.h"
#include "engine/sdl/asset_root.h"
#include "engine/sdl/silent_log.h"
#include "engine/sdl/window_platform.h"
#ifdef __EMSCRIPTEN__
#include "engine/web/web_platform.h"
#endif

namespace {

#ifdef __EMSCRIPTEN__
using AppPlatform = engine::WebPlatform;  // the browser's page and its animation frames
#else
using AppPlatform = engine::SdlWindowPlatform;
#endif

// A development build (its servers on loopback) may be pointed at a dev server on another port, or at
// the release's nginx tried on this machine: KENZULI_SERVER_URL=http://127.0.0.1:N or
// https://127.0.0.1:N (the web page sets it from "?server="). Else the build's own.
std::string devServerOverride() {
    const char* url = std::getenv("KENZULI_SERVER_URL");
    if (!url || std::string(config::timeServerUrl).rfind("http://127.0.0.1:", 0) != 0) return "";
    const std::string wanted = url;
    const bool loopback =
        wanted.rfind("http://127.0.0.1:", 0) == 0 || wanted.rfind("https://127.0.0.1:", 0) == 0;
    return loopback ? wanted : "";
}

// For whole-process start-up measurements: KENZULI_REPORT_FIRST_FRAME=<file> makes the game write the
// wall clock in milliseconds once the first frame of the game scene has been presented.
void reportFirstGameFrame(engine::Platform& platform) {
    const char* path = std::getenv("KENZULI_REPORT_FIRST_FRAME");
    if (!path) return;
    platform.onFramePresented = [&platform, file = std::string(path)] {
        if (platform.scenes().currentName() != "mainGame") return;
        const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::system_clock::now().time_since_epoch());
        std::ofstream(file) << now.count() << "\n";
        platform.onFramePresented = nullptr;
    };
}

// An installed game without its pictures, sounds and fonts (a binary copied alone, a data folder
// removed) cannot start: it says where it looked, the one thing it ever writes.
bool assetsMissing() {
#ifdef __EMSCRIPTEN__
    return false;  // the page's package holds them
#else
    if (!engine::findAssetRoot().empty()) return false;
    std::fputs("kenzuli: the game's graphics, sounds, fonts and themes are in none of these folders:\n",
               stderr);
    for (const std::string& place :
         engine::assetSearchPlaces(engine::programFolder(), engine::configuredAssetFolder()))
        std::fprintf(stderr, "  %s\n", place.c_str());
    return true;
#endif
}

}  // namespace

int main() {
    if (assetsMissing()) return 1;
    engine::silenceLogging();  // before anything else can write a line
    AppPlatform platform;
    if (!platform.ok()) return 1;
    auto game = app::launch(platform, devServerOverride());
    reportFirstGameFrame(platform);
    platform.run();
    return 0;
}
