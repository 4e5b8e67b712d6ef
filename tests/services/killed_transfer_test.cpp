// A game running on the headless platform in a child process, against a real store file and a
// partner the child plays, is killed (SIGKILL) at a stage of a transfer and started again on the
// same store in this process, where the partner goes on as the child left it and the game settles
// what it can by asking. Then: points before = points in the game + points the partner counted, the
// partner counted each transfer at most once, and no points request went twice.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <random>

#include "fake_partner.h"
#include "model/points_per_second.h"
#include "partner_fixture.h"
#include "services/partner_protocol.h"

namespace {

using services_test::FakePartner;
using services_test::PartnerFixture;

class KilledTransferTest : public PartnerFixture {
  protected:
    void SetUp() override {}  // every game runs in a child or after one, each case on a store of its own

    enum class Step {
        PressOk,        // "OK" of the newest request alert: the user check goes out (when its turn came)
        CheckAnswered,  // the partner answers the oldest user check: found, with its count
        CheckRefused,   // ... refuses it
        // What becomes of the oldest points request:
        Counted,        // counted and answered with status 1
        CountedUnsaid,  // counted; the answer has not reached the game when it dies
        CountedLate,    // the client's bound passes first; the partner counts it later on
        Lost,           // never reaches the partner; the client's bound passes
        Refused,        // refused ("Outdated request"), nothing counted
        Save,           // the game is suspended (which saves) and comes back
        SuspendOnly,    // suspended, and killed by the system while suspended
        Earn,           // 7.25 points more, as a tick or a tap would add
        Transfer,       // another transfer of the balance starts
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;  // after the first transfer started; the child is killed after the last
    };
    static constexpr long long beforeCents = 1050;
    static constexpr const char* name = "Kage";

    // What the child hands over: what it earned, how far the partner got, what it has yet to count.
    struct Handover {
        long long earned = 0, reps = 1, received = 0, receipts = 0, pointsSent = 0;
        std::string late;  // a points request the partner counts only after the game died
    };

    static long long cents(double plain) { return static_cast<long long>(model::roundToWhole(plain * 100)); }

    // The oldest pending partner request that is a user check (or a points request), taken out.
    std::optional<engine::FakeHttpClient::Request> takeRequest(bool check) {
        auto& pending = platform->fakeHttp().pending;
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            if (it->url.find("/zorvix/kenzuli.php") == std::string::npos ||
                FakePartner::isCheck(it->body) != check)
                continue;
            auto request = std::move(*it);
            pending.erase(it);
            return request;
        }
        ADD_FAILURE() << "no " << (check ? "user check" : "points request") << " pending";
        return std::nullopt;
    }
    static void answer(engine::FakeHttpClient::Request& r, const std::string& body) {
        r.listener({false, 200, body});
    }
    static void timedOut(engine::FakeHttpClient::Request& r) { r.listener({true, 0, ""}); }

