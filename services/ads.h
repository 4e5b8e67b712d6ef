// Rewarded video adverts: the ad network's client behind a small interface, and the rewards a
// watched video earns (a tenth of the balance, for at most 1000 videos over the saved game).
#pragma once
#include <functional>
#include <memory>
#include <string>

namespace app {
struct Game;
}

namespace services {

enum class AdEvent { RewardEarned, NoVideoShown, Other };  // what the client reports of a video

class AdNetwork {  // the ad network's client; every result comes back later through the listener
  public:
    virtual ~AdNetwork() = default;
    virtual void init(const std::string& appId, const std::string& signature,
                      std::function<void(AdEvent)> listener) = 0;  // once per run
    virtual void startSession(const std::string& appId,
                              const std::string& signature) = 0;  // at each resumption
    virtual void showRewardedVideo() = 0;                         // ends in RewardEarned or NoVideoShown
};

struct AdSettings {  // the game's id and signature at the ad network
    std::string appId, signature;
};
AdSettings adSettingsFor(const std::string& platformName);  // the Android pair on "Android", else iOS

void initAds(app::Game& game);         // once, when the game scene's module loads; desktop client if none
void startAdSession(app::Game& game);  // on every resumption
void requestRewardedVideo(app::Game& game);      // the "Extra Points" row: always asks, even past the cap
void onAdEvent(app::Game& game, AdEvent event);  // grants or refuses the reward, or tells of no video

double adReward(double plainBalance);  // a tenth of the balance, to the whole point (an exact half up)

inline constexpr double maxAdRewards = 1000;  // rewards granted over the life of a saved game

// Our own full-screen "video" for the desktop; KENZULI_NO_ADS=1 makes it have none to show.
std::unique_ptr<AdNetwork> makeDesktopAdNetwork(app::Game& game);

}  // namespace services
