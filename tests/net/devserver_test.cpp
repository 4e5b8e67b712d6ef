// The development server speaks the time and partner protocols exactly, digests included.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <nlohmann/json.hpp>

#include "config/build_settings.h"
#include "engine/net/curl_http.h"
#include "support/devserver_support.h"

namespace {

using nettest::sha1Hex;
using nlohmann::json;

// Starts one development server for the whole suite and checks from outside, over HTTP, how it
// answers the time and partner requests. The tests share that server through a static pointer, so
// its clock, modes and received points would carry over if each test did not begin with a reset. A
// test steers the server through the /__control paths, then plays the game's part by posting form
// bodies signed with digests computed here. Transfers depend on order: a check answers with
// cur_reps, and the points request must send that count back.
class DevServerTest : public ::testing::Test {
  protected:
    // Ghost is the one name the server is told not to know; the refusal cases depend on it.
    static void SetUpTestSuite() { server = new nettest::DevServer({"--unknown-user", "Ghost"}); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    // A fatal failure here makes GoogleTest skip the test body, so no test runs against a server
    // that did not start.
    void SetUp() override {
        ASSERT_TRUE(server->running()) << "the devserver did not start";
        control("/__control/reset");
    }

    // Parsing runs with exceptions off, so a body that is not JSON comes back as a discarded value
    // instead of throwing. The same holds for time() and partner(), which lets the no-json tests
    // ask is_discarded().
    json control(const std::string& pathAndQuery) {
        const engine::HttpResponse response = nettest::fetch(*client, server->url(pathAndQuery));
        EXPECT_EQ(response.status, 200) << pathAndQuery;
        return json::parse(response.body, nullptr, false);
    }
    json time() { return json::parse(nettest::fetch(*client, server->url(timePath)).body, nullptr, false); }
    // The body goes out as given, so a caller who needs percent-encoding must write it in.
    json partner(const std::string& body) {
        return json::parse(nettest::fetchPost(*client, server->url(partnerPath), body).body, nullptr, false);
    }

    // Request 1 as the game writes it.
    static std::string checkBody(const std::string& device, const std::string& name) {
        // The digest covers the values joined without separators, for dev1 and Ninja the text
        // "dev1Ninja" followed by the secret. gameVersion is not part of it.
        return "deviceID=" + device + "&checkUser=" + name +
               "&hash=" + sha1Hex(device + name + config::partnerSharedSecret) + "&gameVersion=16";
    }
    // Request 2 as the game writes it.
    static std::string pointsBody(const std::string& device, const std::string& name,
                                  const std::string& points, const std::string& curReps) {
        // Points and curReps are taken as text because the digest covers their exact characters:
        // "12.50" and "12.5" sign differently.
        return "deviceID=" + device + "&user=" + name + "&points=" + points + "&curReps=" + curReps +
               "&hash=" + sha1Hex(device + name + points + curReps + config::partnerSharedSecret) +
               "&gameVersion=16";
    }
    // Takes text rather than a number so that it serves both the integer answer and the string
    // one.
    static std::string timeDigest(const std::string& timeText) {
        return sha1Hex(timeText + "-" + config::timeHashSalt);
    }

    static constexpr const char* timePath = "/zorvix/appTimestamp.php";
    static constexpr const char* partnerPath = "/zorvix/kenzuli.php";
    static nettest::DevServer* server;
    // GoogleTest builds a new fixture object for each test, so the client is new each time while
    // the server stays.
    std::unique_ptr<engine::HttpClient> client = engine::makeCurlHttpClient();
};

nettest::DevServer* DevServerTest::server = nullptr;

TEST_F(DevServerTest, TimeAnswerCarriesTheDigestOfTimeAndSalt) {
    const json answer = time();
    ASSERT_TRUE(answer["time"].is_number_integer()) << answer.dump();
    const long long now = answer["time"];
    EXPECT_NEAR(static_cast<double>(now), static_cast<double>(std::time(nullptr)), 60.0);
    EXPECT_EQ(answer["hash"], timeDigest(std::to_string(now)));

    // Tests simulate hours away by moving the server clock.
    EXPECT_NEAR(control("/__control/time?advance=36000")["time"].get<double>() - now, 36000.0, 5.0);
    const long long later = time()["time"];
    EXPECT_NEAR(static_cast<double>(later - now), 36000.0, 5.0);
    // Setting the clock replaces the earlier advance: the answer is expected near 2000000000, not
    // 36000 seconds beyond it.
    control("/__control/time?set=2000000000");
    const json set = time();
    EXPECT_NEAR(set["time"].get<double>(), 2000000000.0, 5.0);
    EXPECT_EQ(set["hash"], timeDigest(std::to_string(set["time"].get<long long>())));
}

TEST_F(DevServerTest, TimeFailureModes) {
    control("/__control/mode?set=wrong-digest");
    const json wrong = time();
    ASSERT_TRUE(wrong["time"].is_number_integer());
    // The wrong digest still has the 40 characters of a SHA-1 in hex, so only its value gives it
    // away.
    EXPECT_EQ(wrong["hash"].get<std::string>().size(), 40u);
    EXPECT_NE(wrong["hash"], timeDigest(std::to_string(wrong["time"].get<long long>())));

    // The digest is now expected to be right again, since setting a mode replaces the one before.
    // It is taken over the bare digits, without the JSON quotes.
    control("/__control/mode?set=string-status&scope=time");
    const json text = time();
    ASSERT_TRUE(text["time"].is_string());
    EXPECT_EQ(text["hash"], timeDigest(text["time"].get<std::string>()));

    // A mode scoped to the partner leaves the time server alone.
    control("/__control/mode?set=no-json&scope=partner");
    EXPECT_TRUE(time()["time"].is_number_integer());
    EXPECT_TRUE(partner(checkBody("dev1", "Ninja")).is_discarded());
}

TEST_F(DevServerTest, CheckThenTransferAddsPointsOnce) {
    const json check = partner(checkBody("dev-1", "Ninja_7"));
    EXPECT_EQ(check["status"], 1);
    EXPECT_EQ(check["bulk"], "User found");
    ASSERT_TRUE(check["cur_reps"].is_number_integer());
    const std::string reps = std::to_string(check["cur_reps"].get<long long>());

    const json sent = partner(pointsBody("dev-1", "Ninja_7", "12.50", reps));
    EXPECT_EQ(sent["status"], 1);
    EXPECT_EQ(sent["bulk"], "Points received.");
    const std::string total = nettest::fetch(*client, server->url("/__control/received?user=Ninja_7")).body;
    // Compared as raw text, because parsing would turn 12.50 into 12.5 and hide the two decimals.
    EXPECT_EQ(total, R"({"user":"Ninja_7","received":12.50})");

    // Replaying the same transfer is refused: cur_reps moved on with the receipt.
    EXPECT_EQ(partner(pointsBody("dev-1", "Ninja_7", "12.50", reps))["status"], 0);
    const json again = partner(checkBody("dev-1", "Ninja_7"));
    EXPECT_NE(again["cur_reps"], check["cur_reps"]);
    const std::string next = std::to_string(again["cur_reps"].get<long long>());
    EXPECT_EQ(partner(pointsBody("dev-1", "Ninja_7", "0.75", next))["status"], 1);
    // 12.50 and 0.75 make 13.25; had the replay been counted too, the total would be 25.75.
    EXPECT_EQ(nettest::fetch(*client, server->url("/__control/received-all")).body,
              R"({"received":{"Ninja_7":13.25}})");
}

TEST_F(DevServerTest, FormValuesAreUrlDecodedBeforeHashing) {
    const std::string device = "dev-1";
    // Signed over the decoded "dev-1" while the body carries "dev%2D1", so a server hashing the
    // raw text would refuse the request.
    const std::string hash = sha1Hex(device + "Ninja" + config::partnerSharedSecret);
    EXPECT_EQ(partner("deviceID=dev%2D1&checkUser=Ninja&hash=" + hash + "&gameVersion=16")["status"], 1);
}

TEST_F(DevServerTest, RefusalsCarryTheServersWords) {
    // A real count is fetched first, so that the cases using it are refused for the fault they
    // name and not for a stale count.
    const std::string reps =
        std::to_string(partner(checkBody("dev1", "Kunoichi"))["cur_reps"].get<long long>());
    struct Case {
        const char* what;
        std::string body;
        std::string bulk;
    };
    // Bodies built by the helpers carry a correct digest, so their refusals come from the checks
    // on name, amount or count. The stale case appends a digit before signing, turning a count of
    // 7 into 70.
    const Case cases[] = {
        {"wrong check digest",
         "deviceID=dev1&checkUser=Kunoichi&hash=" + std::string(40, '0') + "&gameVersion=16",
         "Invalid request signature."},
        {"wrong points digest",
         "deviceID=dev1&user=Kunoichi&points=1.00&curReps=" + reps + "&hash=" + std::string(40, 'a') +
             "&gameVersion=16",
         "Invalid request signature."},
        {"unknown name", checkBody("dev1", "Ghost"), "No KVG character named Ghost was found."},
        {"name the game cannot type", checkBody("dev1", "Bad.Name"),
         "No KVG character named Bad.Name was found."},
        {"points to an unknown name", pointsBody("dev1", "Ghost", "1.00", "1"),
         "No KVG character named Ghost was found."},
        {"points without two decimals", pointsBody("dev1", "Kunoichi", "1.5", reps),
         "Invalid points amount."},
        {"stale cur_reps", pointsBody("dev1", "Kunoichi", "1.00", reps + "0"),
         "Outdated request, please check the user again."},
        {"never checked", pointsBody("dev1", "Shinobi", "1.00", "1"),
         "Outdated request, please check the user again."},
        {"neither request", "deviceID=dev1&gameVersion=16", "Invalid request."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const json answer = partner(c.body);
        EXPECT_EQ(answer["status"], 0);
        EXPECT_EQ(answer["bulk"], c.bulk);
    }
    // Covers all the cases at once: no refusal may have credited anything, and the successful
    // check adds no entry either.
    EXPECT_EQ(nettest::fetch(*client, server->url("/__control/received-all")).body, R"({"received":{}})");
}

TEST_F(DevServerTest, PartnerTypeModes) {
    control("/__control/mode?set=string-reps&scope=partner");
    const json check = partner(checkBody("dev1", "Ninja"));
    ASSERT_TRUE(check["cur_reps"].is_string());
    // The string is passed on unchanged, as both the form value and the digest need text.
    const std::string reps = check["cur_reps"];

    control("/__control/mode?set=string-status&scope=partner");
    EXPECT_EQ(partner(pointsBody("dev1", "Ninja", "2.00", reps))["status"], "1");
    EXPECT_EQ(partner(checkBody("dev1", "Ghost"))["status"], 0);  // refusals keep their number
}

// What a transfer left unknown is settled by: a character's cur_reps moves with every receipt and
// only then. Checks, refusals and requests that were not processed leave it where it was. A mode
// scoped to the points requests answers the checks as usual.
TEST_F(DevServerTest, TheCountMovesWithEveryReceiptAndOnlyThen) {
    // Each call sends a whole check request, so comparing two calls also shows that checking does
    // not move the count.
    const auto reps = [&] { return partner(checkBody("dev1", "Ninja")).value("cur_reps", -1LL); };
    const long long first = reps();
    EXPECT_EQ(reps(), first);
    // Correctly signed, but the count is five ahead, so it must be refused and leave the count
    // alone.
    EXPECT_EQ(partner(pointsBody("dev1", "Ninja", "1.00", std::to_string(first + 5)))["status"], 0);
    EXPECT_EQ(reps(), first);
    control("/__control/mode?set=no-json&scope=points");
    EXPECT_TRUE(partner(pointsBody("dev1", "Ninja", "1.00", std::to_string(first))).is_discarded());
    EXPECT_EQ(reps(), first);
    control("/__control/mode?set=string-status&scope=points");
    // The same body that went unprocessed under no-json is accepted now, which works only because
    // the count had not moved.
    EXPECT_EQ(partner(pointsBody("dev1", "Ninja", "1.00", std::to_string(first)))["status"], "1");
    EXPECT_EQ(reps(), first + 1);
    // Three requests of 1.00 were sent, but only the last was received.
    EXPECT_EQ(nettest::fetch(*client, server->url("/__control/received?user=Ninja")).body,
              R"({"user":"Ninja","received":1.00})");
}

}  // namespace