    // The child's part: the line it hands over, or "failed" on a failed check.
    std::string playUntilKilled(const Case& c) {
        // The child inherits the parent's results: only what fails from here on counts.
        const auto* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
        const int partsBefore = result->total_part_count();
        startWithScriptedClients();
        stopTicks();
        setBalance(beforeCents / 100.0);
        core::requestSave(*game);
        answerTimesQuietly();
        FakePartner partner;
        Handover h;
        services::sendPointsToPartner(*game, name);
        for (Step step : c.steps) {
            std::optional<engine::FakeHttpClient::Request> r;
            if (step == Step::CheckAnswered || step == Step::CheckRefused) r = takeRequest(true);
            if (step >= Step::Counted && step <= Step::Refused) r = takeRequest(false);
            if (!r && step >= Step::CheckAnswered && step <= Step::Refused) break;
            switch (step) {
                case Step::PressOk:
                    EXPECT_TRUE(platform->ui().pressAlertButton(1));
                    break;
                case Step::CheckAnswered:
                    answer(*r, partner.checkAnswer(r->body));
                    break;
                case Step::CheckRefused:
                    answer(*r, R"({"status":0,"bulk":"No."})");
                    break;
                case Step::Counted:
                    EXPECT_TRUE(partner.count(r->body));
                    answer(*r, R"({"status":1,"bulk":"Points received."})");
                    break;
                case Step::CountedUnsaid:
                    EXPECT_TRUE(partner.count(r->body));
                    break;
                case Step::CountedLate:
                    h.late = r->body;
                    timedOut(*r);
                    break;
                case Step::Lost:
                    timedOut(*r);
                    break;
                case Step::Refused:
                    answer(*r, R"({"status":0,"bulk":"Outdated request, please check the user again."})");
                    break;
                case Step::Save:
                    platform->sendSystemEvent(engine::SystemEvent::Suspend);
                    platform->sendSystemEvent(engine::SystemEvent::Resume);
                    break;
                case Step::SuspendOnly:
                    platform->sendSystemEvent(engine::SystemEvent::Suspend);
                    break;
                case Step::Earn:
                    core::addPoints(*game, 7.25);
                    h.earned += 725;
                    break;
                case Step::Transfer:
                    services::sendPointsToPartner(*game, name);
                    break;
            }
            answerTimesQuietly();
            closeSaidAlerts();
        }
        if (result->total_part_count() != partsBefore) return "failed";
        h.reps = partner.repsOf(name);
        h.received = partner.totalReceived();
        h.receipts = partner.receipts;
        h.pointsSent = pointsRequestsMade();
        return std::to_string(h.earned) + " " + std::to_string(h.reps) + " " + std::to_string(h.received) +
               " " + std::to_string(h.receipts) + " " + std::to_string(h.pointsSent) + " " +
               (h.late.empty() ? "-" : h.late);
    }
    // Alerts that only tell (a refusal, a success) are closed; the request alerts stay for "OK".
    void closeSaidAlerts() {
        for (const auto& alert : platform->ui().openAlerts())
            if (alert.title == "KVG Response") platform->ui().pressAlertButton(1);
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
        char buffer[512];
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

    // After the restart: the partner answers every check as it stands; a late request arrives after
    // the first of them, whether the game asked or not. Minutes pass until nothing is under way (or
    // five have passed).
    void settle(FakePartner& partner, const std::string& late) {
        for (int minute = 0; minute < 5; ++minute) {
            while (partnerRequestCount() > 0) {
                auto r = takeRequest(true);
                if (!r) return;
                answer(*r, partner.checkAnswer(r->body));
            }
            if (minute == 0 && !late.empty()) {
                EXPECT_TRUE(partner.count(late));
            }
            closeSaidAlerts();
            if (!game->partner || game->partner->transfersUnderWay.empty()) return;
            platform->advance(core::lateReceiptMs + 1000, 100);
            answerTimesQuietly();
        }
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
        {"saved, then the check refused", {S::PressOk, S::Save, S::CheckRefused}},
        // Between the points request leaving and its answer:
        {"points request in flight, never answered", {S::PressOk, S::CheckAnswered}},
        {"points request in flight, counted, the answer not yet back",
         {S::PressOk, S::CheckAnswered, S::CountedUnsaid}},
        {"points request in flight, saved, counted",
         {S::PressOk, S::CheckAnswered, S::Save, S::CountedUnsaid}},
        {"suspended, the answer arriving, killed while suspended",
         {S::PressOk, S::CheckAnswered, S::SuspendOnly, S::CountedUnsaid}},
        {"suspended, nothing arrives, killed while suspended",
         {S::PressOk, S::CheckAnswered, S::SuspendOnly}},
        {"the client's bound passed, counted late", {S::PressOk, S::CheckAnswered, S::CountedLate}},
        {"the client's bound passed, counted late, saved",
         {S::PressOk, S::CheckAnswered, S::CountedLate, S::Save}},
        {"the client's bound passed, never arrived", {S::PressOk, S::CheckAnswered, S::Lost}},
        {"refused", {S::PressOk, S::CheckAnswered, S::Refused}},
        {"refused, saved", {S::PressOk, S::CheckAnswered, S::Refused, S::Save}},
        {"received", {S::PressOk, S::CheckAnswered, S::Counted}},
        {"received, then a second transfer's points in flight, saved",
         {S::PressOk, S::CheckAnswered, S::Counted, S::Earn, S::Transfer, S::PressOk, S::CheckAnswered,
          S::Save}},
        {"two at once, the first's points in flight, the second waiting",
         {S::PressOk, S::Earn, S::Transfer, S::PressOk, S::CheckAnswered, S::Save}},
        {"two at once, the first counted unsaid, the second waiting",
         {S::PressOk, S::Earn, S::Transfer, S::PressOk, S::CheckAnswered, S::CountedUnsaid}},
        {"two at once, the first counted late, saved",
         {S::PressOk, S::Earn, S::Transfer, S::PressOk, S::CheckAnswered, S::CountedLate, S::Save}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::random_device rd;
        dataFolder = std::filesystem::temp_directory_path() /
                     ("kenzuli-kill-" + std::to_string(rd()) + std::to_string(rd()));
        const std::string line = runAndKill(c);
        Handover h;
        char late[400] = "";
        ASSERT_EQ(std::sscanf(line.c_str(), "%lld %lld %lld %lld %lld %399s", &h.earned, &h.reps, &h.received,
                              &h.receipts, &h.pointsSent, late),
                  6)
            << line;
        if (std::string(late) != "-") h.late = late;
        FakePartner partner;
        partner.reps[name] = h.reps;
        partner.receivedCents[name] = h.received;
        partner.receipts = static_cast<int>(h.receipts);

        restart();
        answerTimesQuietly();
        // What the game holds back is shown, not silently missing.
        long long outCents = 0;
        if (game->partner)
            for (const auto& t : game->partner->transfersUnderWay)
                outCents += cents(model::decodeValue(t->taken));
        EXPECT_EQ(pendingLine(),
                  outCents ? "Sending " + services::pointsText(outCents / 100.0) + " to Kage\u2026" : "");
        settle(partner, h.late);
        ASSERT_TRUE(!game->partner || game->partner->transfersUnderWay.empty()) << "still unsettled";
        EXPECT_EQ(cents(balance()) + partner.totalReceived(), beforeCents + h.earned)
            << "the partner received " << partner.totalReceived();
        EXPECT_LE(partner.receipts, h.pointsSent) << "a transfer counted twice";
        EXPECT_EQ(pointsRequestsMade(), 0) << "a points request went again";
        EXPECT_EQ(pendingLine(), "");
        core::requestSave(*game);
        EXPECT_EQ(game->store->get("partnerTransfers"), nlohmann::json::array());
        restart();
        EXPECT_EQ(cents(balance()) + partner.totalReceived(), beforeCents + h.earned)
            << "after a second start";
        game.reset();
        platform.reset();
        std::filesystem::remove_all(dataFolder);
    }
}

}  // namespace
