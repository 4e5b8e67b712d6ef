/*
 * Stands in for an ad network by playing an AdCard and turning its result into an event for the
 * listener. Results go through deliverLater, so the listener runs from a timer and not inside the
 * call that caused it. The shared flag alive_ tells callbacks still pending whether this object
 * exists.
 */
#include "services/desktop_ads.h"
#include "services/desktop_clients.h"

#include <cstdlib>
#include <cstring>

#include "core/game.h"

namespace services {

bool adsSwitchedOffByEnvironment() {
    const char* value = std::getenv("KENZULI_NO_ADS");
    return value && std::strcmp(value, "1") == 0;
}

DesktopAdNetwork::DesktopAdNetwork(engine::Platform& platform)
    : platform_(platform), videoAvailable_(!adsSwitchedOffByEnvironment()) {}

DesktopAdNetwork::~DesktopAdNetwork() {
    *alive_ = false;
    // alive_ is already false here, so the callback that skip triggers returns before it touches
    // card_ or reports.
    if (card_) card_->skip();
}

void DesktopAdNetwork::init(const std::string&, const std::string&, std::function<void(AdEvent)> listener) {
    listener_ = std::move(listener);
}

void DesktopAdNetwork::startSession(const std::string&, const std::string&) {
    ++sessions_;
}

void DesktopAdNetwork::showRewardedVideo() {
    if (card_ && card_->open()) return;  // one video at a time, as a network's client plays them
    if (!videoAvailable_) {
        report(AdEvent::NoVideoShown);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    card_ = AdCard::play(platform_, [this, alive](bool watched) {
        if (alive.expired() || !*alive.lock()) return;
        // The card is still inside its end method at this point; the reference held there carries
        // it past this reset.
        card_.reset();
        // A skipped card counts as no video shown, so the player gets that alert and no points.
        report(watched ? AdEvent::RewardEarned : AdEvent::NoVideoShown);
    });
}

void DesktopAdNetwork::report(AdEvent event) {
    deliverLater(platform_, alive_, [this, event] {
        if (listener_) listener_(event);
    });
}

std::unique_ptr<AdNetwork> makeDesktopAdNetwork(core::Game& game) {
    return std::make_unique<DesktopAdNetwork>(game.platform);
}

}  // namespace services
