// No point is made or lost by the partner transfers: over many random interleavings of game ticks,
// star taps, purchases, rewards and transfers with every kind of answer, some waiting behind others,
// some counted by the partner without the game being told, the balance always equals what the test
// itself has counted in and out, to the cent, once the game has settled them by asking.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <set>

#include "fake_partner.h"
#include "model/points_per_second.h"
#include "model/prices.h"
#include "partner_fixture.h"
#include "scenes/mainGame/scene_state.h"
#include "services/partner_protocol.h"

namespace {

using services_test::FakePartner;
using services_test::PartnerFixture;

long long cents(double plain) {
    return static_cast<long long>(model::roundToWhole(plain * 100));
}

class ConservationTest : public PartnerFixture {
  protected:
    struct Transfer {
        long long taken;  // cents
    };

    std::mt19937_64 rng{20240611};
    long long model = 0;        // the balance plus every amount taken out and not yet settled, in cents
    long long outstanding = 0;  // cents taken by transfers under way
    long long received = 0;     // cents a partner confirmed
    long long lastTickCount = 0;
    int adsGranted = 0;
    int nextName = 0, nextFriend = 0;
    std::size_t mostAtOnce = 0;  // transfers under way together, at most
    int purchases = 0;
    std::map<std::string, Transfer> transfers;  // by character name, one name per transfer
    FakePartner partner;
    std::vector<std::string> late;  // points requests the partner counts later, unknown to the game
    int pointsSent = 0;             // points requests the game made
    double pendingTapUntil = 0;     // clock time by which every tap value has landed

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    long long current() { return model - outstanding; }  // what the balance should hold now
    long long tickIncome() { return cents(model::decodeValue(model::computePPS(game->buildings)) / 7); }

    // Counts the ticks that ran since last asked, each with its income.
    void countTicks() {
        const long long ticks = sceneState().tickCount - lastTickCount;
        lastTickCount = sceneState().tickCount;
        model += ticks * tickIncome();
    }
    void wait(double ms) {
        advance(ms);
        countTicks();
        answerTimesQuietly();
    }
    void settleTaps() {
        const double left = pendingTapUntil - platform->clock().millis();
        if (left > -20) wait(left + 40);
    }
    // The alerts are pressed as they come; "OK" of a "KVG Request" sends its user check.
    void pressAlerts() {
        while (platform->ui().pressAlertButton(1)) {
        }
    }

    std::set<const engine::DisplayObject*> risingValues() {
        std::set<const engine::DisplayObject*> found;
        for (const auto& child : platform->display().overlayLayer().children()) {
            auto text = std::dynamic_pointer_cast<engine::Text>(child);
            if (text && !text->text().empty() && text->text()[0] == '+') found.insert(text.get());
        }
        return found;
    }
    void tap() {
        if (sceneState().fallingStars.empty()) return;
        const auto before = risingValues();
        tapStar();
        for (const auto& child : platform->display().overlayLayer().children()) {
            auto text = std::dynamic_pointer_cast<engine::Text>(child);
            if (!text || text->text().empty() || text->text()[0] != '+' || before.count(text.get())) continue;
            model += cents(std::strtod(text->text().c_str() + 1, nullptr));
        }
        pendingTapUntil = platform->clock().millis() + 300;
    }

    void buy() {
        openBand(2);
        countTicks();
        const int row = pick(1, 3);
        const int index = sceneState().myList->rows()[row - 1].dataIndex;
        const double price = model::structurePrice(game->buildings, index);
        const auto& list = sceneState().myList->view();
        platform->tap(list->x + 150, list->y + (row - 0.5) * 67);
        if (textShown("Yes")) {
            ASSERT_LE(cents(price), current());
            ASSERT_TRUE(tapText("Yes"));
            model -= cents(price);
            ++purchases;
        } else {
            ASSERT_TRUE(tapText("Okay"));  // not enough points, or no level left
        }
        openBand(1);
        countTicks();
        answerTimesQuietly();
    }

    void adReward() {
        settleTaps();
        if (adsGranted < 1000) {
            model += cents(model::roundToWhole(current() / 100.0 / 10));
            ++adsGranted;
        }
        ASSERT_TRUE(ads->report(services::AdEvent::RewardEarned));
    }

    void inviteReward() {
        settleTaps();
        services::onFacebookRow(*game);
        ASSERT_TRUE(social->reportLogin(true));
        const int friends = pick(1, 3);
        std::string answer = "request=" + std::to_string(pick(100, 999));
        for (int i = 0; i < friends; ++i)
            answer += "&to[" + std::to_string(i) + "]=" + std::to_string(7000000 + nextFriend++);
        model += cents(model::roundToWhole(current() / 100.0 * friends) / 100);
        ASSERT_TRUE(social->reportDialog(answer));
        answerTimesQuietly();
    }

    void startTransfer() {
        settleTaps();
        const std::string name = "Kage" + std::to_string(nextName++);
        transfers[name] = {current()};
        outstanding += current();
        mostAtOnce = std::max(mostAtOnce, transfers.size());
        services::sendPointsToPartner(*game, name);
        pressAlerts();
    }

    // Takes exactly that request out of the queue, whatever its place, and answers it.
    void respond(const std::string& body, const engine::HttpResponse& response) {
        auto& pending = platform->fakeHttp().pending;
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            if (it->body != body) continue;
            auto request = std::move(*it);
            pending.erase(it);
            request.listener(response);
            return;
        }
    }
    static engine::HttpResponse says(const std::string& body) { return {false, 200, body}; }

