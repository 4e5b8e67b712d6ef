// The rewarded friends' text, written straight from the map, must be the very text the map gives as
// a JSON object: the stored entry and its digest stay what they always were.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "persistence/friends_text.h"

namespace {

using Friends = std::map<std::string, bool>;

TEST(FriendsTextTest, IsTheMapsJsonTextByteForByte) {
    const struct {
        const char* name;
        Friends friends;
    } cases[] = {
        {"none", {}},
        {"one", {{"100000000000001", true}}},
        {"several, in key order", {{"9", true}, {"10", false}, {"100000000000002", true}, {"0115", true}}},
        {"quote, backslash and slash", {{"a\"b", true}, {"c\\d", true}, {"e/f", false}}},
        {"control characters",
         {{"line\nbreak", true}, {"tab\t\b\f\r", true}, {std::string("\x01\x1f\x7f"), true}}},
        {"empty id", {{"", true}}},
        {"beyond ASCII", {{"\xc3\xa9t\xc3\xa9", true}, {"\xf0\x9f\x8c\x9f", false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto text = persistence::friendsText(c.friends);
        ASSERT_TRUE(text);
        EXPECT_EQ(*text,
                  nlohmann::json(c.friends).dump(-1, ' ', false, nlohmann::json::error_handler_t::strict));
        EXPECT_EQ(nlohmann::json::parse(*text).get<Friends>(), c.friends);
    }
}

// A text the JSON library would refuse to write is not written either: the store refuses it then.
TEST(FriendsTextTest, AnIdThatIsNotUtf8HasNoText) {
    EXPECT_FALSE(persistence::friendsText(Friends{{"100000000000001", true}, {"bad\xff", true}}));
}

}  // namespace
