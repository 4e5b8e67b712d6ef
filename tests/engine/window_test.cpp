// The SDL window backend under SDL's offscreen video driver, with events pushed as SDL would.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/sdl/window_platform.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {
namespace {

// Opens a 640x960 window, which shows the 320x480 content at scale 2. Tests queue SDL events with
// the push helpers and then call p->frame(), which handles them; nothing reaches `seen` or
// `touches` before that call.
class WindowTest : public testing::Test {
  protected:
    // The process id keeps test processes running at the same time out of each other's data
    // directory.
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("kz-window-" + std::to_string(::getpid()));
    std::unique_ptr<SdlWindowPlatform> p;
    std::vector<SystemEvent> seen;
    Subscription hearing;  // `seen` records the window's life-cycle events
    std::vector<TouchEvent> touches;

    // The environment variables must be set before the platform is constructed, as the window, its
    // renderer and the data folder are set up from them.
    void SetUp() override {
        setenv("KENZULI_DATA_DIR", data.c_str(), 1);
        setenv("KENZULI_WINDOW_SIZE", "640x960", 1);
        // SDL's software renderer: no GL driver loaded (its leaks would trip the sanitizer build).
        setenv("SDL_RENDER_DRIVER", "software", 1);
#if defined(__SANITIZE_ADDRESS__)
        // SDL's offscreen video driver loads EGL at start-up and never frees what that keeps.
        __lsan::ScopedDisabler systemLibraries;
#endif
        p = std::make_unique<SdlWindowPlatform>();
        ASSERT_TRUE(p->ok()) << SDL_GetError();
        hearing = p->systemEvents.subscribe([this](SystemEvent e) { seen.push_back(e); });
        // 320x480 centred on (160, 240) covers the content from (0, 0) to (320, 480), so a touch
        // anywhere in it is recorded.
        auto catcher = p->display().newRect(p->display().sceneLayer(), 320, 480);
        catcher->x = 160, catcher->y = 240;
        catcher->setTouchListener([this](const TouchEvent& e) {
            touches.push_back(e);
            return true;
        });
        p->frame();  // the window's own first events
    }
    void TearDown() override {
        {
#if defined(__SANITIZE_ADDRESS__)
            __lsan::ScopedDisabler systemLibraries;
#endif
            // The platform goes first, while its data directory and environment variables still
            // exist.
            p.reset();
        }
        std::filesystem::remove_all(data);
        unsetenv("KENZULI_DATA_DIR");
        unsetenv("KENZULI_WINDOW_SIZE");
        unsetenv("SDL_RENDER_DRIVER");
    }
    Uint32 windowId() const {
        return SDL_GetWindowID(p->window());
    }
    // Coordinates are window pixels, not content points. `which` is the mouse's id;
    // SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a finger. A motion event carries
    // the left-button mask whether or not a press came before it.
    void pushMouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = windowId(), e.motion.which = which, e.motion.x = x, e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.windowID = windowId(), e.button.which = which, e.button.x = x, e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        }
        SDL_PushEvent(&e);
    }
    void pushWindow(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = windowId();
        e.window.event = event;
        SDL_PushEvent(&e);
    }
};

TEST_F(WindowTest, OpensAtTheRequestedSizeWithADevice) {
    // 640 / 320 and 960 / 480 both give 2, so this size has neither bands nor cropping.
    EXPECT_DOUBLE_EQ(p->display().metrics().scale, 2);
    EXPECT_EQ(p->display().metrics().imageDensity, 2);
    const DeviceInfo& info = p->device().info();
    EXPECT_EQ(info.platformName, "Desktop");
    EXPECT_TRUE(info.isDesktopEnvironment);
    EXPECT_EQ(info.deviceId.size(), 32u);
    EXPECT_EQ(p->device().userDataFolder(), data.string() + "/");
    EXPECT_STREQ(SDL_GetWindowTitle(p->window()), "Kenzuli");
}

TEST_F(WindowTest, MouseIsAFingerInContentPoints) {
    pushMouse(SDL_MOUSEBUTTONDOWN, 200, 400);
    pushMouse(SDL_MOUSEMOTION, 220, 420);
    pushMouse(SDL_MOUSEBUTTONUP, 240, 440);
    // The event's state still claims the left button, so it is the release before it that must
    // keep this motion from counting as a touch.
    pushMouse(SDL_MOUSEMOTION, 300, 300);  // no button held: not a touch
    p->frame();
    ASSERT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Began);
    // Pixels divided by the scale: 200 / 2 = 100 and 400 / 2 = 200. The start position stays at
    // these values through to the Ended event.
    EXPECT_DOUBLE_EQ(touches[0].x, 100);
    EXPECT_DOUBLE_EQ(touches[0].y, 200);
    EXPECT_EQ(touches[1].phase, TouchPhase::Moved);
    EXPECT_EQ(touches[2].phase, TouchPhase::Ended);
    EXPECT_DOUBLE_EQ(touches[2].x, 120);
    EXPECT_DOUBLE_EQ(touches[2].xStart, 100);
    EXPECT_DOUBLE_EQ(touches[2].yStart, 200);
}

