// The libcurl client against the development server on loopback: answers, failures, bounds, and that
// poll() never holds up a frame.
#include "engine/net/curl_http.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "support/devserver_support.h"

namespace {

using engine::HttpResponse;
using nettest::fetch;
using nettest::fetchPost;
using nlohmann::json;

// Drives the HTTP client with real requests to a local server whose control pages choose how it
// answers: slowly, at a given size, without JSON. One server is shared by the whole suite, while
// each test gets a client of its own and starts from a reset server. Simple tests use the fetch
// helpers and look at the finished response; those about order, timing or suspension register
// listeners and call poll() themselves, since answers are delivered from there. Listeners write
// into locals of the test, which therefore have to outlive the request or the client.
class CurlHttpTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { server = new nettest::DevServer(); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on against a
        // server that is not there.
        ASSERT_TRUE(server->running()) << "the devserver did not start";
        ASSERT_EQ(fetch(*client, url("/__control/reset")).status, 200);
    }
    // The mode stays in force on the server until it is changed or the next SetUp resets it. A
    // failed ASSERT leaves only this helper: the test is marked as failed but continues.
    void setMode(const std::string& query) {
        ASSERT_EQ(fetch(*client, url("/__control/mode?" + query)).status, 200);
    }
    static std::string url(const std::string& path) { return server->url(path); }

    static nettest::DevServer* server;
    // The test framework builds a new fixture object for each test, so no pending request passes
    // from one test to the next.
    std::unique_ptr<engine::HttpClient> client = engine::makeCurlHttpClient();
};

nettest::DevServer* CurlHttpTest::server = nullptr;

TEST_F(CurlHttpTest, PostSendsTheFormTextAsItIsWithoutWaitingForContinue) {
    // Large bodies make libcurl ask for "100 Continue" (over 1 KiB or 1 MiB, by version) unless told not to.
    const std::string body = "deviceID=abc&checkUser=Ninja_1&pad=" + std::string(std::size_t{2} << 20, 'p');
    const HttpResponse post = fetchPost(*client, url("/__control/echo"), body);
    ASSERT_FALSE(post.networkError);
    // With exceptions turned off, a body that is not JSON gives a discarded value, which the
    // is_object check reports together with the text.
    const json echoed = json::parse(post.body, nullptr, false);
    ASSERT_TRUE(echoed.is_object()) << post.body;
    EXPECT_EQ(echoed["method"], "POST");
    EXPECT_EQ(echoed["bodyLength"], body.size());
    // Length and hash together show that all 2 MiB arrived unchanged, without sending the body
    // back.
    EXPECT_EQ(echoed["bodySha1"], nettest::sha1Hex(body));
    EXPECT_EQ(echoed["headers"].value("content-type", ""), "application/x-www-form-urlencoded");
    EXPECT_FALSE(echoed["headers"].contains("expect"));

    // The same client now sends a GET, which must not inherit the method, body or content type of
    // the POST before it.
    const HttpResponse get = fetch(*client, url("/__control/echo"));
    const json got = json::parse(get.body, nullptr, false);
    ASSERT_TRUE(got.is_object()) << get.body;
    EXPECT_EQ(got["method"], "GET");
    EXPECT_EQ(got["body"], "");
    EXPECT_FALSE(got["headers"].contains("content-type"));
}

TEST_F(CurlHttpTest, AnyHttpStatusIsAnAnswerAndRedirectsAreNotFollowed) {
    // An error status is still an answer: networkError stays false and the caller judges the
    // status itself.
    const HttpResponse missing = fetch(*client, url("/no/such/page"));
    EXPECT_FALSE(missing.networkError);
    EXPECT_EQ(missing.status, 404);

    const HttpResponse moved = fetch(*client, url("/__control/redirect"));
    EXPECT_FALSE(moved.networkError);
    EXPECT_EQ(moved.status, 302);
    EXPECT_EQ(moved.body, "");
}

TEST_F(CurlHttpTest, NoJsonBodyIsDeliveredAsItIs) {
    setMode("set=no-json");
    const HttpResponse response = fetch(*client, url("/zorvix/appTimestamp.php"));
    EXPECT_FALSE(response.networkError);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "<html>oops</html>");
}

TEST_F(CurlHttpTest, UnreachableOrForbiddenTargetsAreNetworkFailures) {
    const std::string refused =
        "http://127.0.0.1:" + std::to_string(nettest::closedPort()) + "/zorvix/appTimestamp.php";
    // The ftp address names the port the server really listens on, so this failure has to come
    // from the scheme and not from a refused connection. The last target has no host at all.
    const std::vector<std::string> targets{refused, "ftp://127.0.0.1:" + std::to_string(server->port()) + "/",
                                           "file:///etc/hostname", "http://"};
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        const HttpResponse get = fetch(*client, target);
        EXPECT_TRUE(get.networkError);
        EXPECT_EQ(get.status, 0);
        EXPECT_EQ(get.body, "");
        EXPECT_TRUE(fetchPost(*client, target, "a=1").networkError);
    }
    // A refused connection provably carried nothing: a partner transfer may give its amount back.
    EXPECT_TRUE(fetchPost(*client, refused, "a=1").notSent);
}

