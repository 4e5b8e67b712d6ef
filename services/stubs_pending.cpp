// Row actions whose services are not wired yet: they do nothing.
#include "app/game.h"
#include "services/ads.h"
#include "services/invites.h"
#include "services/partner.h"

namespace services {

void initAds(app::Game&) {}
void startAdSession(app::Game&) {}
void requestRewardedVideo(app::Game&) {}
void onAdEvent(app::Game&, AdEvent) {}
void onFacebookRow(app::Game&) {}
void onInviteEvent(app::Game&, const InviteEvent&) {}
void onSendPointsRow(app::Game&) {}
void sendPointsToPartner(app::Game&, const std::string&) {}

}  // namespace services
