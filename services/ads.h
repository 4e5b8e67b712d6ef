// Rewarded video adverts: the ad network's client behind a small interface, and the rewards a
// watched video earns (a tenth of the balance, for at most 1000 videos over the saved game).
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/clients.h"

namespace core {
struct Game;
}

namespace services {

using core::AdEvent;
using core::AdNetwork;

struct AdSettings {  // the game's id and signature at the ad network
    std::string appId, signature;
};
AdSettings adSettingsFor(const std::string& platformName);  // the Android pair on "Android", else iOS

void initAds(core::Game& game);         // once, when the game scene's module loads; desktop client if none
void startAdSession(core::Game& game);  // on every resumption
void requestRewardedVideo(core::Game& game);      // the "Extra Points" row: always asks, even past the cap
void onAdEvent(core::Game& game, AdEvent event);  // grants or refuses the reward, or tells of no video

double adReward(double plainBalance);  // a tenth of the balance, to the whole point (an exact half up)

inline constexpr double maxAdRewards = 1000;  // rewards granted over the life of a saved game

// Our own full-screen "video" for the desktop; KENZULI_NO_ADS=1 makes it have none to show.
std::unique_ptr<AdNetwork> makeDesktopAdNetwork(core::Game& game);

}  // namespace services
