// The whole game against the dev server on a free loopback port: the server time, the offline grant, and
// requests that fail or hang without ever holding up a frame.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "config/build_settings.h"
#include "core/economy.h"
#include "engine/net/curl_http.h"
#include "model/holdings.h"
#include "model/scrambled.h"
#include "persistence/save_load.h"
#include "persistence/server_time.h"
#include "services/partner.h"
#include "support/devserver_support.h"
#include "support/game_fixture.h"

#include <nlohmann/json.hpp>

namespace {

using testing_support::GameFixture;
using testing_support::GameOptions;

// A loopback port held bound without listening: every connection to it is refused.
class RefusingPort {
  public:
    RefusingPort() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), size);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
    }
    ~RefusingPort() { ::close(fd_); }
    int port() const { return port_; }

  private:
    int fd_;
    int port_ = 0;
};

class DevServerGameTest : public GameFixture {
  protected:
    void SetUp() override {
        server = std::make_unique<nettest::DevServer>();
        ASSERT_TRUE(server->running());
        control = engine::makeCurlHttpClient();
        GameOptions o;
        o.realHttp = true;
        o.serverUrl = server->url("");
        o.httpTotalTimeoutMs = httpTotalTimeoutMs;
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
    std::unique_ptr<engine::HttpClient> control;
    long httpTotalTimeoutMs = 0;  // the game's own bound unless a test shortens it
};

TEST_F(DevServerGameTest, SuspendAndResumePayTheVerifiedTimeAway) {
    EXPECT_GT(model::decodeValue(game->currentTime), 1'600'000'000);
    model::setStructureLevel(game->buildings, "Student", 1);
    core::recalculatePPS(*game);
    platform->sendSystemEvent(engine::SystemEvent::Suspend);  // nothing runs now, HTTP included
    serverControl("time?advance=90");
    platform->sendSystemEvent(engine::SystemEvent::Resume);
    ASSERT_TRUE(waitFor([&] { return !platform->ui().openAlerts().empty(); }));
    const auto alert = lastAlert();
    // The server's clock also ran on by a second or so while the test worked.
    EXPECT_NE(alert.find("Offline Farming: You've been gone for 9"), std::string::npos) << alert;
    EXPECT_GE(balance(), 180);
    EXPECT_LE(balance(), 190);
    EXPECT_EQ(game->runningOffline, std::nullopt);
}

TEST_F(DevServerGameTest, WrongDigestAndNoJsonForgetTheTimeSilently) {
    for (const std::string& mode :
         {std::string("wrong-digest"), std::string("no-json"), std::string("huge")}) {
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
        frameMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count());
    }
    EXPECT_GT(platform->http().inFlight(), 0u);
    // A frame that waited on the network would take the whole 3 s of the slow answer. The machine is
    // shared, so a lone frame may still lose some milliseconds to the scheduler: judge the typical
    // frame against the 20 ms budget and the worst one against a stall.
    std::sort(frameMs.begin(), frameMs.end());
    EXPECT_LT(frameMs[frameMs.size() * 95 / 100], 20) << "frames were held up while requests hung";
    EXPECT_LT(frameMs.back(), 250) << "a frame waited on the network";

    // Nobody listens any more: the next fetch fails at once and says so. The port stays bound (and
    // refuses) so that no other test's server can take it over meanwhile.
    RefusingPort refusing;
    game->timeServerUrl = "http://127.0.0.1:" + std::to_string(refusing.port());
    persistence::fetchServerTime(*game, false);
    ASSERT_TRUE(waitFor(
        [&] { return lastAlert().find("requires an active internet connection") != std::string::npos; }));
    EXPECT_EQ(game->currentTime, model::encodeValue(0));
}

// One transfer through the real partner service: the alert's "OK" sends the check, the answer
// the points; returns the last alert's text.
class PartnerTransferTest : public DevServerGameTest {
  protected:
    std::string transfer(const std::string& name, double balance) {
        game->points = model::encodeValue(balance);
        services::sendPointsToPartner(*game, name);
        if (lastAlert().rfind("KVG Request", 0) != 0) return "no request alert";
        platform->ui().pressAlertButton(1);
        waitFor([&] { return idle() && game->partner->transfersUnderWay.empty(); });
        return lastAlert();
    }
    double received(const std::string& name) {
        const auto answer = nettest::fetch(*control, server->url("/__control/received?user=" + name));
        const auto json = nlohmann::json::parse(answer.body, nullptr, false);
        return json.is_object() && json.contains("received") ? json["received"].get<double>() : -1;
    }
};

TEST_F(PartnerTransferTest, WholeBalanceReachesTheCharacterAndTheNameIsRemembered) {
    const std::string alert = transfer("Kage_Maru-7", 12.5);
    EXPECT_EQ(alert,
              "KVG Response: Points have been succesfully transfered to the KVG character: Kage_Maru-7. "
              "Remember that you only receive popularity points once you've submitted a certain number of "
              "farmer points. So keep going! ");
    EXPECT_DOUBLE_EQ(received("Kage_Maru-7"), 12.5);
    EXPECT_EQ(balance(), 0);
    EXPECT_EQ(game->KVGname, "Kage_Maru-7");
    EXPECT_EQ(game->store->get("KVGname"), "Kage_Maru-7");
    // A second transfer goes to the same character; the server's counter moved on.
    closeAlerts();
    transfer("Kage_Maru-7", 7.25);
    EXPECT_DOUBLE_EQ(received("Kage_Maru-7"), 19.75);
}

TEST_F(PartnerTransferTest, EveryFailureGivesTheBalanceBack) {
    struct Case {
        std::string mode;
        std::string alertPrefix;  // empty: silent
    };
    const Case cases[] = {
        {"no-json", ""}, {"huge", ""}, {"string-status", "KVG Response: "},  // a string "1" is a refusal
    };
    for (const auto& c : cases) {
        closeAlerts();
        serverControl("mode?set=" + c.mode + "&scope=partner");
        const std::string alert = transfer("Ronin", 40);
        EXPECT_DOUBLE_EQ(balance(), 40) << c.mode;
        if (c.alertPrefix.empty())
            EXPECT_EQ(alert, "") << c.mode;
        else
            EXPECT_EQ(alert.rfind(c.alertPrefix, 0), 0u) << c.mode << ": " << alert;
        EXPECT_EQ(game->KVGname, "") << c.mode;
    }
    serverControl("mode?set=normal");
    RefusingPort refusing;  // nobody answers at all
    game->partnerServerUrl = "http://127.0.0.1:" + std::to_string(refusing.port());
    closeAlerts();
    transfer("Ronin", 40);
    EXPECT_DOUBLE_EQ(balance(), 40);
}

// A points request with no definite answer, against the real partner service: the transfer stays
// unknown, its amount out, until a user check of the same name a minute later settles it by the
// character's count. The client's bound is shortened to 1.5 s.
class UnknownTransferTest : public PartnerTransferTest {
  protected:
    UnknownTransferTest() { httpTotalTimeoutMs = 1500; }
    bool unknown() {
        const auto& list = game->partner->transfersUnderWay;
        return !list.empty() && list.front()->stage == core::TransferStage::Unknown;
    }
};

TEST_F(UnknownTransferTest, SettledByThePartnersCountAMinuteLater) {
    struct Case {
        const char* mode;  // played on the points requests alone
        const char* what;
        double counted;
    };
    const Case cases[] = {
        {"slow&ms=2500", "answered after the client's bound, counted", 40},
        {"string-status", "a status that is the text 1, counted", 40},
        {"no-json", "an answer that cannot be read, nothing counted", 0},
    };
    double total = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        serverControl("mode?set=" + std::string(c.mode) + "&scope=points");
        game->points = model::encodeValue(40);
        services::sendPointsToPartner(*game, "Ronin");
        platform->ui().pressAlertButton(1);
        ASSERT_TRUE(waitFor([&] { return unknown(); }));
        EXPECT_EQ(balance(), 0);
        EXPECT_TRUE(platform->ui().openAlerts().empty()) << lastAlert();
        serverControl("mode?set=normal");
        total += c.counted;
        ASSERT_TRUE(waitFor([&] { return received("Ronin") == total; }));  // a slow one is counted late
        platform->advance(core::lateReceiptMs + 1000, 250);
        ASSERT_TRUE(waitFor([&] { return idle() && game->partner->transfersUnderWay.empty(); }));
        EXPECT_DOUBLE_EQ(received("Ronin"), total);
        EXPECT_DOUBLE_EQ(balance(), 40 - c.counted);
        EXPECT_EQ(game->KVGname, c.counted > 0 ? "Ronin" : "");
        closeAlerts();
        game->KVGname.clear();
    }
}

