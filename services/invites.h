// Friend invites through the social network: each friend invited for the first time earns a
// hundredth of the balance; the friends already paid for are kept in `facebookRequests`.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/clients.h"

namespace core {
struct Game;
}

namespace services {

using core::InviteEvent;
using core::SocialNetwork;

inline constexpr const char* invitationMessage = "Download this game and see if you can beat my score!";

void onFacebookRow(core::Game& game);  // the "Facebook" row: log in (every time), then invite
void onInviteEvent(core::Game& game, const InviteEvent& event);  // opens the dialog, or pays the invites

double inviteReward(double plainBalance, std::size_t friends);  // a hundredth of the balance per friend

// On the desktop: a login that always succeeds and an invite window of our own with sample friends.
std::unique_ptr<SocialNetwork> makeDesktopSocialNetwork(core::Game& game);

}  // namespace services