TEST_F(WindowTest, AWideWindowShowsTheGameWholeAndItsBandsTakeNoTouch) {
    SDL_SetWindowSize(p->window(), 1280, 720);
    p->frame();
    const ScreenMetrics& m = p->display().metrics();
    // Stops here if the resize did not take effect, since the positions below are worked out from
    // the new metrics.
    ASSERT_EQ(m.pixelWidth, 1280);
    EXPECT_EQ(m.bandWidth, (1280 - 540) / 2);  // the 3:4 view, 540 pixels wide
    EXPECT_DOUBLE_EQ(m.originX, 0);
    pushMouse(SDL_MOUSEBUTTONDOWN, 100, 360);  // on the left band
    pushMouse(SDL_MOUSEBUTTONUP, 100, 360);
    p->frame();
    EXPECT_TRUE(touches.empty());
    // The bands are (1280 - 540) / 2 = 370 pixels wide and 540 pixels show 320 points, a scale of
    // 1.6875. Content x 100 thus lies at pixel 370 + 168.75 = 538.75. The cast to int drops the
    // fraction, hence the tolerance of one pixel, 1 / scale, below.
    const double x = m.bandWidth + 100 * m.scale;  // content x 100, in the middle row
    pushMouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(x), 360);
    pushMouse(SDL_MOUSEBUTTONUP, static_cast<int>(x), 360);
    p->frame();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_NEAR(touches[0].x, 100, 1 / m.scale);
    EXPECT_NEAR(touches[0].y, 240, 1 / m.scale);
}

TEST_F(WindowTest, FingersCountOnceNotAlsoAsTheirMouseCopy) {
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window: 0.5 * 640 = 320 and 0.25 * 960 = 240
    // pixels, or (160, 120) in content points. The mouse copies are pushed at the same pixel, so
    // only the number of touches can tell whether they were counted too.
    f.tfinger.x = 0.5f, f.tfinger.y = 0.25f;
    SDL_PushEvent(&f);
    pushMouse(SDL_MOUSEBUTTONDOWN, 320, 240, SDL_TOUCH_MOUSEID);
    f.type = SDL_FINGERUP;
    SDL_PushEvent(&f);
    pushMouse(SDL_MOUSEBUTTONUP, 320, 240, SDL_TOUCH_MOUSEID);
    p->frame();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_DOUBLE_EQ(touches[0].x, 160);
    EXPECT_DOUBLE_EQ(touches[0].y, 120);
    EXPECT_EQ(touches[0].id, touches[1].id);
    EXPECT_NE(touches[0].id, 1);  // the mouse's id stays apart from the fingers'
}

// Signals come in pairs here (minimised and hidden, restored and shown, quit and terminating), and
// each pair must yield a single system event. A second Suspend or Resume would show up in the
// final comparison of `seen`.
TEST_F(WindowTest, MinimiseSuspendsRestoreResumesCloseExits) {
    int frames = 0;
    p->display().addFrameListener([&] { ++frames; });
    pushWindow(SDL_WINDOWEVENT_MINIMIZED);
    pushWindow(SDL_WINDOWEVENT_HIDDEN);  // a second signal of the same suspension
    p->frame();
    EXPECT_TRUE(p->suspended());
    EXPECT_EQ(frames, 0);
    pushMouse(SDL_MOUSEBUTTONDOWN, 10, 10);  // nothing of the game runs while suspended
    p->frame();
    EXPECT_TRUE(touches.empty());
    // Queued ahead of the restore, so the button is already up when the game resumes.
    pushMouse(SDL_MOUSEBUTTONUP, 10, 10);
    pushWindow(SDL_WINDOWEVENT_RESTORED);
    pushWindow(SDL_WINDOWEVENT_SHOWN);
    p->frame();
    EXPECT_FALSE(p->suspended());
    // The frame that handles the restore also runs the frame listeners, so no extra frame is lost
    // on resuming.
    EXPECT_EQ(frames, 1);
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
    q.type = SDL_APP_TERMINATING;
    SDL_PushEvent(&q);
    p->frame();
    EXPECT_TRUE(p->quitRequested());
    EXPECT_EQ(seen, (std::vector<SystemEvent>{SystemEvent::Suspend, SystemEvent::Resume, SystemEvent::Exit}));
}

// Both background events belong to one suspension, and the foreground event alone ends it.
TEST_F(WindowTest, PhoneLifeCycleEvents) {
    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_PushEvent(&e);
    e.type = SDL_APP_DIDENTERBACKGROUND;
    SDL_PushEvent(&e);
    p->frame();
    EXPECT_TRUE(p->suspended());
    e.type = SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&e);
    p->frame();
    EXPECT_FALSE(p->suspended());
    EXPECT_EQ(seen, (std::vector<SystemEvent>{SystemEvent::Suspend, SystemEvent::Resume}));
}

// The scale is the larger of 768 / 320 = 2.4 and 1024 / 480 = 2.13, so the content covers the
// window and its height is cropped. Only 1024 / 2.4 = 426.67 of 480 points fit, which hides (480 -
// 426.67) / 2 = 26.67 at the top.
TEST_F(WindowTest, ResizeRescalesTheCover) {
    SDL_SetWindowSize(p->window(), 768, 1024);
    p->frame();
    const ScreenMetrics& m = p->display().metrics();
    EXPECT_DOUBLE_EQ(m.scale, 2.4);
    EXPECT_NEAR(m.originY, 26.6667, 1e-3);
    EXPECT_EQ(p->device().info().pixelWidth, 768);
    // The middle of the top edge: 384 / 2.4 = 160 across, while pixel row 0 maps to originY rather
    // than to 0.
    pushMouse(SDL_MOUSEBUTTONDOWN, 384, 0);
    p->frame();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_NEAR(touches[0].x, 160, 1e-9);
    EXPECT_NEAR(touches[0].y, m.originY, 1e-9);
}

}  // namespace
}  // namespace engine
