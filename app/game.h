// The game's own state: the shared values every part of the game reads and writes, the scene's
// elements, and the services the game talks to. One object, passed to whoever needs it.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/holdings.h"
#include "platform/platform.h"
#include "scenes/mainGame/scene_state.h"

namespace persistence {
class SaveLoad;
}
namespace services {
class AdNetwork;
class SocialNetwork;
struct PartnerState;
}

namespace app {

struct Game {
    explicit Game(platform::Platform& platform);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    platform::Platform& platform;

    // Shared values of the running game.
    double points;            // balance, scrambled
    model::Buildings buildings;  // structure name -> scrambled level
    double pointsPerSecond;   // scrambled; recomputed from buildings, never saved
    double adsViewed = 0;     // plain count of granted advert rewards
    std::map<std::string, bool> facebookRequests;  // friend id text -> true once rewarded
    std::string KVGname;      // partner-game character of the last successful transfer
    double runningOffline = 0;  // plain 0 (no marker) or the scrambled server time at suspension
    double currentTime;       // scrambled last verified server time, scrambled 0 when none

    // Set by the loading scene.
    bool isTablet = false;
    double GUIScale = 1;
    std::vector<std::shared_ptr<platform::Sound>> tones;  // the seven tap sounds
    std::string gFBappID;

    std::unique_ptr<persistence::SaveLoad> saveLoad;  // open once the loading scene opened the store

    scenes::MainGameState scene;  // the game scene's elements and its tick, tap and shop state

    std::unique_ptr<services::AdNetwork> ads;         // rewarded video client
    std::unique_ptr<services::SocialNetwork> social;  // friend invites client
    std::unique_ptr<services::PartnerState> partner;  // transfers under way

    std::string storePath;  // file of the saved state
    // Scheme and host of the two web services; the build's settings, unless a test points elsewhere.
    std::string timeServerUrl, partnerServerUrl;
    long long frameCount = 0;  // frames seen by the desktop memory monitor
};

}  // namespace app
