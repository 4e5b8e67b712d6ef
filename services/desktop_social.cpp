/*
 * Stands in for a social network with a fixed list of friends and a single invite window.
 * showRequestDialog builds the window, and Send, Cancel and the window's own close button all lead
 * to finish, which clears the dialog's state and reports the answer. The check boxes are kept in
 * the order of sampleFriends, because send matches the two lists by index. Callbacks test the
 * shared flag alive_ before they use the object.
 */
#include "services/desktop_social.h"
#include "services/desktop_clients.h"

#include <algorithm>

#include "core/game.h"
#include "toolkit/ui.h"

namespace services {
namespace {

constexpr double rowHeight = 40;  // at least: a friend's row is a fingertip high
constexpr double nameGap = 6;     // between a friend's name and the check box
constexpr double buttonHeight = 44;
constexpr double noteHeight = 50, headingBand = 30;      // the quoted message, then "Choose friends..."
constexpr double compactNote = 34, compactHeading = 16;  // where the screen is short (a turned phone)

}  // namespace

const std::vector<SampleFriend>& sampleFriends() {
    // Built once on the first call, so the returned reference stays valid for later callers.
    static const std::vector<SampleFriend> friends = {
        {"Hanzo Kagemaru", "1200345", "graphics/characters/ninja.png"},
        {"Sakura Tsukikage", "1200346", "graphics/characters/kunoichi.png"},
        {"Ryu Kaminari", "1200347", "graphics/characters/ronin.png"},
        {"Yuki Kazehana", "1200348", "graphics/characters/assassin.png"},
        {"Kenji Ishiyama", "1200349", "graphics/characters/monk.png"},
    };
    return friends;
}

DesktopSocialNetwork::~DesktopSocialNetwork() {
    *alive_ = false;
    // The flag was cleared first, so the onClose that this may trigger does not call finish on an
    // object being destroyed.
    if (window_) window_->close();
}

void DesktopSocialNetwork::login(const std::string&, std::function<void(const InviteEvent&)> listener) {
    // Must be set before a dialog's answer is delivered: report drops an event that finds no
    // listener.
    listener_ = std::move(listener);
    report({InviteEvent::Kind::Login, true, std::nullopt});
}

void DesktopSocialNetwork::showRequestDialog(const std::string& message) {
    // A second request while the window is open is ignored, without a report of its own.
    if (dialogOpen()) return;
    auto& ui = platform_.ui();
    auto& d = platform_.display();
    const auto& m = d.metrics();
    const auto& friends = sampleFriends();
    // Leaves 10 points on either side of a narrow screen and stops at 300: a visible width of 310
    // gives 290.
    const double width = std::min(m.visibleWidth - 20, 300.0);
    const double row = std::max(rowHeight, m.fingerSize());
    const double rows = static_cast<double>(friends.size()) * row;
    // Measured on a trial window of height 300, since the real height is not known yet. If 250 of
    // it were usable, the frame would be 50.
    const double frame = 300 - ui.windowInnerSize(width, 300).height;  // title strip and padding
    const double bottom = 12 + buttonHeight;
    // Where the rows a fingertip needs leave too little room, the message and heading draw closer.
    const bool compact = frame + noteHeight + headingBand + rows + bottom > m.visibleHeight - 20;
    // The compact pair takes 50 points instead of 80, which saves 30 without shrinking the rows or
    // the buttons.
    const double note = compact ? compactNote : noteHeight, heading = compact ? compactHeading : headingBand;
    const double height = frame + note + heading + rows + bottom;
    window_ = ui.newWindow("Invite Friends", m.originX + (m.visibleWidth - width) / 2,
                           m.originY + (m.visibleHeight - height) / 2, width, height);
    window_->view()->name = "InviteWindow";
    auto& content = window_->content();
    const double inner = window_->innerSize().width;
    const auto& theme = ui.theme();

    // The message the friends will read, as a quoted note.
    auto noteBox = d.newRect(content, inner, note, {0.93, 0.9, 0.84});
    noteBox->anchorX = noteBox->anchorY = 0;
    auto quote = d.newText(content, "\u201C" + message + "\u201D",
                           {theme.font, 12, inner - 16, engine::TextAlign::Center});
    quote->color = theme.textColor;
    quote->x = inner / 2, quote->y = note / 2;

    auto headingText =
        d.newText(content, "Choose friends to invite", {theme.font, 12, 0, engine::TextAlign::Left});
    headingText->color = {0.45, 0.42, 0.4};
    headingText->anchorX = 0;
    headingText->x = 2, headingText->y = note + heading * 0.6;

    // Boxes left from an earlier dialog would shift the indexes that send and setChecked use.
    boxes_.clear();
    double top = note + heading;
    for (std::size_t i = 0; i < friends.size(); ++i, top += row) {
        // Lines go between rows only, so five friends get four.
        if (i > 0) {
            auto line = d.newRect(content, inner, 1, {0.85, 0.82, 0.78});
            line->anchorX = line->anchorY = 0;
            line->y = top;
        }
        auto avatar = d.newImage(content, friends[i].avatar, 34, 33);
        avatar->x = 20, avatar->y = top + row / 2;
        auto name = d.newText(content, friends[i].name, {theme.font, 14, 0, engine::TextAlign::Left});
        name->color = theme.textColor;
        name->anchorX = 0;
        name->x = 46, name->y = top + row / 2;
        // The box is given the full width and height of the row, not just the space at its right
        // end.
        boxes_.push_back(ui.newCheckBox(content, 0, top, inner, row, false));
        // A long name on a narrow phone is drawn smaller rather than run under its check box.
        const double room = boxes_.back()->boxLeft() - nameGap - name->x;
        // With 120 points of room, a name 150 wide is drawn at 0.8 of its size.
        if (name->width() > room && room > 0) name->xScale = name->yScale = room / name->width();
    }
    // The loop has left top at the lower edge of the last row, so the buttons follow the list
    // whatever its length.
    const double buttonsY = top + 12 + buttonHeight / 2;
    // Two equal buttons with 12 points between them: an inner width of 280 gives 134 each.
    const double buttonWidth = (inner - 12) / 2;
    std::weak_ptr<bool> alive = alive_;
    const double buttonsTop = buttonsY - buttonHeight / 2;
    ui.newButton(content, {"Send"}, 0, buttonsTop, buttonWidth, buttonHeight, [this, alive] {
        if (auto a = alive.lock(); a && *a) send();
    });
    ui.newButton(content, {"Cancel"}, inner - buttonWidth, buttonsTop, buttonWidth, buttonHeight,
                 [this, alive] {
                     if (auto a = alive.lock(); a && *a) cancel();
                 });
    // Closing the window by its own button counts as a cancel and reports an empty answer.
    window_->onClose = [this, alive] {
        if (auto a = alive.lock(); a && *a) finish(std::nullopt);
    };
}

bool DesktopSocialNetwork::dialogOpen() const {
    return window_ && window_->isOpen();
}

void DesktopSocialNetwork::setChecked(std::size_t friendIndex, bool on) {
    // An index past the end is ignored, which also covers a closed dialog, whose list of boxes is
    // empty.
    if (friendIndex < boxes_.size()) boxes_[friendIndex]->setChecked(on);
}

void DesktopSocialNetwork::send() {
    if (!dialogOpen()) return;
    // Builds a query-style answer in which n numbers the chosen friends, not their rows. With the
    // first and third boxes checked it reads "request=123456&to[0]=1200345&to[1]=1200347"; with
    // none checked the request part is still sent.
    std::string answer = "request=" + std::to_string(platform_.random().range(100000, 999999));
    int n = 0;
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        if (boxes_[i]->checked()) answer += "&to[" + std::to_string(n++) + "]=" + sampleFriends()[i].id;
    finish(answer);
}

void DesktopSocialNetwork::cancel() {
    if (dialogOpen()) finish(std::nullopt);
}

void DesktopSocialNetwork::finish(std::optional<std::string> answer) {
    // From the close button the window has closed already, and its onClose is what runs now.
    if (window_ && window_->isOpen()) {
        // Without this, close would run onClose, which calls finish again and would report a
        // second answer.
        window_->onClose = nullptr;
        window_->close();
    }
    window_.reset();
    boxes_.clear();
    report({InviteEvent::Kind::Dialog, false, std::move(answer)});
}

void DesktopSocialNetwork::report(InviteEvent event) {
    // The event moves into the callback, because it is delivered after this call has returned.
    deliverLater(platform_, alive_, [this, event = std::move(event)] {
        if (listener_) listener_(event);
    });
}

std::unique_ptr<SocialNetwork> makeDesktopSocialNetwork(core::Game& game) {
    return std::make_unique<DesktopSocialNetwork>(game.platform);
}

}  // namespace services
