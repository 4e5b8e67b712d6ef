// The game on a real window: our engine's SDL platform, the game launched on it, then the loop.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/startup.h"
#include "config/build_settings.h"
#include "platform/sdl/silent_log.h"
#include "platform/sdl/window_platform.h"

namespace {

// For whole-process start-up measurements: KENZULI_REPORT_FIRST_FRAME=<file> makes the game write the
// wall clock in milliseconds once the first frame of the game scene has been presented.
void reportFirstGameFrame(platform::Platform& platform) {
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

// KENZULI_DEV_SERVER_PORT=<port>: a development build talks to the local dev server on that port
// (benchmarks start theirs on a free one). A build whose services are not both on loopback keeps its
// own addresses: "" leaves them as built.
std::string devServerUrl() {
    const char* port = std::getenv("KENZULI_DEV_SERVER_PORT");
    if (!port || !*port || std::string(port).find_first_not_of("0123456789") != std::string::npos) return "";
    const std::string local = "http://127.0.0.1:";
    const bool development = std::string(config::timeServerUrl).starts_with(local) &&
                             std::string(config::partnerServerUrl).starts_with(local);
    return development ? local + port : "";
}

}  // namespace

int main() {
    platform::silenceLogging();  // before anything else can write a line
    platform::SdlWindowPlatform platform;
    if (!platform.ok()) return 1;
    auto game = app::launch(platform, devServerUrl());
    reportFirstGameFrame(platform);
    platform.run();
    return 0;
}
