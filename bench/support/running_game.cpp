/*
 * Launches the game, brings it to its main scene and drives it frame by frame, so that
 * measurements run with a steady number of falling stars. In both drivers, fillWithStars cancels
 * the scene's tick timer and runs frames for longer than one fall; from then on frame() supplies
 * the ticks. RunningGame measures tick intervals in simulated time it advances itself, WindowGame
 * on the window's clock. Each keeps its data in a TempFolder that outlives the game and its
 * platform.
 */
#include "running_game.h"

#include <SDL.h>
#include <stdlib.h>

#include "app/startup.h"
#include "core/economy.h"
#include "model/holdings.h"
#include "scenes/mainGame/main_game.h"
#include "scenes/mainGame/tick.h"
#include "toolkit/ui.h"

namespace benchsupport {

double manualTickMs() {
    // Stars in the air equal fall time divided by the interval between ticks: a ten-second fall
    // and 80 stars give 10000 / 80 = 125 ms.
    return scenes::starFallMs / starsWanted;
}

void finishDrawing(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0 || std::string(info.name) != "opengl") return;
    using Finish = void (*)();
    // Looked up once, at the first call that finds an OpenGL renderer, and kept for later calls; a
    // null result skips the wait.
    static const auto glFinish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
    if (glFinish) glFinish();
}

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kenzuli-bench-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place. If it fails, path_ stays empty and the
    // destructor removes nothing.
    if (mkdtemp(pattern.data())) path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

RunningGame::RunningGame(int pixelWidth, int pixelHeight) {
    engine::TestPlatform::Options o;
    o.pixelWidth = pixelWidth, o.pixelHeight = pixelHeight;
    o.userDataFolder = folder.path().string() + "/";
    platform = std::make_unique<engine::TestPlatform>(o);
    game = app::launch(*platform);
    platform->advance(2100);  // the loading scene's two seconds
}

RunningGame::~RunningGame() {
    // The game holds on to the platform it was launched on, so it goes first; the folder, a
    // member, is removed after this body.
    game.reset();
    platform.reset();
}

void RunningGame::own(const std::string& name, double level) {
    model::setStructureLevel(game->buildings, name, level);
    core::recalculatePPS(*game);
}

void RunningGame::dropRequests() {
    platform->fakeHttp().pending.clear();
    platform->fakeHttp().history.clear();
}

scenes::MainGame& RunningGame::scene() {
    return *platform->scenes().find<scenes::MainGame>("mainGame");
}

void RunningGame::tickByHand() {
    platform->timers().cancel(scene().state().starCreator);
}
void RunningGame::tick() {
    scenes::onGameTick(scene());
}

void RunningGame::frame(bool draw) {
    platform->advance(frameMs);
    if (draw) platform->render();
    sinceTick_ += frameMs;
    // The remainder is carried over, so the average interval holds though frames don't divide it:
    // at 125 ms, eight frames make 133.3 and leave 8.3 towards the next tick.
    if (sinceTick_ >= manualTickMs()) {
        sinceTick_ -= manualTickMs();
        tick();
    }
}

void RunningGame::fillWithStars() {
    tickByHand();
    // One second beyond a whole fall, so the earliest stars have landed and the count has levelled
    // off.
    for (double t = 0; t < scenes::starFallMs + 1000; t += frameMs) frame();
    dropRequests();
}

std::size_t RunningGame::fallingStars() {
    return scene().state().fallingStars.size();
}
long long RunningGame::tickCount() {
    return scene().state().tickCount;
}

namespace {
// The game scene is the current one and has built its elements.
bool gameSceneRuns(engine::Platform& platform) {
    const auto* scene = platform.scenes().find<scenes::MainGame>("mainGame");
    return platform.scenes().currentName() == "mainGame" && scene && scene->state().view &&
           scene->state().starCreator != 0;
}
}  // namespace

WindowGame::WindowGame() {
    // Both variables must be set before the window platform is constructed; the data folder's
    // stays set until the destructor.
    setenv("KENZULI_DATA_DIR", folder.path().c_str(), 1);
    setenv("KENZULI_WINDOW_SIZE", "640x960", 1);
    window = std::make_unique<engine::SdlWindowPlatform>();
    unsetenv("KENZULI_WINDOW_SIZE");
    if (!window->ok()) {
        error_ = "no window could be opened";
        // game stays null here, so callers must check error() before using the scene or own().
        return;
    }
    game = app::launch(*window);
    // The loading scene lasts two seconds of frames, however long its first frames take on a busy
    // machine: wait for the game scene itself (a minute at most).
    auto& clock = window->clock();
    const double start = clock.millis();
    while (!gameSceneRuns(*window) && clock.millis() - start < 60'000) window->frame();
    // Asked again because the loop also ends on timeout.
    if (!gameSceneRuns(*window)) error_ = "the game scene did not start within a minute";
}

WindowGame::~WindowGame() {
    game.reset();
    window.reset();
    unsetenv("KENZULI_DATA_DIR");
}

void WindowGame::own(const std::string& name, double level) {
    model::setStructureLevel(game->buildings, name, level);
    core::recalculatePPS(*game);
}

scenes::MainGame& WindowGame::scene() {
    return *window->scenes().find<scenes::MainGame>("mainGame");
}

void WindowGame::fillWithStars() {
    window->timers().cancel(scene().state().starCreator);
    auto& clock = window->clock();
    nextTick_ = clock.millis();
    byHand_ = true;
    const double fill = clock.millis();
    while (clock.millis() - fill < scenes::starFallMs + 500) frame();
}

void WindowGame::tick() {
    scenes::onGameTick(scene());
}

void WindowGame::frame() {
    window->frame();
    // No time server runs: each refusal (at the start, after each save) comes as an alert, closed
    // as a player would, so that the frames measured are those of play.
    window->ui().pressAlertButton(1);
    if (byHand_ && window->clock().millis() >= nextTick_) {
        // Steps from the due time, not from now, so a late frame loses no ticks: due at 1000 with
        // the clock at 1300, the next three frames make those of 1000, 1125 and 1250.
        nextTick_ += manualTickMs();
        tick();
    }
}

std::size_t WindowGame::fallingStars() {
    return scene().state().fallingStars.size();
}

std::string WindowGame::rendererName() const {
    SDL_RendererInfo info{};
    SDL_Renderer* r = window ? SDL_GetRenderer(window->window()) : nullptr;
    return r && SDL_GetRendererInfo(r, &info) == 0 ? info.name : "none";
}

}  // namespace benchsupport
