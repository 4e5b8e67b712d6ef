// `UsernameWindow`: asks for the KVG character to send the points to, the first time.
#include <algorithm>

#include "core/game.h"
#include "services/partner.h"
#include "toolkit/ui.h"

namespace services {
namespace {

constexpr const char* windowText =
    "Enter a KVG username below, and you can send your points to that character. Sent points will "
    "automatically be converted to popularity points on KVG, which can be used to purchase special items.";
constexpr const char* nameCharacters = "QWERTYUIOPASDFGHJKLZXCVBNMqwertyuiopasdfghjklzxcvbnm1234567890_-";
// The partner game's names are at most 32 characters; a longer one could only be refused there.
constexpr std::size_t nameMaxCharacters = 32;
constexpr double windowHeight = 250;
constexpr double textSize = 13;
constexpr double inputHeight = 36;
constexpr double inputGap = 6;  // under the field, above the window's bottom edge

void forgetWindow(core::Game& game) {
    if (!game.partner) return;
    game.partner->usernameWindow.reset();
    game.partner->inputName.reset();
}

}  // namespace

void openUsernameWindow(core::Game& game) {
    auto& platform = game.platform;
    auto& ui = platform.ui();
    auto& display = platform.display();
    const auto& m = display.metrics();
    auto& state = partnerState(game);
    if (state.usernameWindow && state.usernameWindow->isOpen()) return;

    const double width = std::min(m.visibleWidth - 20, 300.0);
    // On a narrow phone the text takes more lines: the window grows, so that the hint shown above
    // the field while typing stays clear of the text's last line.
    const engine::TextStyle textStyle{ui.theme().font, textSize,
                                      ui.windowInnerSize(width, windowHeight).width, engine::TextAlign::Left};
    const double textHeight = display.renderer().measureText(textStyle, windowText).height;
    const double frame = windowHeight - ui.windowInnerSize(width, windowHeight).height;
    const double needed = textHeight + toolkit::textInputHintReach + inputHeight + inputGap;
    const double height = std::min(std::max(windowHeight, needed + frame), m.visibleHeight - 20);
    const double left = m.originX + (m.visibleWidth - width) / 2;
    const double top = m.originY + (m.visibleHeight - height) / 2;
    auto window = ui.newWindow("Send to KVG", left, top, width, height);
    window->view()->name = "UsernameWindow";
    const double inner = window->innerSize().width;

    auto text = display.newText(window->content(), windowText, textStyle);
    text->color = ui.theme().textColor;
    text->anchorX = text->anchorY = 0;

    const double inputTop = std::max(text->height() + toolkit::textInputHintReach,
                                     window->innerSize().height - inputHeight - inputGap);
    auto input = ui.newTextInput(window->content(), 0, inputTop, inner, inputHeight, "Username",
                                 nameCharacters, "Tap screen to finish text input.", nameMaxCharacters);
    input->view()->name = "InputName";
    std::weak_ptr<toolkit::Window> weakWindow = window;
    // Only the first end of the input sends: tapping the field again in the 200 ms before the window
    // closes must not start a second transfer.
    auto sent = std::make_shared<bool>(false);
    input->onEnded = [&game, weakWindow, sent](const std::string& finalText) {
        if (*sent) return;
        *sent = true;
        sendPointsToPartner(game, finalText);
        game.platform.timers().after(usernameWindowCloseDelayMs, [&game, weakWindow] {
            if (auto w = weakWindow.lock()) w->close();
            if (game.partner && game.partner->usernameWindow == weakWindow.lock()) forgetWindow(game);
        });
    };
    // The close button closes the window and nothing else.
    window->onClose = [&game] { forgetWindow(game); };
    state.usernameWindow = window;
    state.inputName = input;
}

}  // namespace services
