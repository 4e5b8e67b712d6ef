#include "model/rewarded_friends.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using model::RewardedFriends;

// A save skips the map when its count stands still, so every way to change it must move the count,
// and reading must not.
TEST(RewardedFriends, EveryChangeMovesTheCountAndReadingDoesNot) {
    struct Case {
        const char* name;
        std::function<void(RewardedFriends&)> act;
        bool changes;
    } cases[] = {
        {"write an id", [](auto& f) { f["100000000000003"] = true; }, true},
        {"clear", [](auto& f) { f.clear(); }, true},
        {"erase an id", [](auto& f) { f.erase("100000000000001"); }, true},
        {"erase an id it does not hold", [](auto& f) { f.erase("100000000000002"); }, false},
        {"assign a map",
         [](auto& f) {
             f = RewardedFriends::Map{{"7", true}};
         },
         true},
        // Another object with the same count: taking its count would hide the change.
        {"assign a copy", [](auto& f) { f = RewardedFriends(f); }, true},
        {"read", [](auto& f) { (void)(f.count("1") + f.size() + f.empty() + (f.begin() == f.end())); },
         false},
        {"compare", [](auto& f) { (void)(f == RewardedFriends::Map{}); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RewardedFriends friends(RewardedFriends::Map{{"100000000000001", true}});
        const auto before = friends.changes();
        c.act(friends);
        EXPECT_EQ(friends.changes() != before, c.changes);
    }
}

}  // namespace
