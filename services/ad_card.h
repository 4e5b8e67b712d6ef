// The desktop's rewarded "video": a five-second animated full-screen card for a ninja game of
// ours, with a countdown, a skip button while it runs and a close button once it has run.
#pragma once
#include <functional>
#include <memory>

#include "engine/platform.h"

namespace services {

inline constexpr int adCardSeconds = 5;  // how long the card plays before it can be closed with a reward

class AdCard : public std::enable_shared_from_this<AdCard> {
  public:
    // Shows the card on top of everything; `done` gets true when it was watched to the end and closed,
    // false when it was skipped. The card keeps itself alive until then.
    static std::shared_ptr<AdCard> play(engine::Platform& platform, std::function<void(bool watched)> done);
    explicit AdCard(engine::Platform& platform) : platform_(platform) {}  // use play()
    ~AdCard();                                                            // takes the card off the display
    void skip();                                                          // as the skip button does
    void close();  // as the close button does: a reward only once the countdown has run out
    bool finished() const { return secondsLeft_ == 0; }  // the countdown has run out
    int secondsLeft() const { return secondsLeft_; }     // the number the countdown shows
    bool open() const { return view_ != nullptr; }       // still on screen

  private:
    void build();
    void fitToScreen();  // the screen changed shape: the card scaled and centred on it, edges filled
    void buildScene(engine::Group& stage);
    void startAnimations();
    void countDown();
    void end(bool watched);

    engine::Platform& platform_;
    std::function<void(bool)> done_;
    std::shared_ptr<AdCard> self_;  // alive while shown
    std::shared_ptr<engine::Group> view_, skipButton_, closeButton_;
    std::shared_ptr<engine::Group> heroes_[3];
    std::shared_ptr<engine::Image> star_, light_;
    std::shared_ptr<engine::Text> countdown_, tagline_;
    std::shared_ptr<engine::Rect> progress_, blocker_;
    engine::TimerId tickTimer_ = 0;
    std::vector<engine::TimerId> sceneTimers_;
    int secondsLeft_ = adCardSeconds;
    double top_ = 0, left_ = 0, width_ = 320, height_ = 480;
};

}  // namespace services
