// The game's shared state: the saved values, the loading scene's values, the services the game talks
// to, the store and the web services' addresses. One object, passed to whoever needs it. A scene keeps
// its own state here (`sceneState`) and learns of changes to the shared values through the hooks.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/clients.h"
#include "engine/platform.h"
#include "engine/storage/store.h"
#include "model/holdings.h"
#include "model/rewarded_friends.h"
#include "model/scrambled.h"

namespace core {

struct SceneState {  // what a scene keeps in the context; the scene alone knows its real type
    virtual ~SceneState() = default;
};

struct Game {
    explicit Game(engine::Platform& platform);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    engine::Platform& platform;

    // Shared values of the running game.
    model::Scrambled points;                  // balance; changed only through the economy (core/economy.h)
    model::Buildings buildings;               // structure name -> scrambled level
    model::Scrambled pointsPerSecond;         // recomputed from buildings, never saved
    double adsViewed = 0;                     // plain count of granted advert rewards
    model::RewardedFriends facebookRequests;  // friend id text -> true once rewarded
    std::string KVGname;                      // partner-game character of the last successful transfer
    // The verified server time at suspension; empty: no marker (saved as the plain 0).
    std::optional<model::Scrambled> runningOffline;
    model::Scrambled currentTime;  // last verified server time, scrambled 0 when none

    // Set by the loading scene.
    bool isTablet = false;
    double GUIScale = 1;
    std::vector<std::shared_ptr<engine::Sound>> tones;  // the seven tap sounds
    std::string gFBappID;

    std::unique_ptr<engine::KeyValueStore> store;   // "settings-2", open once the loading scene opened it
    struct SaveRecord {                             // what the saves so far leave for the next one
        std::optional<std::uint64_t> friendsSaved;  // facebookRequests.changes() at the last save of them
        bool cannotSaveShown = false;  // told that progress cannot be saved; no save has worked since
    } saveRecord;

    std::unique_ptr<SceneState> sceneState;  // the game scene's elements and its tick, tap and shop state

    // Hooks the layers above set, so that this layer never calls up.
    std::function<void()> balanceChanged;  // after addPoints: the game scene redraws its balance label
    std::function<void()> ppsChanged;      // after recalculatePPS: the game scene redraws its PPS label
    std::function<void()> saveGame;        // writes the six saved values; set at start-up
    // The same write without asking the server for the time; false when the store took no write.
    // A partner transfer goes on only once it is stored (set at start-up; unset, nothing is).
    std::function<bool()> saveNow;
    std::function<void()> transfersChanged;  // a transfer started, changed stage or settled: redraw it

    std::unique_ptr<AdNetwork> ads;         // rewarded video client
    std::unique_ptr<SocialNetwork> social;  // friend invites client
    std::unique_ptr<PartnerState> partner;  // transfers under way

    std::string storePath;  // file of the saved state
    // Scheme and host of the two web services; the build's settings, unless a test points elsewhere.
    std::string timeServerUrl, partnerServerUrl;
    long long frameCount = 0;  // frames seen by the desktop memory monitor
};

void saveGame(Game& game);  // runs the `saveGame` hook; nothing while start-up has set none
bool saveNow(Game& game);   // runs the `saveNow` hook; false while start-up has set none

}  // namespace core
