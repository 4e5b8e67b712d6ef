// The services the game talks to, as the shared state holds them: the ad network's and the social
// network's clients (implemented in services/, each with a desktop and a test version) and the
// partner transfers' state.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/scrambled.h"

namespace toolkit {
class Window;
class TextInput;
}  // namespace toolkit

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

// How far a transfer got. Only a definite answer to its points request settles a transfer once
// that request may have left; until then it is `Unknown` and the amount stays out.
enum class TransferStage {
    RequestShown,   // taken; the request alert is up, or "OK" was pressed and its turn has not come
    UserCheckSent,  // request 1 under way: nothing has reached the partner that could count
    PointsSent,     // request 2 under way: the partner may count it at any moment
    Unknown,        // request 2 left and no definite answer came: settled by asking the partner
};

// How long after request 2 left the partner may still count it (an answer held up on the way, a
// server that works late): until then a user check that shows no new receipt proves nothing.
inline constexpr double lateReceiptMs = 60000;

struct TransferUnderWay {    // a started transfer until it is settled; saved with the balance
    model::Scrambled taken;  // the balance it took out
    TransferStage stage = TransferStage::RequestShown;
    std::string name = {};      // the character it goes to
    bool confirmed = false;     // "OK" was pressed: its user check goes out when its turn comes
    std::string curReps = {};   // the user check's "cur_reps", which request 2 carried
    std::int64_t sentAt = 0;    // wall clock seconds when request 2 left
    double countableUntil = 0;  // clock millis until which the partner might still count it late
};

struct PartnerState {  // `game.partner`: what lives between transfers
    // Started and not yet settled, oldest first. Only the first talks to the partner: each user
    // check is made after the transfer before it settled, so that its "cur_reps" tells them apart.
    std::vector<std::shared_ptr<TransferUnderWay>> transfersUnderWay;
    bool asking = false;            // a user check that settles an unknown transfer is under way
    std::uint64_t settleTimer = 0;  // the minute timer of the asking, while one is unknown
    std::shared_ptr<toolkit::Window> usernameWindow;  // `UsernameWindow` while open
    std::shared_ptr<toolkit::TextInput> inputName;    // `InputName`, kept alive with its window
};

}  // namespace core