// Requests under way across a suspension longer than their bound (shortened here to 1.5 s; the
// server takes 0.6 s): the answers that came in meanwhile are honoured on resume.
class SuspendedRequestTest : public PartnerTransferTest {
  protected:
    SuspendedRequestTest() { httpTotalTimeoutMs = 1500; }
    // Frames, with the manual clock moving as it would, for `ms` of real time.
    void playFor(int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            platform->advance(1000.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    void suspendFor(int ms) {
        platform->sendSystemEvent(engine::SystemEvent::Suspend);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        platform->sendSystemEvent(engine::SystemEvent::Resume);
    }
};

// Giving the amount back when the partner received it would make the points twice.
TEST_F(SuspendedRequestTest, PointsReceivedWhileSuspendedStaySent) {
    serverControl("mode?set=slow&scope=partner&ms=600");
    game->points = model::encodeValue(40);
    services::sendPointsToPartner(*game, "Ronin");
    platform->ui().pressAlertButton(1);  // the check goes out
    playFor(900);                        // its answer came: the points request is under way
    ASSERT_EQ(game->partner->transfersUnderWay.size(), 1u);
    suspendFor(2000);
    ASSERT_TRUE(waitFor([&] { return idle() && game->partner->transfersUnderWay.empty(); }));
    EXPECT_DOUBLE_EQ(received("Ronin"), 40);
    EXPECT_LT(balance(), 1) << "the amount was given back although the partner received it";
    EXPECT_EQ(game->KVGname, "Ronin");
    const auto open = platform->ui().openAlerts();  // the resume's grant alert may be on top
    EXPECT_TRUE(std::any_of(open.begin(), open.end(), [](const auto& a) {
        return a.title == "KVG Response" &&
               a.message.rfind("Points have been succesfully transfered", 0) == 0;
    })) << lastAlert();
}

// A save (the tick's, say) asked for the time just before the suspension; its answer, come while
// suspended, is no network failure, nor is the answer to the suspension's own save.
TEST_F(SuspendedRequestTest, TimeAnsweredWhileSuspendedShowsOnlyTheGrant) {
    serverControl("mode?set=slow&scope=time&ms=600");
    persistence::saveGame(*game);
    playFor(100);  // the request is on its way
    suspendFor(2000);
    ASSERT_TRUE(waitFor([&] { return idle(); }));
    std::vector<std::string> shown;
    for (const auto& a : platform->ui().openAlerts()) shown.push_back(a.title + ": " + a.message);
    ASSERT_EQ(shown.size(), 1u) << (shown.empty() ? "" : shown[0]);
    EXPECT_EQ(shown[0].rfind("Offline Farming: You've been gone for ", 0), 0u) << shown[0];
    EXPECT_GT(model::decodeValue(game->currentTime), 1'600'000'000);
    EXPECT_EQ(game->runningOffline, std::nullopt);
}

}  // namespace
