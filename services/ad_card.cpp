/*
 * Plays a timed full-screen card and reports through one callback whether it was watched to the
 * end. play builds the view and then starts the tweens and timers; a one-second timer runs the
 * countdown, and at zero the skip button gives way to the close button. Both buttons lead to end,
 * which stops the timers, removes the view and calls back. The card owns itself through self_
 * while shown and its own callbacks hold weak pointers, so resetting self_ lets it go once nobody
 * else holds it.
 */
#include "services/ad_card.h"

#include <algorithm>
#include <string>

#include "services/desktop_clients.h"
#include "toolkit/tap.h"
#include "toolkit/ui.h"

namespace services {
namespace {

using engine::Color;

// 5 * 1000 / 3 is about 1667 ms for each hero.
constexpr double sceneMs = adCardSeconds * 1000.0 / 3;  // each hero has a third of the card
constexpr Color night{0.07, 0.06, 0.16};
constexpr Color gold{1.0, 0.78, 0.25};
constexpr Color ember{0.85, 0.2, 0.15};

struct Hero {
    const char* image;
    const char* line;
};
constexpr Hero heroes[3] = {{"graphics/characters/ninjaBig.png", "Recruit a ninja clan"},
                            {"graphics/characters/kunoichiBig.png", "Train swift kunoichi"},
                            {"graphics/characters/samuraiLordBig.png", "Rule the shadow dojo"}};

std::shared_ptr<engine::Text> label(engine::Display& d, engine::Group& parent, const std::string& text,
                                    const std::string& font, double size, Color color, double x, double y) {
    auto t = d.newText(parent, text, {font, size, 0, engine::TextAlign::Center});
    t->color = color;
    t->x = x, t->y = y;
    return t;
}

}  // namespace

std::shared_ptr<AdCard> AdCard::play(engine::Platform& platform, std::function<void(bool)> done) {
    auto card = std::make_shared<AdCard>(platform);
    card->done_ = std::move(done);
    card->self_ = card;
    // build and startAnimations use weak_from_this, which needs a shared_ptr that already owns the
    // card. That is why this work is done here and not in the constructor.
    card->build();
    card->startAnimations();
    return card;
}

AdCard::~AdCard() {
    // After end the pointer is already null and there is nothing left to take down.
    if (view_) view_->removeSelf();
}

void AdCard::fitToScreen() {
    // The card's animations run in its own coordinates, laid out for the first screen: the whole
    // card is scaled onto the new one, and its night background stretched to the new edges.
    const auto& m = platform_.display().metrics();
    // The smaller ratio keeps the whole card visible: laid out for 320 x 480 and shown on 480 x
    // 320, it gets min(1.5, 0.667) = 0.667.
    const double scale = std::min(m.visibleWidth / width_, m.visibleHeight / height_);
    view_->xScale = view_->yScale = scale;
    // Puts the centre of the original layout on the centre of the new screen. In the same example,
    // with origins at 0, x becomes 240 - 0.667 * 160, about 133.
    view_->x = m.originX + m.visibleWidth / 2 - scale * (left_ + width_ / 2);
    view_->y = m.originY + m.visibleHeight / 2 - scale * (top_ + height_ / 2);
    // The blocker is a child of the scaled view, so screen edges must be converted back into card
    // coordinates: x is -133 / 0.667 = -200 and the width 480 / 0.667 = 720, which covers the 480
    // points exactly.
    blocker_->x = (m.originX - view_->x) / scale;
    blocker_->y = (m.originY - view_->y) / scale;
    blocker_->setSize(m.visibleWidth / scale, m.visibleHeight / scale);
}

void AdCard::build() {
    auto& d = platform_.display();
    const auto& m = d.metrics();
    // The first screen's geometry is kept for the card's whole life. Animations started later use
    // it, and fitToScreen scales from it, so it must not be refreshed on a layout change.
    left_ = m.originX, top_ = m.originY, width_ = m.visibleWidth, height_ = m.visibleHeight;
    view_ = d.newGroup(d.alertLayer());
    view_->name = "adCard";
    blocker_ = drawTouchBlocker(platform_, *view_, night, 1);
    std::weak_ptr<AdCard> weakCard = weak_from_this();
    d.onLayoutChange(view_, [weakCard] {
        if (auto self = weakCard.lock()) self->fitToScreen();
    });
    buildScene(*view_);

    // The frame of the "player": a strip at the top with the skip button and the countdown.
    auto strip = d.newRect(*view_, width_, 44, engine::black);
    strip->anchorX = strip->anchorY = 0;
    strip->x = left_, strip->y = top_;
    strip->alpha = 0.55;
    auto badge = d.newRect(*view_, 26, 16, gold);
    badge->x = left_ + 20, badge->y = top_ + 22;
    label(d, *view_, "AD", "system", 10, night, badge->x, badge->y);
    std::weak_ptr<AdCard> weak = weak_from_this();
    // The button is placed by its top left corner: subtracting half of 56 x 28 centres it 70
    // points from the left, level with the badge.
    skipButton_ = platform_.ui().newButton(*view_, {"Skip"}, left_ + 70 - 28, top_ + 22 - 14, 56, 28, [weak] {
        if (auto self = weak.lock()) self->skip();
    });
    auto counter = d.newGroup(*view_);
    counter->name = "countdown";
    label(d, *counter, "Reward in", "system", 12, engine::white, left_ + width_ - 70, top_ + 22);
    auto box = d.newRect(*counter, 28, 28, ember);
    box->x = left_ + width_ - 24, box->y = top_ + 22;
    countdown_ = label(d, *counter, std::to_string(adCardSeconds), "CF Samurai Bob", 18, engine::white,
                       box->x, box->y);

    closeButton_ = d.newGroup(*view_);
    closeButton_->name = "adClose";
    const auto* closeSkin = platform_.ui().theme().image("closeButton");
    auto closeImage = d.newImage(*closeButton_, closeSkin ? closeSkin->path : "", 32, 32);
    closeImage->x = left_ + width_ - 24, closeImage->y = top_ + 22;
    // An invisible 44-point square around the 32-point picture takes the tap, giving a finger more
    // room.
    auto closeArea = d.newRect(*closeButton_, 44, 44, engine::black);
    closeArea->alpha = 0;
    closeArea->x = closeImage->x, closeArea->y = closeImage->y;
    toolkit::setTapRule(d, closeArea, [weak] {
        if (auto self = weak.lock()) self->close();
    });
    // Stays hidden until countDown reaches zero; it occupies the same corner as the countdown box,
    // so the two must not show together.
    closeButton_->visible = false;

    // The progress of the "video" along the bottom edge.
    auto track = d.newRect(*view_, width_, 4, engine::black);
    track->anchorX = 0, track->anchorY = 1;
    track->x = left_, track->y = top_ + height_;
    progress_ = d.newRect(*view_, width_, 4, gold);
    // Anchored at its left end, the bar grows to the right as startAnimations brings xScale up to
    // 1.
    progress_->anchorX = 0, progress_->anchorY = 1;
    progress_->x = left_, progress_->y = top_ + height_;
    progress_->xScale = 0.001;
}

void AdCard::buildScene(engine::Group& stage) {
    auto& d = platform_.display();
    auto background = d.newImage(stage, "graphics/bg_forest.png", 320, 480);
    background->anchorX = background->anchorY = 0;
    background->tint = {0.45, 0.42, 0.7};
    const double cx = left_ + width_ / 2;
    const double heroY = top_ + height_ * 0.52;
    light_ = d.newImage(stage, "graphics/backLight.png", 420, 420);
    light_->x = cx, light_->y = heroY;
    light_->alpha = 0.55;
    light_->tint = gold;
    for (int i = 0; i < 3; ++i) {
        heroes_[i] = d.newGroup(stage);
        auto image = d.newImage(*heroes_[i], heroes[i].image, 180, 174);
        // Each hero waits transparent, one card width to the right of the centre, until its timer
        // slides it in.
        heroes_[i]->x = cx + width_, heroes_[i]->y = heroY;
        heroes_[i]->alpha = 0;
        (void)image;
    }
    star_ = d.newImage(stage, "graphics/stars/star2_big.png", 84, 84);
    star_->x = left_ - 60, star_->y = top_ + height_ * 0.3;

    auto title = label(d, stage, "SHADOW DOJO", "CF Samurai Bob", 36, engine::white, cx, top_ + 84);
    // Narrow screens show less than 320 points across: the title shrinks to fit.
    if (title->width() > width_ - 24 && title->width() > 0)
        title->xScale = title->yScale = (width_ - 24) / title->width();
    label(d, stage, "a new ninja game", "system", 12, gold, cx, top_ + 112);
    tagline_ =
        label(d, stage, heroes[0].line, "Last Ninja", 24, engine::white, cx, top_ + height_ * 0.52 + 118);
    auto band = d.newRect(stage, width_ - 60, 40, ember);
    band->x = cx, band->y = top_ + height_ - 44;
    label(d, stage, "PLAY FREE", "CF Samurai Bob", 20, engine::white, cx, band->y);
}

void AdCard::startAnimations() {
    auto& tweens = platform_.tweens();
    auto& timers = platform_.timers();
    const double totalMs = adCardSeconds * 1000.0;
    const double cx = left_ + width_ / 2;
    tweens.to(progress_, {.xScale = 1}, totalMs);
    tweens.to(light_, {.rotation = 120}, totalMs);
    tweens.to(star_, {.x = left_ + width_ + 60, .rotation = 1440}, totalMs);
    std::weak_ptr<AdCard> weak = weak_from_this();
    // The heroes enter at about 0, 1667 and 3333 ms. Each leaves 300 ms before its turn ends, the
    // first at about 1367 ms, so its exit is over when the next one enters.
    for (int i = 0; i < 3; ++i) {
        // Each hero slides in from the right, holds, then gives way to the next.
        sceneTimers_.push_back(timers.after(i * sceneMs, [weak, i, cx] {
            auto self = weak.lock();
            if (!self) return;
            auto& tw = self->platform_.tweens();
            tw.to(self->heroes_[i], {.x = cx, .alpha = 1}, 350);
            self->tagline_->setText(heroes[i].line);
            self->tagline_->xScale = self->tagline_->yScale = 0.6;
            tw.to(self->tagline_, {.xScale = 1, .yScale = 1}, 250);
            // The last hero has no successor and stays. The exit timer's id joins sceneTimers_ as
            // well, so that end can cancel it.
            if (i < 2)
                self->sceneTimers_.push_back(self->platform_.timers().after(sceneMs - 300, [weak, i, cx] {
                    auto s = weak.lock();
                    if (s) s->platform_.tweens().to(s->heroes_[i], {.x = cx - s->width_, .alpha = 0}, 300);
                }));
        }));
    }
    tickTimer_ = timers.every(1000, [weak] {
        if (auto self = weak.lock()) self->countDown();
    });
}

void AdCard::countDown() {
    if (secondsLeft_ <= 0) return;
    --secondsLeft_;
    countdown_->setText(std::to_string(secondsLeft_));
    if (secondsLeft_ > 0) return;
    // The timer is cancelled from its own fifth firing; the zero tells end that there is no tick
    // timer left to cancel.
    platform_.timers().cancel(tickTimer_);
    tickTimer_ = 0;
    // Watched: the countdown and the skip button give way to the close button.
    countdown_->parent()->visible = false;
    skipButton_->visible = false;
    closeButton_->visible = true;
    tagline_->setText("Reward earned!");
    tagline_->color = gold;
}

void AdCard::skip() {
    // Reports false whatever the countdown shows; after end this does nothing, so the callback
    // cannot run twice.
    if (open()) end(false);
}

void AdCard::close() {
    // Before the countdown has run out this ends the card just as skip does, with false.
    if (open()) end(finished());
}

void AdCard::end(bool watched) {
    // Resetting self_ below may drop the last other reference, so this one keeps the card alive
    // until done_ has returned.
    auto keep = shared_from_this();
    for (auto id : sceneTimers_) platform_.timers().cancel(id);
    if (tickTimer_) platform_.timers().cancel(tickTimer_);
    sceneTimers_.clear();
    tickTimer_ = 0;
    view_->removeSelf();
    // With view_ null, open() is already false when done_ runs, so a call to skip or close from
    // inside the callback has no effect.
    view_.reset();
    self_.reset();
    if (done_) done_(watched);
}

}  // namespace services
