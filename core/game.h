// The game's shared state: the saved values, the loading scene's values, the services the game talks
// to, the store and the web services' addresses. One object, passed to whoever needs it. A scene keeps
// its own state and hears of changes to the shared values by subscribing to the subjects below.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/clients.h"
#include "engine/observer.h"
#include "engine/platform.h"
#include "engine/storage/store.h"
#include "model/holdings.h"
#include "model/rewarded_friends.h"
#include "model/scrambled.h"

namespace core {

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

    // What the layers above hear of, so that this layer never calls up.
    engine::Subject<> balanceChanged;    // after addPoints: the game scene redraws its balance label
    engine::Subject<> ppsChanged;        // after recalculatePPS: the game scene redraws its PPS label
    engine::Subject<> transfersChanged;  // a transfer started, changed stage or settled: redraw it

    // persistence/'s saves, for the services beside it, which do not include it; start-up sets them.
    struct SaveHooks {
        std::function<void()> save;  // persistence::saveGame: the six saved values, the time asked
        // persistence::saveNow: the same write without asking the time; false when the store took
        // no write. A partner transfer goes on only once it is stored.
        std::function<bool()> saveNow;
    } saveHooks;

    std::unique_ptr<AdNetwork> ads;         // rewarded video client
    std::unique_ptr<SocialNetwork> social;  // friend invites client
    std::unique_ptr<PartnerState> partner;  // transfers under way

    std::string storePath;  // file of the saved state
    // Scheme and host of the two web services; the build's settings, unless a test points elsewhere.
    std::string timeServerUrl, partnerServerUrl;
    long long frameCount = 0;  // frames seen by the desktop memory monitor
};

void requestSave(Game& game);     // runs `saveHooks.save`; nothing while start-up has set none
bool requestSaveNow(Game& game);  // runs `saveHooks.saveNow`; false while start-up has set none

}  // namespace core
