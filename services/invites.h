// Friend invites through the social network: each friend invited for the first time earns a
// hundredth of the balance.
#pragma once
#include <functional>
#include <optional>
#include <string>

namespace app {
struct Game;
}

namespace services {

struct InviteEvent {
    enum class Kind { Login, Dialog, Other } kind = Kind::Other;
    bool loginSucceeded = false;
    std::optional<std::string> answer;  // the app-request dialog's answer text, when it carries one
};

class SocialNetwork {  // the social network's client
public:
    virtual ~SocialNetwork() = default;
    virtual void login(const std::string& appId, std::function<void(const InviteEvent&)> listener) = 0;
    virtual void showRequestDialog(const std::string& message) = 0;
};

void onFacebookRow(app::Game& game);  // the "Facebook" row: log in, then invite
void onInviteEvent(app::Game& game, const InviteEvent& event);

}  // namespace services
