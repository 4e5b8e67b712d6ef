// Sending the balance to the partner game: the requests, every outcome of the two answers, and
// the balance given back, with whatever was earned meanwhile kept.
#include <gtest/gtest.h>

#include "partner_fixture.h"
#include "scenes/mainGame/tick.h"

namespace {

using services_test::fails;
using services_test::PartnerFixture;
using services_test::Reply;
using services_test::says;

const std::string checked = R"({"status":1,"bulk":"User found","cur_reps":42})";

class PartnerTest : public PartnerFixture {
  protected:
    void SetUp() override {
        PartnerFixture::SetUp();
        stopTicks();
    }
};

TEST_F(PartnerTest, EveryOutcome) {
    struct Case {
        const char* what;
        std::vector<Reply> replies;  // answer 1, then answer 2 when one is sent
        bool taken;                  // the balance stays out
        const char* alert;           // message of the "KVG Response" alert, none when empty
    };
    const Case cases[] = {
        {"answer 1 network failure", {fails()}, false, ""},
        {"answer 1 no JSON", {says("<html>busy</html>")}, false, ""},
        {"answer 1 no status", {says(R"({"bulk":"hm"})")}, false, ""},
        {"answer 1 JSON but no object", {says("[1]")}, false, ""},
        {"answer 1 refusal",
         {says(R"({"status":0,"bulk":"No KVG character named Kage."})")},
         false,
         "No KVG character named Kage."},
        {"answer 1 refusal without bulk", {says(R"({"status":2})")}, false, "The transfer was refused."},
        {"answer 1 status 1 without cur_reps", {says(R"({"status":1,"bulk":"ok"})")}, false, ""},
        {"answer 2 network failure", {says(checked), fails()}, false, ""},
        {"answer 2 no status", {says(checked), says(R"({"bulk":"?"})")}, false, ""},
        {"answer 2 refusal",
         {says(checked), says(R"({"status":0,"bulk":"Outdated request."})")},
         false,
         "Outdated request."},
        {"answer 2 status 1", {says(checked), says(R"({"status":1,"bulk":"Points received."})")}, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        closeAllAlerts();
        game->KVGname.clear();
        setBalance(80);
        game->store->set("KVGname", "");
        services::sendPointsToPartner(*game, "Kage");
        EXPECT_DOUBLE_EQ(balance(), 0);
        EXPECT_EQ(partnerRequestCount(), 0u);  // nothing is sent before "OK"
        pressRequestOk("Kage");
        for (const auto& r : c.replies) reply(r);
        EXPECT_EQ(partnerRequestCount(), 0u);
        EXPECT_DOUBLE_EQ(balance(), c.taken ? 0 : 80);
        EXPECT_TRUE(game->partner->transfersUnderWay.empty());
        const bool success = c.taken;
        EXPECT_EQ(game->KVGname, success ? "Kage" : "");
        EXPECT_EQ(storedName(), success ? "Kage" : "");
        if (success) {
            ASSERT_EQ(alertCount(), 1u);
            EXPECT_EQ(newestAlert().title, "KVG Response");
            EXPECT_EQ(newestAlert().message, successMessage("Kage"));
            EXPECT_EQ(game->store->get("pointsX"), game->points);  // saved with the amount out
        } else if (*c.alert) {
            ASSERT_EQ(alertCount(), 1u);
            EXPECT_EQ(newestAlert().title, "KVG Response");
            EXPECT_EQ(newestAlert().message, c.alert);
            EXPECT_EQ(newestAlert().buttons, std::vector<std::string>{"OK"});
        } else {
            EXPECT_EQ(alertCount(), 0u);
        }
        answerTimesQuietly();
    }
}

TEST_F(PartnerTest, NamesThatAreNotSentAtAll) {
    setBalance(80);
    for (const char* name : {"", "Username", "Kage Maru", "a&b", "x=1", "%41", "caf\xc3\xa9", "dot.name"}) {
        SCOPED_TRACE(name);
        services::sendPointsToPartner(*game, name);
        EXPECT_DOUBLE_EQ(balance(), 80);
        EXPECT_EQ(alertCount(), 0u);
        EXPECT_EQ(partnerRequestCount(), 0u);
    }
    // A remembered name that is not one (a damaged store) goes nowhere either: the row asks for a name
    // again rather than stay locked on it.
    game->KVGname = "Kage&points=1";
    tapRow("Send Points");
    EXPECT_DOUBLE_EQ(balance(), 80);
    EXPECT_EQ(alertCount(), 0u);
    EXPECT_EQ(partnerRequestCount(), 0u);
    ASSERT_TRUE(game->partner && game->partner->usernameWindow);
    EXPECT_TRUE(game->partner->usernameWindow->isOpen());
}

TEST_F(PartnerTest, RequestBodiesAreExact) {
    setBalance(12.5);
    services::sendPointsToPartner(*game, "Kage_Maru-7");
    pressRequestOk("Kage_Maru-7");
    EXPECT_EQ(reply(says(checked)), userCheckBody("Kage_Maru-7"));
    EXPECT_EQ(reply(says(R"({"status":1})")), pointsBody("Kage_Maru-7", "12.50", "42"));
}

TEST_F(PartnerTest, CurRepsAsNumberOrTextIsEchoedAsTheSameText) {
    struct Case {
        const char* reps;
        const char* text;
    };
    const Case cases[] = {{"42", "42"},   {"\"42\"", "42"},   {"42.0", "42"},
                          {"2.5", "2.5"}, {"\"007\"", "007"}, {"12345678901234", "12345678901234"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reps);
        setBalance(3);
        services::sendPointsToPartner(*game, "Kage");
        pressRequestOk("Kage");
        reply(says(std::string(R"({"status":1,"cur_reps":)") + c.reps + "}"));
        EXPECT_EQ(reply(says(R"({"status":0})")), pointsBody("Kage", "3.00", c.text));
        closeAllAlerts();
    }
}

TEST_F(PartnerTest, CurRepsOfAnotherKindIsUnreadable) {
    for (const char* reps : {"null", "true", "[42]", "{}"}) {
        SCOPED_TRACE(reps);
        setBalance(9);
        services::sendPointsToPartner(*game, "Kage");
        pressRequestOk("Kage");
        reply(says(std::string(R"({"status":1,"cur_reps":)") + reps + "}"));
        EXPECT_EQ(partnerRequestCount(), 0u);
        EXPECT_DOUBLE_EQ(balance(), 9);
        EXPECT_EQ(alertCount(), 0u);
    }
}

TEST_F(PartnerTest, StatusAsTheTextOneIsARefusal) {
    setBalance(40);
    services::sendPointsToPartner(*game, "Kage");
    pressRequestOk("Kage");
    reply(says(R"({"status":"1","bulk":"Try again later."})"));
    EXPECT_EQ(partnerRequestCount(), 0u);
    EXPECT_DOUBLE_EQ(balance(), 40);
    EXPECT_EQ(newestAlert().title, "KVG Response");
    EXPECT_EQ(newestAlert().message, "Try again later.");

    closeAllAlerts();
    services::sendPointsToPartner(*game, "Kage");
    pressRequestOk("Kage");
    reply(says(checked));
    reply(says(R"({"status":"1","bulk":"Not received."})"));
    EXPECT_DOUBLE_EQ(balance(), 40);
    EXPECT_EQ(newestAlert().message, "Not received.");
    EXPECT_EQ(game->KVGname, "");
}

TEST_F(PartnerTest, AfterASuccessTheNameIsUsedAtOnce) {
    setBalance(70);
    earnWhileWaiting();
    scenes::startGameTick(*game);
    game->KVGname.clear();
    tapRow("Send Points");
    ASSERT_NE(game->partner->usernameWindow, nullptr);  // no name yet: the window asks for one
    game->partner->usernameWindow->close();
    services::sendPointsToPartner(*game, "Kage");
    pressRequestOk("Kage");
    reply(says(checked));
    advance(1000);  // the ticks go on earning
    const double earned = balance();
    EXPECT_GT(earned, 0);
    reply(says(R"({"status":1})"));
    EXPECT_DOUBLE_EQ(balance(), earned);  // zero plus what was earned meanwhile
    EXPECT_EQ(storedName(), "Kage");
    closeAllAlerts();

    openBand(4);
    tapRow("Send Points");
    EXPECT_FALSE(game->partner->usernameWindow && game->partner->usernameWindow->isOpen());
    pressRequestOk("Kage");
    EXPECT_EQ(partnerRequestCount(), 1u);
}

TEST_F(PartnerTest, ARefusalGivesBackTheTakenAmountOnTopOfWhatWasEarned) {
    setBalance(500);
    earnWhileWaiting();
    scenes::startGameTick(*game);
    services::sendPointsToPartner(*game, "Kage");
    pressRequestOk("Kage");
    advance(2000);
    reply(says(checked));
    advance(1000);
    const double earned = balance();
    EXPECT_GT(earned, 0);
    reply(says(R"({"status":0,"bulk":"No."})"));
    EXPECT_DOUBLE_EQ(balance(), earned + 500);
}

TEST_F(PartnerTest, NetworkFailureAfterOkGivesBackSilently) {
    setBalance(33.33);
    services::sendPointsToPartner(*game, "Kage");
    pressRequestOk("Kage");
    reply(fails());
    EXPECT_DOUBLE_EQ(balance(), 33.33);
    EXPECT_EQ(alertCount(), 0u);
    EXPECT_TRUE(game->partner->transfersUnderWay.empty());
}

TEST_F(PartnerTest, TwoTransfersAtOnceEachKeepTheirOwnAmount) {
    setBalance(100);
    services::sendPointsToPartner(*game, "Kage");
    setBalance(30);  // earned after the first was taken
    services::sendPointsToPartner(*game, "Kage");
    EXPECT_DOUBLE_EQ(balance(), 0);
    EXPECT_EQ(game->partner->transfersUnderWay.size(), 2u);
    pressRequestOk("Kage");  // the second transfer's alert, on top
    pressRequestOk("Kage");
    EXPECT_EQ(partnerRequestCount(), 2u);
    reply(says(checked));  // the second's check
    reply(fails());        // the first's check: 100 back
    EXPECT_DOUBLE_EQ(balance(), 100);
    EXPECT_EQ(reply(says(R"({"status":0,"bulk":"No."})")), pointsBody("Kage", "30.00", "42"));
    EXPECT_DOUBLE_EQ(balance(), 130);
    EXPECT_TRUE(game->partner->transfersUnderWay.empty());
}

// The saves made during a transfer store the balance without the taken amount and, beside it, the
// amount and how far the transfer got; a game ended there, by the player or by the phone's system
// while suspended, gets the amount back at its next start, before anything is saved again.
TEST_F(PartnerTest, AGameEndedDuringATransferGetsTheTakenAmountBackAtTheNextStart) {
    struct Case {
        const char* what;
        bool pressOk;                // "OK" of the request alert: the user check goes out
        std::vector<Reply> replies;  // answers that came before the end
        const char* stage;           // as saved
    };
    const Case cases[] = {
        {"request alert still open", false, {}, "request shown"},
        {"user check in flight", true, {}, "user check sent"},
        {"points request in flight", true, {says(checked)}, "points sent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setBalance(60.5);
        services::sendPointsToPartner(*game, "Kage");
        if (c.pressOk) pressRequestOk("Kage");
        for (const auto& r : c.replies) reply(r);
        platform->sendSystemEvent(platform::SystemEvent::Suspend);  // saves; then the system ends the game
        EXPECT_DOUBLE_EQ(model::decodeValue(game->store->get("pointsX")->get<double>()), 0);
        const nlohmann::json saved = game->store->get("partnerTransfers").value_or(nullptr);
        ASSERT_EQ(saved.size(), 1u) << saved;
        EXPECT_EQ(saved[0]["stage"], c.stage);
        EXPECT_DOUBLE_EQ(model::decodeValue(saved[0]["taken"].get<double>()), 60.5);

        restart();
        EXPECT_DOUBLE_EQ(balance(), 60.5);
        core::saveGame(*game);
        EXPECT_DOUBLE_EQ(model::decodeValue(game->store->get("pointsX")->get<double>()), 60.5);
        EXPECT_EQ(game->store->get("partnerTransfers"), nlohmann::json::array());
        restart();  // given back once only
        EXPECT_DOUBLE_EQ(balance(), 60.5);
        answerTimesQuietly();
        closeAllAlerts();
    }
}

TEST_F(PartnerTest, ASettledTransferLeavesNothingUnderWayInTheSavedState) {
    setBalance(60);
    services::sendPointsToPartner(*game, "Kage");
    pressRequestOk("Kage");
    platform->sendSystemEvent(platform::SystemEvent::Suspend);
    platform->sendSystemEvent(platform::SystemEvent::Resume);
    reply(fails());
    EXPECT_DOUBLE_EQ(balance(), 60);
    core::saveGame(*game);
    EXPECT_EQ(game->store->get("partnerTransfers"), nlohmann::json::array());
    restart();
    EXPECT_DOUBLE_EQ(balance(), 60);  // not twice
}

}  // namespace
