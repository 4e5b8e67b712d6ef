// The services the game talks to, as the shared state holds them: the ad network's and the social
// network's clients (implemented in services/, each with a desktop and a test version) and the
// partner transfers' state.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class Window;
class TextInput;
}  // namespace platform::ui

namespace core {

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

enum class TransferStage { RequestShown, UserCheckSent, PointsSent };  // how far a transfer got

struct TransferUnderWay {  // a started transfer's amount until it is settled; saved with the balance
    double taken;          // scrambled: the balance it took out
    TransferStage stage = TransferStage::RequestShown;
};

struct PartnerState {  // `game.partner`: what lives between transfers
    // Started and not yet settled, oldest first.
    std::vector<std::shared_ptr<TransferUnderWay>> transfersUnderWay;
    std::shared_ptr<platform::ui::Window> usernameWindow;  // `UsernameWindow` while open
    std::shared_ptr<platform::ui::TextInput> inputName;    // `InputName`, kept alive with its window
};

}  // namespace core