TEST_F(CurlHttpTest, AnswerBodyIsBoundedWithOrWithoutContentLength) {
    struct Case {
        const char* mode;
        std::size_t bytes;
        bool accepted;
    };
    // 64 KiB is the last accepted size: 65536 bytes pass and 65537 fail. Chunked answers announce
    // no length, so there the bound has to be applied to the bytes as they come in.
    const std::size_t limit = std::size_t{64} << 10;
    for (const Case& c :
         {Case{"huge", limit, true}, Case{"huge", limit + 1, false},
          Case{"huge", std::size_t{1} << 20, false}, Case{"huge-chunked", limit, true},
          Case{"huge-chunked", limit + 1, false}, Case{"huge-chunked", std::size_t{1} << 20, false}}) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.bytes));
        setMode(std::string("set=") + c.mode + "&bytes=" + std::to_string(c.bytes));
        const HttpResponse response = fetch(*client, url("/zorvix/appTimestamp.php"));
        EXPECT_EQ(response.networkError, !c.accepted);
        // An answer over the bound is delivered with an empty body, not with its first 64 KiB.
        EXPECT_EQ(response.body.size(), c.accepted ? c.bytes : 0);
    }
}

TEST_F(CurlHttpTest, SeveralRequestsAtOnceEachAnsweredOnce) {
    constexpr int kEach = 6;
    constexpr int kAll = 3 * kEach;
    std::vector<int> calls(kAll, 0);
    std::vector<HttpResponse> answers(kAll);
    for (int i = 0; i < kAll; ++i) {
        // The index is captured by value because the loop variable changes before the listener
        // runs. Both vectors have their full size from the start, so the elements stay where they
        // are.
        auto listener = [&, i](const HttpResponse& response) {
            ++calls[i];
            answers[i] = response;
        };
        if (i < kEach) {
            client->get(url("/zorvix/appTimestamp.php"), listener);
        } else if (i < 2 * kEach) {
            client->post(url("/__control/echo"), "n=" + std::to_string(i), listener);
        } else {
            client->get(url("/no/such/page"), listener);
        }
    }
    // Nothing has been polled yet, so all 18 requests are still open, even if an answer has
    // already reached the machine.
    EXPECT_EQ(client->inFlight(), static_cast<std::size_t>(kAll));
    ASSERT_TRUE(nettest::pollUntilIdle(*client));
    for (int i = 0; i < kAll; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i], 1);
        ASSERT_FALSE(answers[i].networkError);
        if (i < kEach) {
            EXPECT_TRUE(json::parse(answers[i].body, nullptr, false).contains("hash"));
        } else if (i < 2 * kEach) {
            EXPECT_EQ(json::parse(answers[i].body, nullptr, false)["body"], "n=" + std::to_string(i));
        } else {
            EXPECT_EQ(answers[i].status, 404);
        }
    }
}

TEST_F(CurlHttpTest, ListenerMayStartTheNextRequest) {
    std::vector<std::string> order;
    client->get(url("/zorvix/appTimestamp.php"), [&](const HttpResponse& first) {
        order.push_back(first.networkError ? "first failed" : "first");
        // This listener runs after the outer one has returned. What it holds by reference is the
        // test's own list, which lives until the client is idle.
        client->post(url("/__control/echo"), "step=2", [&](const HttpResponse& second) {
            order.push_back(json::parse(second.body, nullptr, false).value("body", "second failed"));
        });
        // The first request has already left the count when its listener runs, so the 1 is the
        // request just started.
        EXPECT_EQ(client->inFlight(), 1u);
    });
    ASSERT_TRUE(nettest::pollUntilIdle(*client));
    EXPECT_EQ(order, (std::vector<std::string>{"first", "step=2"}));
}

