// The whole game against the dev server on a free loopback port: the server time, the offline grant, and
// requests that fail or hang without ever holding up a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/build_settings.h"
#include "model/holdings.h"
#include "model/scrambled.h"
#include "net/devserver_support.h"
#include "persistence/server_time.h"
#include "platform/net/curl_http.h"
#include "scenes/game_fixture.h"
#include "scenes/mainGame/economy.h"

namespace {

using testing_support::GameFixture;
using testing_support::GameOptions;

class DevServerGameTest : public GameFixture {
protected:
    void SetUp() override {
        server = std::make_unique<nettest::DevServer>();
        ASSERT_TRUE(server->running());
        control = platform::makeCurlHttpClient();
        GameOptions o;
        o.realHttp = true;
        o.serverUrl = server->url("");
        startGame(o);
        ASSERT_TRUE(waitFor([&] { return !platform->ui().openAlerts().empty(); }));
        closeAlerts();
    }
    void TearDown() override {
        GameFixture::TearDown();
        server.reset();
    }
    // Runs frames (the manual clock stands still) until the condition holds or 10 s of real time pass.
    bool waitFor(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            platform->frameOnce();
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    bool idle() { return platform->http().inFlight() == 0; }
    void serverControl(const std::string& query) {
        nettest::fetch(*control, server->url("/__control/" + query));
    }

    std::unique_ptr<nettest::DevServer> server;
    std::unique_ptr<platform::HttpClient> control;
};

TEST_F(DevServerGameTest, SuspendAndResumePayTheVerifiedTimeAway) {
    EXPECT_GT(model::decodeValue(game->currentTime), 1'600'000'000);
    model::setStructureLevel(game->buildings, "Student", 1);
    scenes::recalculatePPS(*game);
    platform->sendSystemEvent(platform::SystemEvent::Suspend);  // nothing runs now, HTTP included
    serverControl("time?advance=90");
    platform->sendSystemEvent(platform::SystemEvent::Resume);
    ASSERT_TRUE(waitFor([&] { return !platform->ui().openAlerts().empty(); }));
    const auto alert = lastAlert();
    // The server's clock also ran on by a second or so while the test worked.
    EXPECT_NE(alert.find("Offline Farming: You've been gone for 9"), std::string::npos) << alert;
    EXPECT_GE(balance(), 180);
    EXPECT_LE(balance(), 190);
    EXPECT_EQ(game->runningOffline, 0);
}

TEST_F(DevServerGameTest, WrongDigestAndNoJsonForgetTheTimeSilently) {
    for (const std::string& mode : {std::string("wrong-digest"), std::string("no-json"), std::string("huge")}) {
        serverControl("mode?set=" + mode + "&scope=time");
        persistence::fetchServerTime(*game, true);
        ASSERT_TRUE(waitFor([&] { return idle(); })) << mode;
        EXPECT_EQ(game->currentTime, model::encodeValue(0)) << mode;
        if (mode == "huge")
            EXPECT_EQ(lastAlert(), "Offline Farming: Offline farming requires an active internet connection");
        else
            EXPECT_TRUE(platform->ui().openAlerts().empty()) << mode;
        closeAlerts();
    }
    serverControl("mode?set=string-status&scope=time");
    persistence::fetchServerTime(*game, false);
    ASSERT_TRUE(waitFor([&] { return idle(); }));
    EXPECT_GT(model::decodeValue(game->currentTime), 1'600'000'000);
}

TEST_F(DevServerGameTest, HangingAndRefusedRequestsNeverHoldUpAFrame) {
    serverControl("mode?set=slow&scope=time&ms=3000");
    for (int i = 0; i < 3; ++i) persistence::fetchServerTime(*game, true);
    std::vector<double> frameMs;
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(800)) {
        const auto t = std::chrono::steady_clock::now();
        platform->advance(1000.0 / 60);  // the game plays on: ticks, stars, tweens
        frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count());
    }
    EXPECT_GT(platform->http().inFlight(), 0u);
    // A frame that waited on the network would take the whole 3 s of the slow answer. The machine is
    // shared, so a lone frame may still lose some milliseconds to the scheduler: judge the typical
    // frame against the 20 ms budget and the worst one against a stall.
    std::sort(frameMs.begin(), frameMs.end());
    EXPECT_LT(frameMs[frameMs.size() * 95 / 100], 20) << "frames were held up while requests hung";
    EXPECT_LT(frameMs.back(), 250) << "a frame waited on the network";

    // The server goes away: the next fetch fails at once and says so.
    server.reset();
    platform->http().poll();
    persistence::fetchServerTime(*game, false);
    ASSERT_TRUE(waitFor([&] { return lastAlert().find("requires an active internet connection") != std::string::npos; }));
    EXPECT_EQ(game->currentTime, model::encodeValue(0));
}

}  // namespace
