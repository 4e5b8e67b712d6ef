// Sending the balance to the partner game: the requests, every outcome of the two answers, and
// the balance given back, with whatever was earned meanwhile kept.
#include <gtest/gtest.h>

#include "model/scrambled.h"
#include "partner_fixture.h"
#include "scenes/mainGame/tick.h"

namespace {

using services_test::checkedWith;
using services_test::fails;
using services_test::PartnerFixture;
using services_test::refusedConnection;
using services_test::Reply;
using services_test::says;

const std::string checked = R"({"status":1,"bulk":"User found","cur_reps":42})";

double storedPlain(double stored) {  // the plain value of a scrambled number as the store holds it
    return model::decodeValue(model::Scrambled::fromStored(stored));
}

class PartnerTest : public PartnerFixture {
  protected:
    void SetUp() override {
        PartnerFixture::SetUp();
        stopTicks();
    }
};

TEST_F(PartnerTest, EveryOutcome) {
    enum class Outcome {
        givenBack,  // the partner cannot have counted it: the amount is back
        received,   // the partner said it counted it
        unknown,    // the partner may have counted it: the amount stays out, shown, until asked
    };
    struct Case {
        const char* what;
        std::vector<Reply> replies;  // answer 1, then answer 2 when one is sent
        Outcome outcome;
        const char* alert;  // message of the "KVG Response" alert, none when empty
    };
    using O = Outcome;
    const Case cases[] = {
        {"answer 1 network failure", {fails()}, O::givenBack, ""},
        {"answer 1 connection refused", {refusedConnection()}, O::givenBack, ""},
        {"answer 1 no JSON", {says("<html>busy</html>")}, O::givenBack, ""},
        {"answer 1 no status", {says(R"({"bulk":"hm"})")}, O::givenBack, ""},
        {"answer 1 JSON but no object", {says("[1]")}, O::givenBack, ""},
        {"answer 1 refusal",
         {says(R"({"status":0,"bulk":"No KVG character named Kage."})")},
         O::givenBack,
         "No KVG character named Kage."},
        {"answer 1 refusal without bulk",
         {says(R"({"status":2})")},
         O::givenBack,
         "The transfer was refused."},
        {"answer 1 status 1 without cur_reps", {says(R"({"status":1,"bulk":"ok"})")}, O::givenBack, ""},
        {"answer 2 connection refused before it left",
         {says(checked), refusedConnection()},
         O::givenBack,
         ""},
        {"answer 2 refusal",
         {says(checked), says(R"({"status":0,"bulk":"Outdated request."})")},
         O::givenBack,
         "Outdated request."},
        {"answer 2 status 1",
         {says(checked), says(R"({"status":1,"bulk":"Points received."})")},
         O::received,
         ""},
        {"answer 2 timed out or connection lost", {says(checked), fails()}, O::unknown, ""},
        {"answer 2 no status", {says(checked), says(R"({"bulk":"?"})")}, O::unknown, ""},
        {"answer 2 no JSON", {says(checked), says("<html>oops</html>")}, O::unknown, ""},
        {"answer 2 status as the text 1",
         {says(checked), says(R"({"status":"1","bulk":"Points received."})")},
         O::unknown,
         ""},
        {"answer 2 refusal without bulk", {says(checked), says(R"({"status":0})")}, O::unknown, ""},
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
        EXPECT_EQ(pendingLine(), "Sending 80.00 to Kage\u2026");
        pressRequestOk("Kage");
        for (const auto& r : c.replies) reply(r);
        EXPECT_EQ(partnerRequestCount(), 0u);
        EXPECT_DOUBLE_EQ(balance(), c.outcome == O::givenBack ? 80 : 0);
        const bool success = c.outcome == O::received;
        EXPECT_EQ(game->KVGname, success ? "Kage" : "");
        EXPECT_EQ(storedName(), success ? "Kage" : "");
        if (success) {
            ASSERT_EQ(alertCount(), 1u);
            EXPECT_EQ(newestAlert().title, "KVG Response");
            EXPECT_EQ(newestAlert().message, successMessage("Kage"));
            EXPECT_EQ(game->store->get("pointsX"), game->points.stored());  // saved with the amount out
        } else if (*c.alert) {
            ASSERT_EQ(alertCount(), 1u);
            EXPECT_EQ(newestAlert().title, "KVG Response");
            EXPECT_EQ(newestAlert().message, c.alert);
            EXPECT_EQ(newestAlert().buttons, std::vector<std::string>{"OK"});
        } else {
            EXPECT_EQ(alertCount(), 0u);
        }
        if (c.outcome != O::unknown) {
            EXPECT_TRUE(game->partner->transfersUnderWay.empty());
            EXPECT_EQ(pendingLine(), "");
        } else {
            // Kept, and shown, until the partner says whether it counted it: here it did not.
            const auto t = transferTo("Kage");
            ASSERT_TRUE(t);
            EXPECT_EQ(t->stage, core::TransferStage::Unknown);
            EXPECT_EQ(pendingLine(), "Sending 80.00 to Kage\u2026");
            advance(core::lateReceiptMs);
            EXPECT_EQ(reply(checkedWith(42)), userCheckBody("Kage"));
            EXPECT_DOUBLE_EQ(balance(), 80);
            EXPECT_EQ(pendingLine(), "");
            EXPECT_EQ(alertCount(), 0u);
        }
        EXPECT_EQ(pointsRequestsMade(), c.replies.size() == 2 ? 1 : 0);
        platform->fakeHttp().history.clear();
        answerTimesQuietly();
    }
}

// The take and the transfer's record, its "cur_reps" included, are stored before the points leave.
TEST_F(PartnerTest, TheTransferIsStoredBeforeThePointsLeave) {
    setBalance(12.5);
    services::sendPointsToPartner(*game, "Kage");
    const auto storedRecord = [&] {
        const auto list = game->store->get("partnerTransfers").value_or(nlohmann::json::array());
        return list.size() == 1 ? list[0] : nlohmann::json();
    };
    EXPECT_EQ(storedRecord().value("stage", ""), "request shown");
    EXPECT_DOUBLE_EQ(storedPlain(game->store->get("pointsX")->get<double>()), 0);
    pressRequestOk("Kage");
    // The check's answer arrives; by the time the points request is pending, the store has it all.
    reply(says(R"({"status":1,"cur_reps":"007"})"));
    ASSERT_EQ(partnerRequestCount(), 1u);
    const auto record = storedRecord();
    EXPECT_EQ(record.value("stage", ""), "points sent");
    EXPECT_EQ(record.value("name", ""), "Kage");
    EXPECT_EQ(record.value("curReps", ""), "007");
    EXPECT_DOUBLE_EQ(storedPlain(record.value("taken", 0.0)), 12.5);
    EXPECT_EQ(record.value("sentAt", 0LL), platform->clock().wallSeconds());
    EXPECT_DOUBLE_EQ(storedPlain(game->store->get("pointsX")->get<double>()), 0);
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
        EXPECT_EQ(reply(says(R"({"status":0,"bulk":"No."})")), pointsBody("Kage", "3.00", c.text));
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

// To the check, a status that is the text "1" is a refusal: nothing has left. To the points it is
// no answer: the partner may have counted them, and it is asked.
TEST_F(PartnerTest, StatusAsTheTextOneRefusesTheCheckAndLeavesThePointsUnknown) {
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
    reply(checkedWith(42));
    reply(says(R"({"status":"1","bulk":"Points received."})"));
    EXPECT_DOUBLE_EQ(balance(), 0);
    EXPECT_EQ(alertCount(), 0u);
    EXPECT_EQ(game->KVGname, "");
    // It did count them: the character's count moved on.
    platform->sendSystemEvent(engine::SystemEvent::Suspend);
    platform->sendSystemEvent(engine::SystemEvent::Resume);
    answerTimesQuietly();
    reply(checkedWith(43));
    EXPECT_DOUBLE_EQ(balance(), 0);
    EXPECT_EQ(game->KVGname, "Kage");
    EXPECT_EQ(newestAlert().message, successMessage("Kage"));
    EXPECT_EQ(pointsRequestsMade(), 1);
}

TEST_F(PartnerTest, AfterASuccessTheNameIsUsedAtOnce) {
    setBalance(70);
    earnWhileWaiting();
    scenes::startGameTick(scene());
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
    scenes::startGameTick(scene());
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

// The settings band says it too, in the "Send Points" row, while a transfer is under way.
TEST_F(PartnerTest, TheSendPointsRowSaysWhatIsUnderWay) {
    const auto rowLine = [&] {
        const auto& row = sceneState().myList->rows()[rowOf("Send Points") - 1];
        std::vector<std::string> texts;
        for (const auto& child : row.content->children())
            if (auto text = std::dynamic_pointer_cast<engine::Text>(child)) texts.push_back(text->text());
        return texts.size() > 1 ? texts[1] : "";
    };
    EXPECT_EQ(rowLine(), "YOUR POINTS TO KVG");
    setBalance(4);
    services::sendPointsToPartner(*game, "Kage");
    advance(20);
    EXPECT_EQ(rowLine(), "Sending 4.00 to Kage\u2026");
    screenshot("send_points_row_pending");
    pressRequestOk("Kage");
    reply(says(checked));
    reply(says(R"({"status":0,"bulk":"No."})"));
    advance(20);
    EXPECT_EQ(rowLine(), "YOUR POINTS TO KVG");
}

// A transfer started while another is under way is taken at once and waits: its user check goes
// out only once the one before it settled, so that each check's "cur_reps" follows the last receipt.
TEST_F(PartnerTest, ASecondTransferWaitsForTheFirstAndEachKeepsItsOwnAmount) {
    setBalance(100);
    services::sendPointsToPartner(*game, "Kage");
    setBalance(30);  // earned after the first was taken
    services::sendPointsToPartner(*game, "Kage");
    EXPECT_DOUBLE_EQ(balance(), 0);
    EXPECT_EQ(game->partner->transfersUnderWay.size(), 2u);
    EXPECT_EQ(pendingLine(), "Sending 130.00 to Kage\u2026");
    pressRequestOk("Kage");  // the second transfer's alert, on top: it waits for the first
    EXPECT_EQ(partnerRequestCount(), 0u);
    pressRequestOk("Kage");
    EXPECT_EQ(partnerRequestCount(), 1u);
    reply(fails());  // the first's check: 100 back, and the second's turn
    EXPECT_DOUBLE_EQ(balance(), 100);
    EXPECT_EQ(pendingLine(), "Sending 30.00 to Kage\u2026");
    reply(says(checked));
    EXPECT_EQ(reply(says(R"({"status":0,"bulk":"No."})")), pointsBody("Kage", "30.00", "42"));
    EXPECT_DOUBLE_EQ(balance(), 130);
    EXPECT_TRUE(game->partner->transfersUnderWay.empty());
    EXPECT_EQ(pendingLine(), "");
}

// While the first transfer's outcome is unknown, the next one waits: its check would find the
// character's count moved by either of them.
TEST_F(PartnerTest, ATransferWaitsWhileTheOneBeforeIsUnknown) {
    setBalance(50);
    services::sendPointsToPartner(*game, "Kage");
    pressRequestOk("Kage");
    reply(checkedWith(42));
    reply(fails());
    setBalance(20);
    services::sendPointsToPartner(*game, "Kage");
    pressRequestOk("Kage");
    EXPECT_EQ(partnerRequestCount(), 0u);
    EXPECT_EQ(pendingLine(), "Sending 70.00 to Kage\u2026");
    advance(core::lateReceiptMs);  // the first is asked about
    EXPECT_EQ(reply(checkedWith(43)), userCheckBody("Kage"));
    EXPECT_EQ(newestAlert().message, successMessage("Kage"));
    // Settled as received; now the second goes.
    EXPECT_EQ(reply(checkedWith(43)), userCheckBody("Kage"));
    EXPECT_EQ(reply(says(R"({"status":1})")), pointsBody("Kage", "20.00", "43"));
    EXPECT_DOUBLE_EQ(balance(), 0);
    EXPECT_EQ(pendingLine(), "");
}

// The saves made during a transfer store the balance without the taken amount and, beside it, the
// amount and how far the transfer got; a game ended before the points request left, by the player or
// by the phone's system while suspended, gets the amount back at its next start, before anything is
// saved again.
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setBalance(60.5);
        services::sendPointsToPartner(*game, "Kage");
        if (c.pressOk) pressRequestOk("Kage");
        for (const auto& r : c.replies) reply(r);
        platform->sendSystemEvent(engine::SystemEvent::Suspend);  // saves; then the system ends the game
        EXPECT_DOUBLE_EQ(storedPlain(game->store->get("pointsX")->get<double>()), 0);
        const nlohmann::json saved = game->store->get("partnerTransfers").value_or(nullptr);
        ASSERT_EQ(saved.size(), 1u) << saved;
        EXPECT_EQ(saved[0]["stage"], c.stage);
        EXPECT_DOUBLE_EQ(storedPlain(saved[0]["taken"].get<double>()), 60.5);

        restart();
        EXPECT_DOUBLE_EQ(balance(), 60.5);
        core::requestSave(*game);
        EXPECT_DOUBLE_EQ(storedPlain(game->store->get("pointsX")->get<double>()), 60.5);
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
    platform->sendSystemEvent(engine::SystemEvent::Suspend);
    platform->sendSystemEvent(engine::SystemEvent::Resume);
    reply(fails());
    EXPECT_DOUBLE_EQ(balance(), 60);
    core::requestSave(*game);
    EXPECT_EQ(game->store->get("partnerTransfers"), nlohmann::json::array());
    restart();
    EXPECT_DOUBLE_EQ(balance(), 60);  // not twice
}

// A transfer whose points request left without a definite answer is settled by a user check of the
// same character, at the start, at each resume and once a minute: a moved count is a receipt, the
// same count (once the request can no longer arrive late) is none. The points never go twice.
TEST_F(PartnerTest, AnUnknownTransferIsSettledByAskingThePartner) {
    enum class Cut { timedOut, gameEnded };
    enum class Outcome { received, givenBack };
    struct Case {
        const char* what;
        Cut cut;
        std::vector<Reply> asks;  // answers to the checks that settle it, one a minute
        Outcome outcome;
    };
    using O = Outcome;
    const Case cases[] = {
        {"timed out, counted", Cut::timedOut, {checkedWith(43)}, O::received},
        {"timed out, count as it was at once: a minute more",
         Cut::timedOut,
         {checkedWith(42), checkedWith(42)},
         O::givenBack},
        {"timed out, the check lost too",
         Cut::timedOut,
         {fails(), says("<html>"), checkedWith(43)},
         O::received},
        {"game ended, counted", Cut::gameEnded, {checkedWith(43)}, O::received},
        {"game ended, not counted", Cut::gameEnded, {checkedWith(42), checkedWith(42)}, O::givenBack},
        {"game ended, a refusal of the check settles nothing",
         Cut::gameEnded,
         {says(R"({"status":0,"bulk":"No."})"), checkedWith(42)},
         O::givenBack},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        game->KVGname.clear();
        setBalance(50);
        services::sendPointsToPartner(*game, "Kage");
        pressRequestOk("Kage");
        reply(checkedWith(42));
        if (c.cut == Cut::timedOut) {
            reply(fails());
            platform->sendSystemEvent(engine::SystemEvent::Suspend);
            platform->sendSystemEvent(engine::SystemEvent::Resume);  // asks at once
        } else {
            restart();  // asks at the start
            stopTicks();
        }
        answerTimesQuietly();
        EXPECT_DOUBLE_EQ(balance(), 0);
        EXPECT_EQ(pendingLine(), "Sending 50.00 to Kage\u2026");
        for (std::size_t i = 0; i < c.asks.size(); ++i) {
            SCOPED_TRACE("ask " + std::to_string(i + 1));
            if (i > 0) {
                advance(core::lateReceiptMs / 2);  // at most once a minute
                EXPECT_EQ(partnerRequestCount(), 0u);
                advance(core::lateReceiptMs / 2);
            }
            ASSERT_EQ(partnerRequestCount(), 1u);
            EXPECT_EQ(reply(c.asks[i]), userCheckBody("Kage"));
            answerTimesQuietly();
        }
        EXPECT_EQ(partnerRequestCount(), 0u);
        EXPECT_FALSE(transferTo("Kage"));
        EXPECT_EQ(pendingLine(), "");
        const bool received = c.outcome == O::received;
        EXPECT_DOUBLE_EQ(balance(), received ? 0 : 50);
        EXPECT_EQ(game->KVGname, received ? "Kage" : "");
        if (received) {
            EXPECT_EQ(newestAlert().message, successMessage("Kage"));
        }
        EXPECT_EQ(pointsRequestsMade(), c.cut == Cut::timedOut ? 1 : 0);  // this run's; the last run sent one
        // Settled for good: nothing under way is stored or asked about at the next start.
        core::requestSave(*game);
        restart();
        answerTimesQuietly();
        EXPECT_DOUBLE_EQ(balance(), received ? 0 : 50);
        EXPECT_EQ(partnerRequestCount(), 0u);
        closeAllAlerts();
        stopTicks();
        platform->fakeHttp().history.clear();
    }
}

}  // namespace
