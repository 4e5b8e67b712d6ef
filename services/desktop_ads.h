// The desktop's ad client: our own five-second card instead of a network's video. It has no video
// to show when switched off (KENZULI_NO_ADS=1 at start, or setVideoAvailable(false)).
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "services/ad_card.h"
#include "services/ads.h"

namespace services {

class DesktopAdNetwork final : public AdNetwork {
  public:
    explicit DesktopAdNetwork(engine::Platform& platform);  // videos available unless KENZULI_NO_ADS=1
    ~DesktopAdNetwork() override;                           // a card still playing goes without a report
    void init(const std::string& appId, const std::string& signature,
              std::function<void(AdEvent)> listener) override;  // keeps the listener; ids are not checked
    void startSession(const std::string& appId, const std::string& signature) override;  // counted only
    void showRewardedVideo() override;  // plays the card, or reports that none can be shown

    void setVideoAvailable(bool available) { videoAvailable_ = available; }  // the "no video" switch
    bool videoAvailable() const { return videoAvailable_; }                  // a video would be shown
    AdCard* card() const { return card_.get(); }  // the card while it plays, else null
    int sessions() const { return sessions_; }    // sessions started so far

  private:
    void report(AdEvent event);  // later, from the loop, as a network's client reports

    engine::Platform& platform_;
    std::function<void(AdEvent)> listener_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::shared_ptr<AdCard> card_;
    bool videoAvailable_;
    int sessions_ = 0;
};

bool adsSwitchedOffByEnvironment();  // KENZULI_NO_ADS=1

}  // namespace services
