// The release's time server, nginx with deploy/nginx, against the game's own HTTP client over https
// (a test authority): its answer is verified and pays the time away, it is the dev server's answer
// byte for byte for the same second, and a server that cannot sign with the game's salt pays nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <regex>
#include <thread>

#include <nlohmann/json.hpp>

#include "config/build_settings.h"
#include "core/economy.h"
#include "engine/net/curl_http.h"
#include "model/holdings.h"
#include "model/scrambled.h"
#include "persistence/server_time.h"
#include "support/devserver_support.h"
#include "support/game_fixture.h"
#include "support/nginx_support.h"

namespace {

using testing_support::GameOptions;

std::string timeUrl(const std::string& server) {
    return server + persistence::timeServerPath;
}

// Runs the game's frames (its manual clock standing still) until the condition holds or 20 s of
// real time pass.
bool waitFor(engine::TestPlatform& platform, const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        platform.frameOnce();
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

class NginxGameTest : public testing_support::GameFixture {
  protected:
    // The game on the real client, trusting only the test authority, with nginx as its time server.
    void startAgainst(const nettest::NginxServer& server) {
        GameOptions o;
        o.realHttp = true;
        o.serverUrl = server.url();
        o.caFile = server.caFile();
        startGame(o);
    }
    bool idle() { return platform->http().inFlight() == 0; }
    // The time nginx answers now, read by a client of the test's own.
    long long serverTime(const nettest::NginxServer& server) {
        engine::CurlHttpOptions options;
        options.caFile = server.caFile();
        auto client = engine::makeCurlHttpClient(options);
        const auto json =
            nlohmann::json::parse(nettest::fetch(*client, timeUrl(server.url())).body, nullptr, false);
        return json.is_object() && json["time"].is_number_integer() ? json["time"].get<long long>() : -1;
    }
};

TEST_F(NginxGameTest, ItsTimeIsVerifiedOverHttpsAndPaysTheTimeAway) {
    nettest::NginxServer server(std::string(config::timeHashSalt));
    ASSERT_TRUE(server.running()) << "nginx did not start";
    startAgainst(server);
    // A verified time with no marker: the explanation of offline farming.
    ASSERT_TRUE(waitFor(*platform, [&] { return !platform->ui().openAlerts().empty(); }));
    EXPECT_EQ(lastAlert().rfind("Offline Farming: The app will farm points", 0), 0u) << lastAlert();
    const long long started = static_cast<long long>(model::decodeValue(game->currentTime));
    EXPECT_GT(started, 1'600'000'000);
    closeAlerts();

    model::setStructureLevel(game->buildings, "Student", 1);
    core::recalculatePPS(*game);
    const double before = balance(), rate = pps();
    ASSERT_GT(rate, 0);
    platform->sendSystemEvent(engine::SystemEvent::Suspend);  // the marker is the verified time
    // Away until nginx's own clock has moved on by two seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (serverTime(server) < started + 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    platform->sendSystemEvent(engine::SystemEvent::Resume);
    ASSERT_TRUE(waitFor(*platform, [&] { return lastAlert().find("gone for") != std::string::npos; }));

    std::smatch m;
    const std::string alert = lastAlert();
    ASSERT_TRUE(std::regex_search(alert, m, std::regex("gone for (\\d+) seconds .* farmed ([0-9.]+) points")))
        << alert;
    const double away = std::stod(m[1].str());
    EXPECT_GE(away, 2);
    EXPECT_LE(away, serverTime(server) - started);
    EXPECT_DOUBLE_EQ(std::stod(m[2].str()), away * rate);
    EXPECT_DOUBLE_EQ(balance(), before + away * rate);
    EXPECT_EQ(game->runningOffline, std::nullopt);
}

TEST(NginxTimeAnswerTest, IsTheDevServersAnswerForTheSameSecond) {
    nettest::NginxServer nginx(std::string(config::timeHashSalt));
    nettest::DevServer dev;
    ASSERT_TRUE(nginx.running() && dev.running());
    engine::CurlHttpOptions options;
    options.caFile = nginx.caFile();
    auto client = engine::makeCurlHttpClient(options);

    // The dev server's clock is set to nginx's second; a second may tick between the two answers.
    std::string fromNginx, fromDev;
    for (int attempt = 0; attempt < 5 && (fromNginx.empty() || fromNginx != fromDev); ++attempt) {
        const engine::HttpResponse answer = nettest::fetch(*client, timeUrl(nginx.url()));
        ASSERT_EQ(answer.status, 200);
        fromNginx = answer.body;
        const auto json = nlohmann::json::parse(fromNginx, nullptr, false);
        ASSERT_TRUE(json.is_object() && json["time"].is_number_integer()) << fromNginx;
        const std::string second = std::to_string(json["time"].get<long long>());
        nettest::fetch(*client, dev.url("/__control/time?set=" + second));
        fromDev = nettest::fetch(*client, timeUrl(dev.url(""))).body;
    }
    EXPECT_EQ(fromNginx, fromDev);
    const auto verified = persistence::verifiedServerTime(fromNginx, config::timeHashSalt);
    ASSERT_TRUE(verified.has_value()) << fromNginx;
    EXPECT_EQ(verified, persistence::verifiedServerTime(fromDev, config::timeHashSalt));
    EXPECT_FALSE(persistence::verifiedServerTime(fromNginx, "wrongSalt0123456789ABCD").has_value());
}

// A server that cannot sign with the game's salt: its answers, signed or not, are never a time, so
// a marker waiting for its grant is neither paid nor lost, and nothing is said.
TEST_F(NginxGameTest, AServerWithoutTheGamesSaltPaysNothing) {
    const struct {
        const char* what;
        std::optional<std::string> salt;
    } cases[] = {
        {"another salt", std::string("wrongSalt0123456789ABCD")},
        {"no salt file", std::nullopt},
        {"a salt file that is not letters and digits", std::string("dev salt; 0123")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        nettest::NginxServer server(c.salt);
        ASSERT_TRUE(server.running()) << "nginx did not start";
        startAgainst(server);
        ASSERT_TRUE(waitFor(*platform, [&] { return idle(); }));
        EXPECT_TRUE(platform->ui().openAlerts().empty()) << lastAlert();
        EXPECT_EQ(game->currentTime, model::encodeValue(0));

        model::setStructureLevel(game->buildings, "Student", 1);
        core::recalculatePPS(*game);
        const model::Scrambled marker = model::encodeValue(std::time(nullptr) - 3600.0);
        game->runningOffline = marker;
        const double before = balance();
        platform->sendSystemEvent(engine::SystemEvent::Resume);
        ASSERT_TRUE(waitFor(*platform, [&] { return idle(); }));
        EXPECT_TRUE(platform->ui().openAlerts().empty()) << lastAlert();
        EXPECT_EQ(balance(), before);
        EXPECT_EQ(game->runningOffline, marker);
        TearDown();
    }
}

}  // namespace
