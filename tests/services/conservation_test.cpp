// No point is made or lost by the partner transfers: over many random interleavings of game ticks,
// star taps, purchases, rewards and transfers with every kind of answer, some overlapping, the
// balance always equals what the test itself has counted in and out, to the cent; and a game killed
// at any stage of a transfer and started again has what it had, less what the partner received.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>

#include "model/points_per_second.h"
#include "model/prices.h"
#include "partner_fixture.h"
#include "scenes/mainGame/scene_state.h"
#include "services/partner_protocol.h"

namespace {

using services_test::fails;
using services_test::PartnerFixture;
using services_test::says;

long long cents(double plain) {
    return static_cast<long long>(model::roundToWhole(plain * 100));
}

class ConservationTest : public PartnerFixture {
  protected:
    struct Transfer {
        long long taken;       // cents
        bool checked = false;  // answer 1 was a success: request 2 is under way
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
    double pendingTapUntil = 0;                 // clock time by which every tap value has landed

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    long long current() { return model - outstanding; }  // what the balance should hold now
    long long tickIncome() { return cents(model::decodeValue(model::computePPS(game->buildings)) / 7); }

    // Counts the ticks that ran since last asked, each with its income.
    void countTicks() {
        const long long ticks = scenes::mainGameState(*game).tickCount - lastTickCount;
        lastTickCount = scenes::mainGameState(*game).tickCount;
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

    std::set<const platform::DisplayObject*> risingValues() {
        std::set<const platform::DisplayObject*> found;
        for (const auto& child : platform->display().overlayLayer().children()) {
            auto text = std::dynamic_pointer_cast<platform::Text>(child);
            if (text && !text->text().empty() && text->text()[0] == '+') found.insert(text.get());
        }
        return found;
    }
    void tap() {
        if (scenes::mainGameState(*game).fallingStars.empty()) return;
        const auto before = risingValues();
        tapStar();
        for (const auto& child : platform->display().overlayLayer().children()) {
            auto text = std::dynamic_pointer_cast<platform::Text>(child);
            if (!text || text->text().empty() || text->text()[0] != '+' || before.count(text.get())) continue;
            model += cents(std::strtod(text->text().c_str() + 1, nullptr));
        }
        pendingTapUntil = platform->clock().millis() + 300;
    }

    void buy() {
        openBand(2);
        countTicks();
        const int row = pick(1, 3);
        const int index = scenes::mainGameState(*game).myList->rows()[row - 1].dataIndex;
        const double price = model::structurePrice(game->buildings, index);
        const auto& list = scenes::mainGameState(*game).myList->view();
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

    std::string fieldOf(const std::string& body, const std::string& key) {
        const auto start = body.find(key + "=");
        if (start == std::string::npos) return "";
        const auto from = start + key.size() + 1;
        return body.substr(from, body.find('&', from) - from);
    }

    // Answers one pending partner request, picked at random, with a random outcome.
    void answerOne() {
        auto requests = partnerRequests();
        if (requests.empty()) return;
        const std::string body = requests[pick(0, static_cast<int>(requests.size()) - 1)]->body;
        const bool userCheck = body.find("checkUser=") != std::string::npos;
        const std::string name = fieldOf(body, userCheck ? "checkUser" : "user");
        ASSERT_EQ(transfers.count(name), 1u) << body;
        Transfer& t = transfers[name];
        if (!userCheck) {
            ASSERT_EQ(fieldOf(body, "points"), services::pointsText(t.taken / 100.0));
        }
        const int outcome = pick(0, 3);
        std::string answer;
        bool failure = false;
        switch (outcome) {
            case 0:
                answer = userCheck ? R"({"status":1,"cur_reps":)" + std::to_string(pick(0, 99)) + "}"
                                   : R"({"status":1})";
                break;
            case 1:
                answer = R"({"status":0,"bulk":"No."})";
                break;
            case 2:
                failure = true;
                break;
            default:
                answer = pick(0, 1) ? "not json" : R"({"status":"1"})";
                break;
        }
        // Answer exactly that request, whatever its place in the queue.
        auto& pending = platform->fakeHttp().pending;
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            if (it->body != body) continue;
            auto request = std::move(*it);
            pending.erase(it);
            request.listener({failure, failure ? 0 : 200, answer});
            break;
        }
        const bool success = outcome == 0;
        if (success && userCheck) {
            t.checked = true;
        } else {
            outstanding -= t.taken;
            if (success) received += t.taken, model -= t.taken;
            transfers.erase(name);
        }
        pressAlerts();
        answerTimesQuietly();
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
            default:
                answerOne();
                break;
        }
        pressAlerts();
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
        lastTickCount = scenes::mainGameState(*game).tickCount;
        received = 0;
        const int steps = pick(3, 12);
        for (int i = 0; i < steps && !HasFatalFailure(); ++i) randomStep();
        while (!partnerRequests().empty() && !HasFatalFailure()) answerOne();
        settleTaps();
        ASSERT_TRUE(transfers.empty());
        ASSERT_TRUE(!game->partner || game->partner->transfersUnderWay.empty());
        ASSERT_EQ(cents(balance()), current()) << "received " << received;
        totalReceived += received;
    }
    // The runs did what they are for: transfers overlapped, some succeeded, structures were bought.
    EXPECT_GT(mostAtOnce, 2u);
    EXPECT_GT(totalReceived, 0);
    EXPECT_GT(purchases, 0);
    EXPECT_EQ(game->adsViewed, adsGranted);
}

// A game running on the headless platform in a child process, against a real store file and a
// partner the child plays itself, is killed (SIGKILL) at a stage of a transfer and started again on
// the same store in this process: points before = points after + points the partner received.
class KilledTransferTest : public PartnerFixture {
  protected:
    void SetUp() override {}  // every game runs in a child or after one, each case on a store of its own

