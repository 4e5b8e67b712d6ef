// The verified server time and the points farmed while suspended, with a fake time server.
#include <gtest/gtest.h>

#include "config/build_settings.h"
#include "core/economy.h"
#include "engine/storage/digest.h"
#include "model/holdings.h"
#include "model/scrambled.h"
#include "persistence/save_load.h"
#include "persistence/server_time.h"
#include "support/game_fixture.h"

namespace {

using testing_support::GameFixture;
using testing_support::timeAnswer;

constexpr long long t0 = 1'766'400'000;

std::string signedAnswer(const std::string& timeJson, const std::string& digitsForHash) {
    return R"({"time":)" + timeJson + R"(,"hash":")" +
           engine::sha1Hex(digitsForHash + "-" + config::timeHashSalt) + "\"}";
}

TEST(VerifiedServerTime, AcceptsOnlyAnswersWhoseDigestMatches) {
    const std::string salt = config::timeHashSalt;
    struct Case {
        std::string body;
        std::optional<double> time;
    };
    const Case cases[] = {
        {signedAnswer("1766400000", "1766400000"), 1766400000},
        {signedAnswer("\"1766400000\"", "1766400000"), 1766400000},  // digits as a string hash the same
        {signedAnswer("1766400001", "1766400000"), std::nullopt},    // digest of another time
        {R"({"time":1766400000})", std::nullopt},                    // no hash never matches
        {R"({"hash":"abc"})", std::nullopt},                         // no time
        {"<html>busy</html>", std::nullopt},
        {"[1766400000]", std::nullopt},
        {signedAnswer("\"17664x0000\"", "17664x0000"), std::nullopt},  // not digits
        {signedAnswer("1766400000.5", "1766400000.5"), std::nullopt},  // not whole
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(persistence::verifiedServerTime(c.body, salt), c.time) << c.body;
    // The digest's letter case is part of the exact comparison.
    std::string upper = signedAnswer("1766400000", "1766400000");
    for (auto& ch : upper)
        if (ch >= 'a' && ch <= 'f') ch = char(ch - 32);
    EXPECT_FALSE(persistence::verifiedServerTime(upper, salt));
}

class OfflineFarmingTest : public GameFixture {
  protected:
    void SetUp() override {
        startGame();
        answerAllTimes(t0);  // the creation's fetch: no marker, so the explanation alert
        closeAlerts();
    }
    void holdings(double students, double stars) {
        game->buildings.clear();
        if (students > 0) model::setStructureLevel(game->buildings, "Student", students);
        if (stars > 0) model::setStructureLevel(game->buildings, "Star", stars);
        core::recalculatePPS(*game);
    }
    // The server's clock moves on by `awaySeconds` while the game is suspended.
    void suspendAndResume(long long awaySeconds) {
        platform->sendSystemEvent(engine::SystemEvent::Suspend);
        answerAllTimes(now);  // the suspension's save fetch
        now += awaySeconds;
        platform->sendSystemEvent(engine::SystemEvent::Resume);
        answerAllTimes(now);
    }
    // An untrusted marker claims no time away ("gone for 0 seconds" would be false): the player reads
    // how offline farming works, as when there is no marker.
    void expectOnlyTheExplanation() {
        const auto alerts = platform->ui().openAlerts();
        ASSERT_EQ(alerts.size(), 1u) << lastAlert();
        EXPECT_EQ(alerts[0].title, "Offline Farming");
        EXPECT_EQ(alerts[0].message.rfind("The app will farm points if you close it down.", 0), 0u)
            << lastAlert();
    }
    long long now = t0;
};

TEST_F(OfflineFarmingTest, FirstStartWithoutMarkerExplainsOfflineFarming) {
    GameFixture::startGame();
    answerAllTimes(t0);
    EXPECT_NE(lastAlert().find("Offline Farming: The app will farm points if you close it down."),
              std::string::npos);
}

TEST_F(OfflineFarmingTest, GrantPaysTheTimeAwayCappedAtEightHours) {
    struct Case {
        double students, stars;
        long long away;
        std::string seconds, farmed;
        double balance;
    };
    const Case cases[] = {
        {1, 1, 10 * 3600, "28800", "63360", 63360},  // 2.2 PPS, ten hours away: eight hours paid
        {1, 1, 90, "90", "198", 198},                // 2.2 PPS, 90 seconds
        {1, 0, 90, "90", "180", 180},                // 2 PPS
        {0, 0, 90, "90", "0", 0},                    // nothing owned: still told
    };
    for (const auto& c : cases) {
        holdings(c.students, c.stars);
        game->points = model::encodeValue(0);
        suspendAndResume(c.away);
        EXPECT_EQ(lastAlert(), "Offline Farming: You've been gone for " + c.seconds +
                                   " seconds (max 8 hours). During this time you have farmed " + c.farmed +
                                   " points")
            << c.away;
        EXPECT_DOUBLE_EQ(balance(), c.balance);
        EXPECT_EQ(game->runningOffline, std::nullopt);
        closeAlerts();
    }
}

TEST_F(OfflineFarmingTest, SuspensionRecordsTheVerifiedTimeAndSaves) {
    platform->sendSystemEvent(engine::SystemEvent::Suspend);
    EXPECT_EQ(game->runningOffline, model::encodeValue(t0));
    EXPECT_EQ(game->store->get("runningOffline"), model::encodeValue(t0).stored());
}

// Another listener of the life-cycle (subscribed once the game scene has its own) hears every
// event, and the game's own still records, saves and pays the time away.
TEST_F(OfflineFarmingTest, AnotherLifeCycleListenerRunsBesideTheGames) {
    std::vector<engine::SystemEvent> heard;
    const auto other = platform->systemEvents.subscribe([&](engine::SystemEvent e) { heard.push_back(e); });
    holdings(1, 0);  // 2 PPS
    game->points = model::encodeValue(0);
    platform->sendSystemEvent(engine::SystemEvent::Suspend);
    EXPECT_EQ(game->store->get("runningOffline"), model::encodeValue(t0).stored());
    answerAllTimes(now);
    now += 90;
    platform->sendSystemEvent(engine::SystemEvent::Resume);
    answerAllTimes(now);
    EXPECT_EQ(heard,
              (std::vector<engine::SystemEvent>{engine::SystemEvent::Suspend, engine::SystemEvent::Resume}));
    EXPECT_DOUBLE_EQ(balance(), 180);
    EXPECT_NE(lastAlert().find("You've been gone for 90 seconds"), std::string::npos) << lastAlert();
}

TEST_F(OfflineFarmingTest, ExitSavesTheGame) {
    game->points = model::encodeValue(77.7);
    game->KVGname = "Kage";
    platform->sendSystemEvent(engine::SystemEvent::Exit);
    EXPECT_EQ(game->store->get("pointsX"), model::encodeValue(77.7).stored());
    EXPECT_EQ(game->store->get("KVGname"), "Kage");
    EXPECT_EQ(game->runningOffline, std::nullopt);  // no marker: only a suspension sets one
}

TEST_F(OfflineFarmingTest, GrantCountsThePointsPerSecondOfTheHoldingsOfNow) {
    model::setStructureLevel(game->buildings, "Student", 1);  // 2 PPS, not yet counted
    ASSERT_EQ(pps(), 0);
    suspendAndResume(90);
    EXPECT_EQ(lastAlert(),
              "Offline Farming: You've been gone for 90 seconds (max 8 hours). During this time "
              "you have farmed 180 points");
    EXPECT_DOUBLE_EQ(balance(), 180);
    EXPECT_DOUBLE_EQ(pps(), 2);
}

TEST_F(OfflineFarmingTest, ResumeWithoutConnectionKeepsTheMarkerUntilATapForfeitsIt) {
    holdings(1, 0);
    platform->sendSystemEvent(engine::SystemEvent::Suspend);
    answerAllTimes(t0);
    platform->sendSystemEvent(engine::SystemEvent::Resume);
    platform->fakeHttp().fail("appTimestamp");
    EXPECT_EQ(lastAlert(), "Offline Farming: Offline farming requires an active internet connection");
    EXPECT_EQ(game->currentTime, model::encodeValue(0));
    EXPECT_EQ(game->runningOffline, model::encodeValue(t0));
    closeAlerts();
    advance(500);
    tapStar();
    EXPECT_EQ(game->runningOffline, std::nullopt);
    // A later resume with a connection pays only from the later suspension.
    persistence::fetchServerTime(*game, false);
    answerAllTimes(t0 + 1000);
    const double before = balance();
    platform->sendSystemEvent(engine::SystemEvent::Suspend);
    answerAllTimes(t0 + 1000);
    platform->sendSystemEvent(engine::SystemEvent::Resume);
    answerAllTimes(t0 + 1010);
    EXPECT_NE(lastAlert().find("gone for 10 seconds"), std::string::npos) << lastAlert();
    EXPECT_NEAR(balance() - before, 20, 1e-9);
}

TEST_F(OfflineFarmingTest, FetchWithoutGrantNeverPays) {
    game->runningOffline = model::encodeValue(t0 - 500);
    const double before = balance();
    persistence::fetchServerTime(*game, false);
    answerTime(t0);
    EXPECT_EQ(game->currentTime, model::encodeValue(t0));
    EXPECT_EQ(balance(), before);
    EXPECT_TRUE(platform->ui().openAlerts().empty());
    EXPECT_EQ(game->runningOffline, model::encodeValue(t0 - 500));
}

TEST_F(OfflineFarmingTest, UnverifiedAnswersForgetTheTimeSilently) {
    for (const char* body : {"<html>", R"({"time":5,"hash":"00"})"}) {
        answerAllTimes(t0);
        persistence::fetchServerTime(*game, true);
        platform->fakeHttp().answer({false, 200, body}, "appTimestamp");
        EXPECT_EQ(game->currentTime, model::encodeValue(0)) << body;
        EXPECT_TRUE(platform->ui().openAlerts().empty()) << body;
    }
}

TEST_F(OfflineFarmingTest, MarkerTakenWithoutAVerifiedTimePaysNothing) {
    holdings(1, 0);
    game->currentTime = model::encodeValue(0);
    platform->sendSystemEvent(engine::SystemEvent::Suspend);
    EXPECT_EQ(game->runningOffline, model::encodeValue(0));
    platform->fakeHttp().pending.clear();
    platform->sendSystemEvent(engine::SystemEvent::Resume);
    answerAllTimes(t0 + 100);
    EXPECT_EQ(balance(), 0);
    EXPECT_EQ(game->runningOffline, std::nullopt);
    expectOnlyTheExplanation();
}

TEST_F(OfflineFarmingTest, ServerClockThatWentBackPaysNothing) {
    holdings(1, 0);
    platform->sendSystemEvent(engine::SystemEvent::Suspend);
    answerAllTimes(t0);
    platform->sendSystemEvent(engine::SystemEvent::Resume);
    answerAllTimes(t0 - 3600);
    EXPECT_EQ(balance(), 0);
    EXPECT_EQ(game->runningOffline, std::nullopt);
    expectOnlyTheExplanation();
}

TEST_F(OfflineFarmingTest, MarkerOfAGameEndedWhileSuspendedIsPaidAtTheNextStart) {
    holdings(1, 0);
    platform->sendSystemEvent(engine::SystemEvent::Suspend);
    answerAllTimes(t0);
    platform->sendSystemEvent(engine::SystemEvent::Exit);
    restart();
    answerAllTimes(t0 + 600);  // the game scene's creation fetches with grant
    EXPECT_NE(lastAlert().find("gone for 600 seconds"), std::string::npos) << lastAlert();
    EXPECT_DOUBLE_EQ(balance(), 1200);
}

TEST_F(OfflineFarmingTest, SecondGrantAnswerFindsNoMarker) {
    holdings(1, 0);
    platform->sendSystemEvent(engine::SystemEvent::Suspend);
    answerAllTimes(t0);
    platform->sendSystemEvent(engine::SystemEvent::Resume);
    persistence::fetchServerTime(*game, true);
    answerTime(t0 + 50);
    EXPECT_NE(lastAlert().find("gone for 50 seconds"), std::string::npos);
    answerTime(t0 + 51);
    EXPECT_NE(lastAlert().find("The app will farm points"), std::string::npos);
    EXPECT_DOUBLE_EQ(balance(), 100);
}

// Offline, every save's time request fails and reports it: the player sees one such alert, not one
// more for every save (three minutes of play stacked them until the screen went black).
TEST_F(OfflineFarmingTest, SavesWithoutConnectionShowOneConnectionAlertAtATime) {
    const std::string noConnection =
        "Offline Farming: Offline farming requires an active internet connection";
    auto connectionAlerts = [&] {
        int n = 0;
        for (const auto& a : platform->ui().openAlerts()) n += a.title + ": " + a.message == noConnection;
        return n;
    };
    int failed = 0;
    for (int second = 0; second < 180; ++second) {  // every save of the game ticks, and some more
        advance(1000);
        if (second % 20 == 0) persistence::saveGame(*game);
        while (platform->fakeHttp().fail("appTimestamp")) ++failed;
    }
    EXPECT_GE(failed, 10);
    EXPECT_EQ(connectionAlerts(), 1);
    EXPECT_EQ(platform->ui().openAlerts().size(), 1u);
    // Once it is closed, the next failure says so again.
    closeAlerts();
    persistence::saveGame(*game);
    platform->fakeHttp().fail("appTimestamp");
    EXPECT_EQ(connectionAlerts(), 1);
}

}  // namespace
