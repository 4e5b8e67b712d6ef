// The partner service's texts: form bodies with their digests, and the reading of answers.
#include <gtest/gtest.h>

#include "services/partner_protocol.h"

namespace {

using services::PartnerVerdict;
using services::readPartnerAnswer;

// Digests below were computed with sha1sum over the same texts.
TEST(PartnerProtocol, UserCheckBody) {
    // The digest covers device ID, name and shared secret joined without separators, here
    // "abc123Kage_Maru-7SharedSecret12345". The gameVersion field stays outside it.
    EXPECT_EQ(
        services::userCheckBody("abc123", "Kage_Maru-7", "SharedSecret12345"),
        "deviceID=abc123&checkUser=Kage_Maru-7&hash=97a14e2b86e1c6c40b1f095e0b5e17649e424123&gameVersion=16");
}

TEST(PartnerProtocol, PointsBody) {
    // Points and curReps join the digest between name and secret, so it runs over
    // "abc123Kage_Maru-712.5042SharedSecret12345". The texts "12.50" and "42" must be the same in
    // the fields and in the digest; hashing "12.5" would give another value.
    EXPECT_EQ(services::pointsBody("abc123", "Kage_Maru-7", "12.50", "42", "SharedSecret12345"),
              "deviceID=abc123&user=Kage_Maru-7&points=12.50&curReps=42&hash="
              "1a79df7c1e101e5c5d597f22078e9c9e412a948f"
              "&gameVersion=16");
}

TEST(PartnerProtocol, ValuesAreEncodedButHashedAsTheyAre) {
    // The digest is taken over the raw "dev/id+1" and "a b&c", while the fields carry the escaped
    // forms. Escaping before hashing would change the digest.
    EXPECT_EQ(services::pointsBody("dev/id+1", "Kage", "12.50", "a b&c", "SharedSecret12345"),
              "deviceID=dev%2Fid%2B1&user=Kage&points=12.50&curReps=a%20b%26c"
              "&hash=c9a0a8b3123fccc060bf78195d3bc45c4738727e&gameVersion=16");
}

TEST(PartnerProtocol, FormValue) {
    EXPECT_EQ(services::formValue("Az09_-."), "Az09_-.");
    EXPECT_EQ(services::formValue("a=b&c d%"), "a%3Db%26c%20d%25");
    // Escaping goes byte by byte: the two UTF-8 bytes of the accented letter become two escapes,
    // and the newline keeps its leading zero as %0A.
    EXPECT_EQ(services::formValue("caf\xc3\xa9\n"), "caf%C3%A9%0A");
    // The explicit length keeps the zero byte; built from the literal alone, the string would be
    // empty.
    EXPECT_EQ(services::formValue(std::string("\0", 1)), "%00");
}

TEST(PartnerProtocol, SendableNames) {
    // "Username" passes this check of characters, yet sendPointsToPartner sends nothing for it, so
    // that name is turned away apart from this rule.
    for (const char* name : {"Kage", "k", "Kage_Maru-7", "0", "Username"})
        EXPECT_TRUE(services::isSendableName(name));
    // A dot is refused here although formValue lets it through unescaped: the rule for names is
    // narrower than the one for form values.
    for (const char* name : {"", "Kage Maru", "a&b", "a=b", "a.b", "caf\xc3\xa9", "tab\t", "%41"})
        EXPECT_FALSE(services::isSendableName(name)) << name;
}

TEST(PartnerProtocol, PointsText) {
    EXPECT_EQ(services::pointsText(12.5), "12.50");
    EXPECT_EQ(services::pointsText(0), "0.00");
    EXPECT_EQ(services::pointsText(1234567.89), "1234567.89");
    // The sum is slightly above 0.3 as a double; two decimals hide the difference.
    EXPECT_EQ(services::pointsText(0.1 + 0.2), "0.30");
}

TEST(PartnerProtocol, Answers) {
    struct Case {
        const char* body;
        PartnerVerdict verdict;
        // Empty optionals mean the field is missing or of an unusable type, such as a numeric bulk
        // or a null cur_reps. An empty bulk text is still a value and stays distinct from none.
        std::optional<std::string> bulk, reps;
    };
    // The status has to be a JSON number: 1 and 1.0 are accepted, 0 and 2 refused, while text,
    // true and null give OtherStatus. Without a status, an object or valid JSON the answer is
    // Unreadable. A numeric cur_reps becomes text, since it is later echoed and hashed as text.
    const Case cases[] = {
        {R"({"status":1,"bulk":"User found","cur_reps":42})", PartnerVerdict::Accepted, "User found", "42"},
        {R"({"status":1.0,"cur_reps":"42"})", PartnerVerdict::Accepted, std::nullopt, "42"},
        {R"({"status":1,"cur_reps":4.25})", PartnerVerdict::Accepted, std::nullopt, "4.25"},
        {R"({"status":1,"cur_reps":1e20})", PartnerVerdict::Accepted, std::nullopt, "1e+20"},
        {R"({"status":1,"cur_reps":null})", PartnerVerdict::Accepted, std::nullopt, std::nullopt},
        {R"({"status":1})", PartnerVerdict::Accepted, std::nullopt, std::nullopt},
        {R"({"status":"1","bulk":"no"})", PartnerVerdict::OtherStatus, "no", std::nullopt},
        {R"({"status":true})", PartnerVerdict::OtherStatus, std::nullopt, std::nullopt},
        {R"({"status":0,"bulk":7})", PartnerVerdict::Refused, std::nullopt, std::nullopt},
        {R"({"status":null,"bulk":""})", PartnerVerdict::OtherStatus, "", std::nullopt},
        {R"({"status":2})", PartnerVerdict::Refused, std::nullopt, std::nullopt},
        {R"({"bulk":"x"})", PartnerVerdict::Unreadable, std::nullopt, std::nullopt},
        {R"([{"status":1}])", PartnerVerdict::Unreadable, std::nullopt, std::nullopt},
        {"1", PartnerVerdict::Unreadable, std::nullopt, std::nullopt},
        {"", PartnerVerdict::Unreadable, std::nullopt, std::nullopt},
        {"<html>", PartnerVerdict::Unreadable, std::nullopt, std::nullopt},
        {R"({"status":1,)", PartnerVerdict::Unreadable, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // Names the body in a failure message, as the checks below don't show which row they
        // belong to.
        SCOPED_TRACE(c.body);
        const auto a = readPartnerAnswer(c.body);
        EXPECT_EQ(a.verdict, c.verdict);
        EXPECT_EQ(a.bulk, c.bulk);
        EXPECT_EQ(a.curReps, c.reps);
    }
}

// Once the points may have reached the partner, only a definite answer settles a transfer.
TEST(PartnerProtocol, WhatAnAnswerToThePointsSettles) {
    using services::Settlement;
    struct Case {
        const char* body;
        Settlement settlement;
    };
    // NotReceived needs both a numeric status other than 1 and a bulk text, which may be empty.
    // The rest stays Unknown, because giving back points that were counted would let them be spent
    // twice.
    const Case cases[] = {
        {R"({"status":1,"bulk":"Points received."})", Settlement::Received},
        {R"({"status":1.0})", Settlement::Received},
        {R"({"status":0,"bulk":"Outdated request, please check the user again."})", Settlement::NotReceived},
        {R"({"status":2,"bulk":""})", Settlement::NotReceived},
        {R"({"status":0})", Settlement::Unknown},  // a refusal that says nothing is stated by nobody
        {R"({"status":0,"bulk":7})", Settlement::Unknown},
        {R"({"status":"1","bulk":"Points received."})", Settlement::Unknown},
        {R"({"status":"0","bulk":"No."})", Settlement::Unknown},
        {R"({"status":null,"bulk":"No."})", Settlement::Unknown},
        {R"({"bulk":"Points received."})", Settlement::Unknown},
        {"<html>oops</html>", Settlement::Unknown},
        {"", Settlement::Unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(services::pointsSettlement(readPartnerAnswer(c.body)), c.settlement);
    }
}

// A user check asked after the points request of "cur_reps" 7: the partner's count moved or not.
TEST(PartnerProtocol, WhatALaterUserCheckSettles) {
    using services::Settlement;
    struct Case {
        const char* body;
        // Whether the points request can no longer arrive late. It matters for an unchanged count;
        // a moved count is a receipt either way.
        bool lateReceiptsOver;
        Settlement settlement;
    };
    // Counts are compared as text after reading, so 7, "7" and 7.0 all match the "7" sent earlier.
    // A refusal of this check settles nothing, unlike a refusal of the points: it says nothing
    // about the earlier request.
    const Case cases[] = {
        {R"({"status":1,"bulk":"User found","cur_reps":8})", false, Settlement::Received},
        {R"({"status":1,"cur_reps":"8"})", true, Settlement::Received},
        {R"({"status":1,"cur_reps":7})", true, Settlement::NotReceived},
        {R"({"status":1,"cur_reps":"7"})", true, Settlement::NotReceived},  // echoed as the same text
        {R"({"status":1,"cur_reps":7.0})", true, Settlement::NotReceived},
        // The points request may still be on its way: not counted yet is not never counted.
        {R"({"status":1,"cur_reps":7})", false, Settlement::Unknown},
        {R"({"status":1})", true, Settlement::Unknown},
        {R"({"status":1,"cur_reps":null})", true, Settlement::Unknown},
        {R"({"status":"1","cur_reps":8})", true, Settlement::Unknown},
        {R"({"status":0,"bulk":"No KVG character named Kage was found."})", true, Settlement::Unknown},
        {"<html>oops</html>", true, Settlement::Unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(services::checkSettlement(readPartnerAnswer(c.body), "7", c.lateReceiptsOver),
                  c.settlement);
    }
}

TEST(PartnerProtocol, AnswersWithOddBytesNeverThrow) {
    // In turn: bytes that aren't valid UTF-8, two zero bytes kept by the explicit length, nesting
    // 10000 levels deep, and a number too large for a double.
    const std::string odd[] = {std::string("{\"status\":1,\"bulk\":\"\xff\xfe\"}"), std::string("\0\0", 2),
                               std::string(10000, '['), "{\"status\":1e999}"};
    // Just the absence of an exception is checked; which verdict these bodies get is left open.
    for (const auto& body : odd) EXPECT_NO_THROW(readPartnerAnswer(body));
}

}  // namespace
