// Rewarded video adverts: the ad network client behind a small interface, and the rewards.
#pragma once
#include <functional>
#include <string>

namespace app {
struct Game;
}

namespace services {

enum class AdEvent { RewardEarned, NoVideoShown, Other };  // what the client reports

class AdNetwork {  // the ad network's client
public:
    virtual ~AdNetwork() = default;
    virtual void init(const std::string& appId, const std::string& signature,
                      std::function<void(AdEvent)> listener) = 0;
    virtual void startSession(const std::string& appId, const std::string& signature) = 0;
    virtual void showRewardedVideo() = 0;
};

void initAds(app::Game& game);               // once, when the game scene's module loads
void startAdSession(app::Game& game);        // on every resumption
void requestRewardedVideo(app::Game& game);  // the "Extra Points" row
void onAdEvent(app::Game& game, AdEvent event);

inline constexpr double maxAdRewards = 1000;

}  // namespace services
