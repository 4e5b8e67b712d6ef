// The game on a real window: our engine's SDL platform, the game launched on it, then the loop.
#include <chrono>
#include <cstdlib>
#include <fstream>

#include "app/startup.h"
#include "platform/sdl/silent_log.h"
#include "platform/sdl/window_platform.h"

namespace {

// For whole-process start-up measurements: KENZULI_REPORT_FIRST_FRAME=<file> makes the game write the
// wall clock in milliseconds at the first frame of the game scene.
void reportFirstGameFrame(platform::Platform& platform) {
    const char* path = std::getenv("KENZULI_REPORT_FIRST_FRAME");
    if (!path) return;
    auto id = std::make_shared<platform::FrameListenerId>(0);
    *id = platform.display().addFrameListener([&platform, id, file = std::string(path)] {
        if (platform.scenes().currentName() != "mainGame") return;
        const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::system_clock::now().time_since_epoch());
        std::ofstream(file) << now.count() << "\n";
        platform.display().removeFrameListener(*id);
    });
}

}  // namespace

int main() {
    platform::silenceLogging();  // before anything else can write a line
    platform::SdlWindowPlatform platform;
    if (!platform.ok()) return 1;
    auto game = app::launch(platform);
    reportFirstGameFrame(platform);
    platform.run();
    return 0;
}
