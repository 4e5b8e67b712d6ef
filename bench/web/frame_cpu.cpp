// One figure for comparing builds: the mean time of a game frame with 80 stars falling, logic and
// software drawing at 640 x 960, on the headless platform. The same source runs natively and as
// WebAssembly under node (scripts/web-bench.sh divides the two).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/startup.h"
#include "core/economy.h"
#include "model/holdings.h"
#include "platform/headless/headless_platform.h"
#include "scenes/mainGame/scene_state.h"
#include "scenes/mainGame/tick.h"

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : "/tmp/kenzuli-frame-cpu";
    std::filesystem::create_directories(folder);
    platform::HeadlessPlatform::Options o;
    o.pixelWidth = 640, o.pixelHeight = 960;
    o.userDataFolder = folder + "/";
    platform::HeadlessPlatform platform(o);
    auto game = app::launch(platform);
    platform.advance(2100);  // the loading scene
    model::setStructureLevel(game->buildings, "Student", 3);
    core::recalculatePPS(*game);
    // Ticks by hand, often enough that 80 stars are in their fall at once.
    platform.timers().cancel(scenes::mainGameState(*game).starCreator);
    const double frameMs = 1000.0 / 60, tickMs = scenes::starFallMs / 80;
    double sinceTick = 0;
    auto frame = [&](bool draw) {
        platform.advance(frameMs);
        if (draw) platform.render();
        if ((sinceTick += frameMs) >= tickMs) {
            sinceTick -= tickMs;
            scenes::onGameTick(*game);
        }
        if (platform.fakeHttp().pending.size() > 16) platform.fakeHttp().pending.clear();
        platform.fakeHttp().history.clear();
    };
    for (double t = 0; t < scenes::starFallMs + 1000; t += frameMs) frame(false);
    constexpr int frames = 300;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) frame(true);
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    std::printf("%.4f ms per frame, %zu stars\n", spent.count() / frames,
                scenes::mainGameState(*game).fallingStars.size());
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return 0;
}
