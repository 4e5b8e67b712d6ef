/*
 * Checks the platform that the engine's tests run on: the order of work within a frame, suspension
 * and system events, simulated time, seeded random numbers, the device's identity, and the fakes
 * for HTTP and audio. Most platform tests register listeners or timers first, then drive time with
 * advance, which cuts the given span into steps and runs a frame for each while the game is not
 * suspended. The results are read from logs and counters that the callbacks fill through
 * references to the test's locals.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "support/test_platform.h"

namespace engine {
namespace {

TEST(Platform, FrameRunsTheStepsInOrder) {
    TestPlatform hp;
    std::vector<std::string> order;
    auto r = hp.display().newRect(hp.display().sceneLayer(), 10, 10);
    hp.fakeHttp().get("http://x/time", [&](const HttpResponse&) { order.push_back("http"); });
    hp.timers().after(10, [&] { order.push_back("timer"); });
    hp.tweens().to(r, {.x = 5}, 5, [&] { order.push_back("tween"); });
    hp.display().addFrameListener([&] { order.push_back("frame"); });
    hp.onFramePresented = [&] { order.push_back("presented"); };
    hp.fakeHttp().answer({false, 200, "{}"});  // the fake answers at once, as the test says
    // One step of 20, so the timer due at 10 and the tween ending at 5 both fall into the same
    // frame. The tween is over earlier, yet is logged after the timer: the order is that of the
    // frame's stages, not of the due times.
    hp.advance(20, 20);
    EXPECT_EQ(order, (std::vector<std::string>{"http", "timer", "tween", "frame", "presented"}));
}

// Start-up timing stamps the first frame of a scene once it is on the screen: the hook sees that
// frame drawn, and may remove itself.
TEST(Platform, FramePresentedHookSeesTheFrameDrawn) {
    TestPlatform::Options o;
    // With the default options advance runs frames without drawing them, as the long run further
    // down shows, and the count of drawn frames would stay 0.
    o.renderEveryFrame = true;
    TestPlatform hp(o);
    std::vector<int> drawn;
    hp.onFramePresented = [&] {
        drawn.push_back(hp.framesRendered());
        // Kept as the last statement, because assigning over the hook can end the life of the
        // captures this call is using.
        hp.onFramePresented = nullptr;
    };
    hp.advance(50);
    EXPECT_EQ(drawn, std::vector<int>{1});
    // The default step is a sixtieth of a second, so 50 ms make three frames. All are drawn,
    // though the hook heard only the first.
    EXPECT_EQ(hp.framesRendered(), 3);
}

TEST(Platform, SuspendStopsTheGameUntilResume) {
    TestPlatform hp;
    std::vector<SystemEvent> seen;
    const auto hearing = hp.systemEvents.subscribe([&](SystemEvent e) { seen.push_back(e); });
    int frames = 0, fired = 0;
    hp.display().addFrameListener([&] { ++frames; });
    hp.timers().after(100, [&] { ++fired; });
    hp.sendSystemEvent(SystemEvent::Suspend);
    EXPECT_TRUE(hp.suspended());
    EXPECT_FALSE(hp.audio().deviceRunning());
    // Time passes here without frames: the timer set for 100 falls due, but has to wait for a
    // frame to fire.
    hp.advance(1000);
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(fired, 0);
    hp.sendSystemEvent(SystemEvent::Resume);
    EXPECT_TRUE(hp.audio().deviceRunning());
    hp.frameOnce();
    // One frame only: those missed during the suspension are not made up for.
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(fired, 1);  // due while suspended: fires at the first frame after
    EXPECT_EQ(seen, (std::vector<SystemEvent>{SystemEvent::Suspend, SystemEvent::Resume}));
}

// A second listener joins the first instead of replacing it, and each goes with its own handle.
TEST(Platform, EverySystemEventListenerHearsEachEvent) {
    TestPlatform hp;
    using Heard = std::pair<int, SystemEvent>;  // which listener, what it heard
    std::vector<Heard> heard;
    auto first = hp.systemEvents.subscribe([&](SystemEvent e) { heard.emplace_back(1, e); });
    {
        // This handle goes with its block, before Resume is sent, so listener 2 hears Suspend
        // alone. The first is reset before Exit, which then reaches nobody and leaves no entry.
        const auto second = hp.systemEvents.subscribe([&](SystemEvent e) { heard.emplace_back(2, e); });
        hp.sendSystemEvent(SystemEvent::Suspend);
    }
    hp.sendSystemEvent(SystemEvent::Resume);
    first.reset();
    hp.sendSystemEvent(SystemEvent::Exit);
    EXPECT_EQ(heard, (std::vector<Heard>{
                         {1, SystemEvent::Suspend}, {2, SystemEvent::Suspend}, {1, SystemEvent::Resume}}));
}

TEST(Platform, EventsWithoutAListenerAreDropped) {
    TestPlatform hp;
    hp.sendSystemEvent(SystemEvent::Start);
    hp.sendSystemEvent(SystemEvent::Suspend);
    // The platform suspends itself whether or not anyone is subscribed to hear of it.
    EXPECT_TRUE(hp.suspended());
}

TEST(Platform, AdvanceSimulatesLongRunsWithoutDrawing) {
    TestPlatform hp;
    int frames = 0, ticks = 0;
    hp.display().addFrameListener([&] { ++frames; });
    // Seven ticks a second, an interval of about 142.86 ms that is no whole number of frames. Over
    // 600 s that makes 4200 only if lateness does not add up from tick to tick; the last one falls
    // at the very end of the run, hence the tolerance of 1.
    hp.timers().every(1000.0 / 7, [&] { ++ticks; });
    hp.advance(10 * 60 * 1000);
    EXPECT_EQ(frames, 36000);
    EXPECT_NEAR(ticks, 4200, 1);
    EXPECT_DOUBLE_EQ(hp.clock().millis(), 600000);
    EXPECT_EQ(hp.clock().wallSeconds(), 1'700'000'600);
    EXPECT_EQ(hp.framesRendered(), 0);
    hp.advance(25, 10);  // steps of 10, 10 and 5
    EXPECT_EQ(frames, 36003);
    EXPECT_DOUBLE_EQ(hp.clock().millis(), 600025);
}

TEST(Platform, RandomIsSeededAndStaysInItsRange) {
    TestPlatform::Options o;
    o.seed = 42;
    TestPlatform a(o), b(o);
    bool seenLo = false, seenHi = false;
    // The range has 251 values, so 2000 draws are very likely to meet both ends, and the fixed
    // seed makes the outcome the same on each run. Both generators must be drawn from once per
    // round, or their sequences would drift apart.
    for (int i = 0; i < 2000; ++i) {
        const int v = a.random().range(-500, -250);
        EXPECT_EQ(v, b.random().range(-500, -250));
        ASSERT_GE(v, -500);
        ASSERT_LE(v, -250);
        seenLo |= v == -500, seenHi |= v == -250;
    }
    EXPECT_TRUE(seenLo && seenHi);  // both ends belong to the range
}

TEST(Device, IdIsMadeOnceAndKept) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("kz-device-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    const std::string id = loadOrCreateDeviceId(folder.string() + "/");
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    // The same folder without its closing slash must lead to the same stored id.
    EXPECT_EQ(loadOrCreateDeviceId(folder.string()), id);
    { std::ofstream(folder / "device-id") << "garbage"; }
    // The stored text is checked when read: "garbage" is not handed back as an id, a new one is
    // made instead.
    const std::string fresh = loadOrCreateDeviceId(folder.string());
    EXPECT_NE(fresh, id);
    EXPECT_EQ(fresh.size(), 32u);
    std::filesystem::remove_all(folder);
}

TEST(Device, HeadlessDeviceDescribesTheOptions) {
    TestPlatform::Options o;
    o.platformName = "iOS", o.model = "iPhone", o.pixelWidth = 640, o.pixelHeight = 1136;
    // Lives outside the block because the folder's removal can be checked only after the platform
    // is destroyed.
    std::string folder;
    {
        TestPlatform hp(o);
        const DeviceInfo& info = hp.device().info();
        EXPECT_FALSE(info.isDesktopEnvironment);
        EXPECT_EQ(info.model, "iPhone");
        EXPECT_EQ(info.pixelHeight, 1136);
        EXPECT_EQ(info.deviceId.size(), 32u);
        folder = hp.device().userDataFolder();
        EXPECT_EQ(folder.back(), '/');
        EXPECT_TRUE(std::filesystem::exists(folder + "device-id"));
        hp.device().setIdleTimerEnabled(false);
        EXPECT_FALSE(hp.headlessDevice().idleTimerEnabled);
    }
    EXPECT_FALSE(std::filesystem::exists(folder));  // its own temporary folder is cleaned up
}

TEST(FakeHttp, AnswersByUrlAndRecordsEverything) {
    FakeHttpClient http;
    std::vector<std::string> got;
    http.get("http://a/time", [&](const HttpResponse& r) { got.push_back("time " + r.body); });
    http.post("http://b/transfer", "x=1", [&](const HttpResponse& r) {
        got.push_back(r.networkError ? "transfer failed" : "transfer");
        http.get("http://a/time", {});  // a listener may send again
    });
    EXPECT_EQ(http.inFlight(), 2u);
    // Failing the POST runs its listener, which sends a third request. Two GETs now wait, and
    // answer without a URL part takes the older one, giving "time t". The third, sent with an
    // empty listener, is the one left in flight.
    EXPECT_TRUE(http.fail("transfer"));
    EXPECT_TRUE(http.answer({false, 200, "t"}));
    EXPECT_FALSE(http.answer({false, 200, ""}, "nothing"));
    EXPECT_EQ(got, (std::vector<std::string>{"transfer failed", "time t"}));
    EXPECT_EQ(http.inFlight(), 1u);
    ASSERT_EQ(http.history.size(), 3u);
    EXPECT_EQ(http.history[1].method, "POST");
    EXPECT_EQ(http.history[1].body, "x=1");
}

TEST(RecordingAudio, RemembersWhatWasPlayed) {
    RecordingAudio audio;
    auto s = audio.loadSound("sounds/sword3.mp3");
    ASSERT_TRUE(s);
    audio.play(*s);
    audio.playMusic("sounds/music.mp3", 1, 3000);
    audio.setChannelVolume(1, 0.25);
    audio.setChannelVolume(99, 0.5);  // out of range: ignored
    // Only sounds are listed here; the music shows up in musicChannel.
    EXPECT_EQ(audio.played, (std::vector<std::string>{"sounds/sword3.mp3"}));
    EXPECT_EQ(audio.musicChannel, 1);
    EXPECT_DOUBLE_EQ(audio.channelVolume(1), 0.25);
    // A channel that was never set is at full volume.
    EXPECT_DOUBLE_EQ(audio.channelVolume(2), 1);
}

}  // namespace
}  // namespace engine
