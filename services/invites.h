// Friend invites through the social network: each friend invited for the first time earns a
// hundredth of the balance; the friends already paid for are kept in `facebookRequests`.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace app {
struct Game;
}

namespace services {

struct InviteEvent {  // what the social network's client reports
    enum class Kind { Login, Dialog, Other } kind = Kind::Other;
    bool loginSucceeded = false;        // for a login event
    std::optional<std::string> answer;  // the app-request dialog's answer text, when it carries one
};

class SocialNetwork {  // the social network's client; results come back later through the listener
  public:
    virtual ~SocialNetwork() = default;
    virtual void login(const std::string& appId, std::function<void(const InviteEvent&)> listener) = 0;
    virtual void showRequestDialog(const std::string& message) = 0;  // ends in a dialog event
};

inline constexpr const char* invitationMessage = "Download this game and see if you can beat my score!";

void onFacebookRow(app::Game& game);  // the "Facebook" row: log in (every time), then invite
void onInviteEvent(app::Game& game, const InviteEvent& event);  // opens the dialog, or pays the invites

double inviteReward(double plainBalance, std::size_t friends);  // a hundredth of the balance per friend

// On the desktop: a login that always succeeds and an invite window of our own with sample friends.
std::unique_ptr<SocialNetwork> makeDesktopSocialNetwork(app::Game& game);

}  // namespace services
