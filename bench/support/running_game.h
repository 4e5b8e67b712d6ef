// The whole game as a player starts it, for the benchmarks: launched through the game's own
// start-up, the loading scene passed, the game scene running; on the headless platform (manual
// clock, software renderer, fake network) or in the game's real window (SDL picks OpenGL; run with
// SDL_VIDEODRIVER=offscreen where there is no display).
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "core/game.h"
#include "engine/sdl/window_platform.h"
#include "scenes/mainGame/main_game.h"
#include "support/test_platform.h"

struct SDL_Renderer;

namespace benchsupport {

inline constexpr double frameMs = 1000.0 / 60;
inline constexpr int starsWanted = 80;
// Ticks by hand at this interval keep `starsWanted` stars in their ten-second fall; the game's own
// seven a second keep 70 (the per-second bound lets up to nine through).
double manualTickMs();

// Waits until the GPU (or Mesa's llvmpipe) has drawn everything asked of it: a GL renderer returns
// from its calls long before the pixels are there. Nothing to wait for in software.
void finishDrawing(SDL_Renderer* r);

// A fresh folder in the system's temp folder, removed with everything in it at the end.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// On the headless platform. The time server never answers (no alert covers the screen); its
// requests are dropped now and then so that they do not pile up.
class RunningGame {
  public:
    explicit RunningGame(int pixelWidth = 320, int pixelHeight = 480);
    ~RunningGame();

    void own(const std::string& name, double level);  // that structure at that level, PPS recomputed
    void dropRequests();                              // forgets the unanswered requests
    void tickByHand();              // the game's tick timer stops; tick() and frame() then make stars fall
    void tick();                    // one game tick, now
    void frame(bool draw = false);  // one frame, drawn or not, and a hand-made tick whenever one is due
    void fillWithStars();           // by hand, until `starsWanted` stars fall
    std::size_t fallingStars();
    long long tickCount();      // the game scene's count of accepted ticks
    scenes::MainGame& scene();  // the game scene, once the loading scene has opened it

    TempFolder folder;
    std::unique_ptr<engine::TestPlatform> platform;
    std::unique_ptr<core::Game> game;

  private:
    double sinceTick_ = 0;
};

// In the real window, 640 x 960; the clock is the wall clock. The alerts that no time server
// answers are closed as they come, as a player would.
class WindowGame {
  public:
    WindowGame();
    ~WindowGame();

    // Empty once the game scene runs; else why it does not (no window, the scene never came).
    const std::string& error() const { return error_; }
    void own(const std::string& name, double level);  // that structure at that level, PPS recomputed
    void fillWithStars();  // ticks by hand from now on; frames until `starsWanted` stars fall
    void tick();           // one game tick, now
    void frame();          // one frame of the loop, and a hand-made tick whenever one is due (once filled)
    std::size_t fallingStars();
    scenes::MainGame& scene();         // the game scene (once error() is empty)
    std::string rendererName() const;  // the SDL renderer the window draws with ("opengl", "software")

    TempFolder folder;
    std::unique_ptr<engine::SdlWindowPlatform> window;
    std::unique_ptr<core::Game> game;

  private:
    std::string error_;
    bool byHand_ = false;
    double nextTick_ = 0;
};

}  // namespace benchsupport