    void answerCheck(const std::string& body, bool patient) {
        const auto t = transferTo(FakePartner::nameIn(body));
        ASSERT_TRUE(t) << body;
        // A check about an unknown transfer: answered as the partner stands, or lost.
        if (t->stage == core::TransferStage::Unknown) {
            if (patient || pick(0, 2) > 0)
                respond(body, says(partner.checkAnswer(body)));
            else
                respond(body, pick(0, 1) ? engine::HttpResponse{true, 0, ""} : says("<html>busy</html>"));
            return;
        }
        switch (pick(0, 3)) {
            case 0:
            case 1:
                return respond(body, says(partner.checkAnswer(body)));
            case 2:
                return respond(body, says(R"({"status":0,"bulk":"No."})"));
            default:
                return respond(body, pick(0, 1) ? engine::HttpResponse{true, 0, "", pick(0, 1) == 1}
                                                : says(pick(0, 1) ? "not json" : R"({"status":"1"})"));
        }
    }

    void answerPoints(const std::string& body) {
        ASSERT_EQ(FakePartner::field(body, "points"),
                  services::pointsText(transfers.at(FakePartner::nameIn(body)).taken / 100.0));
        ++pointsSent;
        switch (pick(0, 7)) {
            case 0:
                EXPECT_TRUE(partner.count(body));
                return respond(body, says(R"({"status":1,"bulk":"Points received."})"));
            case 1:
                return respond(
                    body, says(R"({"status":0,"bulk":"Outdated request, please check the user again."})"));
            case 2:
                return respond(body, {true, 0, "", true});  // the connection refused: it never left
            case 3:
                return respond(body, {true, 0, ""});  // lost on the way there
            case 4:
                EXPECT_TRUE(partner.count(body));
                return respond(body, {true, 0, ""});  // counted, the answer lost on the way back
            case 5:
                EXPECT_TRUE(partner.count(body));
                return respond(body, says(R"({"status":"1","bulk":"Points received."})"));
            case 6:
                return respond(body, says("not json"));  // not processed
            default:
                late.push_back(body);  // held up: counted after the game gave up waiting
                return respond(body, {true, 0, ""});
        }
    }

    void countLate() {
        for (const auto& body : late) EXPECT_TRUE(partner.count(body));
        late.clear();
    }

    // The transfers the game no longer has under way settled as the partner saw them.
    void settleModel() {
        for (auto it = transfers.begin(); it != transfers.end();) {
            if (transferTo(it->first)) {
                ++it;
                continue;
            }
            const long long counted = partner.receivedCents[it->first];
            ASSERT_TRUE(counted == 0 || counted == it->second.taken) << it->first;
            outstanding -= it->second.taken;
            if (counted) received += counted, model -= counted;
            it = transfers.erase(it);
        }
    }

    // Answers one pending partner request, picked at random, with a random outcome.
    void answerOne(bool patient = false) {
        auto requests = partnerRequests();
        if (requests.empty()) return;
        const std::string body = requests[pick(0, static_cast<int>(requests.size()) - 1)]->body;
        ASSERT_EQ(transfers.count(FakePartner::nameIn(body)), 1u) << body;
        if (FakePartner::isCheck(body))
            answerCheck(body, patient);
        else
            answerPoints(body);
        pressAlerts();
        answerTimesQuietly();
        settleModel();
    }

    // Until nothing is under way: the requests answered, the late ones counted, a minute waited
    // for the game to ask about what is unknown.
    void settleEverything() {
        for (int minute = 0; minute < 40 && !HasFatalFailure(); ++minute) {
            while (!partnerRequests().empty() && !HasFatalFailure()) answerOne(minute > 0);
            countLate();
            if (transfers.empty()) return;
            platform->advance(core::lateReceiptMs + 1000, 250);
            countTicks();
            answerTimesQuietly();
        }
    }

    void randomStep() {
        switch (pick(0, 9)) {
            case 0:
            case 1:
                wait(pick(20, 600));
                break;
            case 2:
            case 3:
                tap();
                wait(pick(0, 200));
                break;
            case 4:
                buy();
                break;
            case 5:
                if (pick(0, 1))
                    adReward();
                else
                    inviteReward();
                break;
            case 6:
                startTransfer();
                break;
            case 7:
                if (pick(0, 3) == 0) countLate();
                answerOne();
                break;
            default:
                answerOne();
                break;
        }
        pressAlerts();
        settleModel();
    }
};

TEST_F(ConservationTest, EveryPointIsAccountedFor) {
    // Something earns from the start, so ticks matter; the list is down so taps reach the star.
    model::setStructureLevel(game->buildings, "Chef", 1);
    core::recalculatePPS(*game);
    openBand(1);
    long long totalReceived = 0;
    for (int run = 0; run < 1000; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        setBalance(pick(0, 300000) / 100.0);
        model = cents(balance());
        lastTickCount = sceneState().tickCount;
        received = 0;
        const int steps = pick(3, 12);
        for (int i = 0; i < steps && !HasFatalFailure(); ++i) randomStep();
        settleEverything();
        settleTaps();
        ASSERT_TRUE(transfers.empty());
        ASSERT_TRUE(!game->partner || game->partner->transfersUnderWay.empty());
        ASSERT_EQ(cents(balance()), current()) << "received " << received;
        ASSERT_EQ(received, partner.totalReceived() - totalReceived);
        ASSERT_LE(partner.receipts, pointsSent) << "a transfer counted twice";
        totalReceived += received;
    }
    // The runs did what they are for: transfers overlapped, some succeeded, structures were bought.
    EXPECT_GT(mostAtOnce, 2u);
    EXPECT_GT(totalReceived, 0);
    EXPECT_GT(purchases, 0);
    EXPECT_EQ(game->adsViewed, adsGranted);
}

}  // namespace
