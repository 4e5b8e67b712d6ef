// The desktop's social client: a login that always succeeds and an app-request dialog of our own
// (a window listing sample friends with check boxes), answering as the phone's dialog does.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/desktop_clients.h"
#include "services/invites.h"

namespace toolkit {
class CheckBox;
class Window;
}  // namespace toolkit

namespace services {

struct SampleFriend {  // a made-up friend of the desktop dialog
    const char* name;
    const char* id;      // digits, as the social network's ids
    const char* avatar;  // an image of ours
};
const std::vector<SampleFriend>& sampleFriends();  // the friends the desktop dialog offers

class DesktopSocialNetwork final : public SocialNetwork {
  public:
    explicit DesktopSocialNetwork(engine::Platform& platform) : platform_(platform) {}
    ~DesktopSocialNetwork() override;  // closes an open dialog without an answer
    void login(
        const std::string& appId,
        std::function<void(const InviteEvent&)> listener) override;  // succeeds, reported from the loop
    void showRequestDialog(const std::string& message) override;     // opens the invite window

    bool dialogOpen() const;                            // the invite window is on screen
    void setChecked(std::size_t friendIndex, bool on);  // as a tap on the friend's row
    void send();    // as the "Send" button: "request=<id>&to[0]=<id>&..." for the checked friends
    void cancel();  // as the "Cancel" or close button: an answer without text

  private:
    void report(InviteEvent event);  // later, from the loop
    void finish(std::optional<std::string> answer);

    engine::Platform& platform_;
    std::function<void(const InviteEvent&)> listener_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::shared_ptr<toolkit::Window> window_;
    std::vector<std::shared_ptr<toolkit::CheckBox>> boxes_;
};

}  // namespace services