// The frame-stall guard: a hanging answer and a refused connection must not hold poll() up.
TEST_F(CurlHttpTest, PollNeverBlocksWhileAnswersHangAndDestroyingDropsThem) {
    // Five seconds is well past the one second of polling below, so the slow answer cannot arrive
    // during the loop.
    setMode("set=slow&ms=5000");
    bool slowAnswered = false;
    std::optional<HttpResponse> refused;
    client->get(url("/zorvix/appTimestamp.php"), [&](const HttpResponse&) { slowAnswered = true; });
    client->get("http://127.0.0.1:" + std::to_string(nettest::closedPort()) + "/",
                [&](const HttpResponse& response) { refused = response; });

    auto worst = std::chrono::steady_clock::duration::zero();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < end) {
        const auto before = std::chrono::steady_clock::now();
        client->poll();
        // The longest single call is kept, not the average, because one long poll() is enough to
        // drop a frame.
        worst = std::max(worst, std::chrono::steady_clock::now() - before);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    RecordProperty("worstPollMicroseconds",
                   static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(worst).count()));
    EXPECT_LT(worst, std::chrono::milliseconds(20));
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(refused->networkError);
    EXPECT_FALSE(slowAnswered);
    // The refused request is finished and gone from the count; the hanging one is still open when
    // the client is destroyed.
    EXPECT_EQ(client->inFlight(), 1u);

    client.reset();  // must neither call the pending listener nor wait for the answer
    EXPECT_FALSE(slowAnswered);
}

TEST_F(CurlHttpTest, AnswerSlowerThanTheTotalTimeoutIsANetworkFailure) {
    setMode("set=slow&ms=4000");
    engine::CurlHttpOptions options;
    options.totalTimeoutMs = 1000;
    auto quick = engine::makeCurlHttpClient(options);
    const auto start = std::chrono::steady_clock::now();
    const HttpResponse response = fetch(*quick, url("/zorvix/appTimestamp.php"));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(response.networkError);
    EXPECT_FALSE(response.notSent);  // the server had the request and may have acted on it
    // The lower limit leaves 100 ms of slack for timers around the 1000 ms bound.
    EXPECT_GE(waited, std::chrono::milliseconds(900));
    EXPECT_LT(waited, std::chrono::milliseconds(3500));  // gave up itself, before the answer came
}

// Suspended, the loop does not poll: the time away must not count against the bounds, and an answer
// that came in meanwhile is delivered on resume as if there had been no suspension.
TEST_F(CurlHttpTest, TimeSuspendedDoesNotCountAgainstTheBounds) {
    setMode("set=slow&ms=600");
    engine::CurlHttpOptions options;
    options.totalTimeoutMs = 1000;
    options.connectTimeoutMs = 1000;
    auto sleepy = engine::makeCurlHttpClient(options);
    std::optional<HttpResponse> answer;
    sleepy->get(url("/zorvix/appTimestamp.php"), [&](const HttpResponse& r) { answer = r; });
    sleepy->poll();  // the request goes out
    sleepy->suspend();
    // The sleep alone is longer than the 1000 ms bound, so a client that counted it would report a
    // failure on resume, although the answer took only 600 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(1600));  // the server answers meanwhile
    sleepy->resume();
    ASSERT_TRUE(nettest::pollUntilIdle(*sleepy));
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->networkError);
    EXPECT_EQ(answer->status, 200);
    EXPECT_TRUE(json::parse(answer->body, nullptr, false).contains("time")) << answer->body;
}

// The bounds run on the clock the client is given, awake time only: a hanging answer fails once
// the awake time passes the bound, however long the suspensions between were.
TEST_F(CurlHttpTest, AwakeTimeAloneEndsAHangingRequest) {
    setMode("set=slow&ms=20000");
    // Declared before the client that reads it through nowMs, so it is destroyed after it.
    double now = 0;
    engine::CurlHttpOptions options;
    options.totalTimeoutMs = 15000;
    options.nowMs = [&now] { return now; };
    auto sleepy = engine::makeCurlHttpClient(options);
    std::optional<HttpResponse> answer;
    sleepy->get(url("/zorvix/appTimestamp.php"), [&](const HttpResponse& r) { answer = r; });
    struct Step {
        double awakeMs, asleepMs;
    };
    // The request reaches the server before the given clock moves at all.
    for (int i = 0; i < 20; ++i) {
        sleepy->poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The awake time adds up to 4, 8, 12 and 16 seconds, so the 15 second bound is passed only in
    // the fourth step. The first sleep of 60 seconds would already end the request if it counted.
    const Step steps[] = {{4000, 60000}, {4000, 3600000}, {4000, 0}, {4000, 0}};
    for (const Step& step : steps) {
        ASSERT_FALSE(answer.has_value()) << "ended after less than 15 s awake";
        now += step.awakeMs;
        // Polling before the suspension lets the client see the awake time by itself, before the
        // clock jumps over the time asleep.
        sleepy->poll();
        sleepy->suspend();
        now += step.asleepMs;
        sleepy->resume();
        sleepy->poll();
    }
    ASSERT_TRUE(answer.has_value()) << "still waiting after 16 s awake";
    EXPECT_TRUE(answer->networkError);
    EXPECT_EQ(sleepy->inFlight(), 0u);
}

}  // namespace