    enum class Step {
        PressOk,         // "OK" of the newest request alert: the user check goes out
        CheckAccepted,   // the oldest partner request (a check) answered with status 1: points go out
        CheckRefused,    // ... answered with a refusal
        PointsAccepted,  // the oldest partner request (points) received and answered with status 1
        PointsLost,      // the oldest partner request fails at the network
        Save,            // the game is suspended (which saves) and comes back
        SuspendOnly,     // suspended, and killed by the system while suspended
        Earn,            // 7.25 points more, as a tick or a tap would add
        Transfer,        // another transfer of the balance starts
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;  // after the first transfer started; the child is killed after the last
    };
    static constexpr long long beforeCents = 1050;

    // The child's part: returns "<received cents> <earned cents>", or "failed" on a failed check.
    std::string playUntilKilled(const Case& c) {
        // The child inherits the parent's results: only what fails from here on counts.
        const auto* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
        const int partsBefore = result->total_part_count();
        startWithScriptedClients();
        stopTicks();
        setBalance(beforeCents / 100.0);
        core::saveGame(*game);
        answerTimesQuietly();
        long long received = 0, earned = 0;
        services::sendPointsToPartner(*game, "Kage");
        for (Step step : c.steps) {
            switch (step) {
                case Step::PressOk:
                    EXPECT_TRUE(platform->ui().pressAlertButton(1));
                    break;
                case Step::CheckAccepted:
                    reply(says(R"({"status":1,"cur_reps":7})"));
                    break;
                case Step::CheckRefused:
                    reply(says(R"({"status":0,"bulk":"No."})"));
                    break;
                case Step::PointsAccepted: {
                    const std::string body = reply(says(R"({"status":1})"));
                    const auto from = body.find("points=") + 7;
                    received += cents(std::strtod(body.c_str() + from, nullptr));
                    break;
                }
                case Step::PointsLost:
                    reply(fails());
                    break;
                case Step::Save:
                    platform->sendSystemEvent(platform::SystemEvent::Suspend);
                    platform->sendSystemEvent(platform::SystemEvent::Resume);
                    break;
                case Step::SuspendOnly:
                    platform->sendSystemEvent(platform::SystemEvent::Suspend);
                    break;
                case Step::Earn:
                    core::addPoints(*game, 7.25);
                    earned += 725;
                    break;
                case Step::Transfer:
                    services::sendPointsToPartner(*game, "Kage");
                    break;
            }
            answerTimesQuietly();
        }
        if (result->total_part_count() != partsBefore) return "failed";
        return std::to_string(received) + " " + std::to_string(earned);
    }

    // Runs `c` in a child, kills it once it stands at the last step, and returns the child's line.
    std::string runAndKill(const Case& c) {
        int fds[2];
        if (pipe(fds) != 0) return "no pipe";
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            const std::string line = playUntilKilled(c) + "\n";
            alarm(60);  // never outlives a parent that failed to kill it
            if (write(fds[1], line.data(), line.size()) < 0) _exit(2);
            platform->advance(1000);  // goes on running, then waits to be killed
            for (;;) pause();
        }
        close(fds[1]);
        std::string line;
        pollfd p{fds[0], POLLIN, 0};
        char buffer[64];
        while (line.find('\n') == std::string::npos && poll(&p, 1, 20000) > 0) {
            const ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n <= 0) break;
            line.append(buffer, static_cast<std::size_t>(n));
        }
        close(fds[0]);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) return "the child ended on its own";
        return line;
    }
};

TEST_F(KilledTransferTest, KilledAtAnyStageAndStartedAgainNoPointIsMadeOrLost) {
    using S = Step;
    const Case cases[] = {
        {"request alert open", {}},
        {"request alert open, saved", {S::Save}},
        {"request alert open, killed while suspended", {S::SuspendOnly}},
        {"user check in flight", {S::PressOk}},
        {"user check in flight, saved", {S::PressOk, S::Save}},
        {"user check in flight, killed while suspended", {S::PressOk, S::SuspendOnly}},
        // Sent and never answered: the partner of this test never had it, so it comes back whole.
        {"points request in flight", {S::PressOk, S::CheckAccepted}},
        {"points request in flight, saved", {S::PressOk, S::CheckAccepted, S::Save}},
        {"saved, then the check refused", {S::PressOk, S::Save, S::CheckRefused}},
        {"saved, then the points request lost", {S::PressOk, S::CheckAccepted, S::Save, S::PointsLost}},
        {"saved, then received", {S::PressOk, S::Save, S::CheckAccepted, S::PointsAccepted}},
        {"received, then a second transfer saved in flight",
         {S::PressOk, S::CheckAccepted, S::PointsAccepted, S::Earn, S::Transfer, S::PressOk, S::Save}},
        {"two at once, both saved in flight",
         {S::PressOk, S::Earn, S::Transfer, S::PressOk, S::CheckAccepted, S::Save}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::random_device rd;
        dataFolder = std::filesystem::temp_directory_path() /
                     ("kenzuli-kill-" + std::to_string(rd()) + std::to_string(rd()));
        const std::string line = runAndKill(c);
        long long received = -1, earned = -1;
        ASSERT_EQ(std::sscanf(line.c_str(), "%lld %lld", &received, &earned), 2) << line;

        restart();
        EXPECT_EQ(cents(balance()), beforeCents + earned - received) << "received " << received;
        core::saveGame(*game);
        EXPECT_EQ(game->store->get("partnerTransfers"), nlohmann::json::array());
        restart();
        EXPECT_EQ(cents(balance()), beforeCents + earned - received) << "after a second start";
        game.reset();
        platform.reset();
        std::filesystem::remove_all(dataFolder);
    }
}

}  // namespace
