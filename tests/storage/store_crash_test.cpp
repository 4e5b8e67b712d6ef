// A save killed at any moment leaves either the previous save or the new one, never a mix.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <random>
#include <thread>

#include "engine/storage/store.h"
#include "temp_dir.h"

namespace {

using engine::KeyValueStore;
using nlohmann::json;

constexpr const char* kKey = "testKey123456";

// The six keys of one save, each derived from the save's number n.
std::vector<std::pair<std::string, json>> saveNumber(int64_t n) {
    return {
        {"pointsX", 4711 + std::sqrt(static_cast<double>(n))},
        {"adsViewed", n},
        {"buildings5", json{{"Ninja", 4711 + n / 7.0}}.dump()},
        {"fbrequests", json{{std::to_string(100000 + n), true}}},
        {"KVGname", "ninja" + std::to_string(n)},
        {"runningOffline", 4711 + n / 3.0},
    };
}

// The save number the store's entries all agree on, -1 for no save yet; fails on a mix.
int64_t savedNumber(const KeyValueStore& store) {
    const auto ads = store.get("adsViewed");
    if (!ads) {
        for (const auto& [key, value] : saveNumber(0))
            EXPECT_FALSE(store.get(key)) << key << " without adsViewed";
        return -1;
    }
    const int64_t n = ads->get<int64_t>();
    for (const auto& [key, value] : saveNumber(n))
        EXPECT_EQ(store.get(key), value) << key << " of save " << n;
    return n;
}

// Runs in the forked child: only store code, then _exit. Saves until killed (or a safety limit);
// writes one byte to `opened` once the store is open, before its first save.
[[noreturn]] void saveForever(const std::string& path, int opened) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    auto store = KeyValueStore::open(path, kKey);
    const char byte = 1;
    if (::write(opened, &byte, 1) != 1) _exit(2);
    const auto ads = store->get("adsViewed");
    int64_t n = ads && ads->is_number_integer() ? ads->get<int64_t>() + 1 : 0;
    while (std::chrono::steady_clock::now() < deadline) store->setMany(saveNumber(n++));
    _exit(0);
}

TEST(StoreCrash, KilledSavesLeaveOneWholeSave) {
    kz_test::TempDir dir;
    const std::string path = dir.file("settings-2");
    std::mt19937 rng(4711);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    int64_t last = -1;
    int advanced = 0;
    for (int kill = 0; kill < 200; ++kill) {
        int opened[2];
        ASSERT_EQ(::pipe(opened), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveForever(path, opened[1]);
        ::close(opened[1]);
        // Every other kill waits until the child has opened the store, so that on a slow or loaded
        // machine (the sanitizers' build) those still land among its saves; the rest land anywhere,
        // the opening included.
        char byte = 0;
        if (kill % 2 == 0) {
            ASSERT_EQ(::read(opened[0], &byte, 1), 1) << "the child never opened the store";
        }
        ::close(opened[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own";

        auto store = KeyValueStore::open(path, kKey);
        ASSERT_TRUE(store->movedAsidePath().empty()) << "kill " << kill << " damaged the file";
        EXPECT_EQ(store->verify(), 0);
        const int64_t n = savedNumber(*store);
        ASSERT_FALSE(::testing::Test::HasFailure()) << "after kill " << kill;
        EXPECT_GE(n, last) << "a committed save was lost";  // each child goes on from what it found
        if (n > last) ++advanced;
        last = n;
    }
    // Most kills come after the child's first commit; otherwise the test proved little.
    EXPECT_GT(advanced, 60);  // about 165 of 200 here, also with six copies running at once
}

}  // namespace
