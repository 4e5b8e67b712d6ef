/*
 * Connects the ad network's client to the player's balance. initAds makes sure there is a client
 * and gives it a listener that passes every event to onAdEvent, which grants points or shows an
 * alert. A request for a video returns nothing, as its outcome comes back through that listener,
 * so initAds has to run first. The saved count adsViewed limits how many rewards are paid.
 */
#include "services/ads.h"

#include "config/build_settings.h"
#include "core/economy.h"
#include "core/game.h"
#include "core/global_functions.h"
#include "model/number_format.h"
#include "model/scrambled.h"
#include "toolkit/ui.h"

namespace services {
namespace {

void okayAlert(core::Game& game, const std::string& title, const std::string& message) {
    game.platform.ui().showAlert(title, message, {"Okay"}, core::emptyListener,
                                 toolkit::AlertCopies::Allowed);
}

AdSettings currentSettings(core::Game& game) {
    return adSettingsFor(game.platform.device().info().platformName);
}

void grantReward(core::Game& game) {
    // The count is compared before it is raised: at 999 one more reward is paid, and at 1000 the
    // player only gets the message.
    if (game.adsViewed >= maxAdRewards) {
        okayAlert(game, "No more rewards for you",
                  "You have claimed points from " + model::formatGeneral(maxAdRewards) +
                      " ads. Thank you for your support! No more ad rewards for you though.");
        return;
    }
    // The reward is worked out from the balance before it is added, so a balance of 1234 earns
    // 123.
    const double reward = adReward(model::decodeValue(game.points));
    core::addPoints(game, reward);
    game.adsViewed += 1;
    okayAlert(
        game, "Extra Points!",
        "You have claimed " + model::formatGeneral(reward) +
            " extra points from having viewed ads. Thank you for your support! The more support we get, "
            "the more updates we will bring.");
}

}  // namespace

AdSettings adSettingsFor(const std::string& platformName) {
    // Every name other than "Android", a desktop's included, gets the iOS pair.
    if (platformName == "Android") return {config::adAppIdAndroid, config::adAppSignatureAndroid};
    return {config::adAppIdIos, config::adAppSignatureIos};
}

double adReward(double plainBalance) {
    return model::roundToWhole(plainBalance / 10);
}

void initAds(core::Game& game) {
    // A client that was set beforehand is kept; the desktop one only fills the gap.
    if (!game.ads) game.ads = makeDesktopAdNetwork(game);
    const AdSettings s = currentSettings(game);
    // The listener holds the game by reference, so the game must outlive any event the client can
    // still deliver.
    game.ads->init(s.appId, s.signature, [&game](AdEvent event) { onAdEvent(game, event); });
}

void startAdSession(core::Game& game) {
    if (!game.ads) return;
    const AdSettings s = currentSettings(game);
    game.ads->startSession(s.appId, s.signature);
}

void requestRewardedVideo(core::Game& game) {
    if (game.ads) game.ads->showRewardedVideo();
}

void onAdEvent(core::Game& game, AdEvent event) {
    switch (event) {
        case AdEvent::RewardEarned:
            grantReward(game);
            break;
        case AdEvent::NoVideoShown:
            okayAlert(game, "No ads currently",
                      "There are not any ads to be displayed currently. Please try again later.");
            break;
        case AdEvent::Other:
            break;
    }
}

}  // namespace services
