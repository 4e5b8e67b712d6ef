/*
 * Pays the player for newly invited friends. The row logs in, a successful login opens the request
 * dialog, and the dialog's answer is searched for friends not yet paid for; both outcomes come
 * back through onInviteEvent. The paid ids stay in the game, so a later answer naming them again
 * earns nothing.
 */
#include "services/invites.h"

#include "core/economy.h"
#include "core/game.h"
#include "core/global_functions.h"
#include "model/number_format.h"
#include "model/scrambled.h"
#include "services/invite_answer.h"
#include "toolkit/ui.h"

namespace services {
namespace {

void rewardInvites(core::Game& game, const std::string& answer) {
    const auto friends = newlyInvitedFriends(answer, game.facebookRequests);
    if (friends.empty()) return;
    for (const auto& id : friends) game.facebookRequests[id] = true;
    const double reward = inviteReward(model::decodeValue(game.points), friends.size());
    game.platform.ui().showAlert(
        "Extra Points!",
        "You have claimed " + model::formatGeneral(reward) +
            " extra points by inviting facebook friends. Thank you for your support! The "
            "more support we get, the more updates we will bring.",
        {"Okay"}, [](int button) { core::emptyListener(button); });
    core::addPoints(game, reward);
    // Requested after both changes, so that the save covers the paid ids together with the points.
    core::requestSave(game);
}

}  // namespace

double inviteReward(double plainBalance, std::size_t friends) {
    return model::roundToWhole(plainBalance * static_cast<double>(friends)) / 100;
}

void onFacebookRow(core::Game& game) {
    if (!game.social) game.social = makeDesktopSocialNetwork(game);
    game.social->login(game.gFBappID, [&game](const InviteEvent& event) { onInviteEvent(game, event); });
}

void onInviteEvent(core::Game& game, const InviteEvent& event) {
    switch (event.kind) {
        case InviteEvent::Kind::Login:
            if (event.loginSucceeded && game.social) game.social->showRequestDialog(invitationMessage);
            break;
        case InviteEvent::Kind::Dialog:
            if (event.answer) rewardInvites(game, *event.answer);
            break;
        case InviteEvent::Kind::Other:
            break;
    }
}

}  // namespace services
