// `UsernameWindow`: asks for the KVG character to send the points to, the first time.
#include <algorithm>

#include "core/game.h"
#include "platform/widgets/ui.h"
#include "services/partner.h"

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
    const double left = m.originX + (m.visibleWidth - width) / 2;
    const double top = m.originY + (m.visibleHeight - windowHeight) / 2;
    auto window = ui.newWindow("Send to KVG", left, top, width, windowHeight);
    window->view()->name = "UsernameWindow";
    const double inner = window->innerSize().width;

    auto text = display.newText(window->content(), windowText,
                                {ui.theme().font, textSize, inner, platform::TextAlign::Left});
    text->color = ui.theme().textColor;
    text->anchorX = text->anchorY = 0;

    const double inputTop = std::max(text->height() + 24, window->innerSize().height - inputHeight - 6);
    auto input = ui.newTextInput(window->content(), 0, inputTop, inner, inputHeight, "Username",
                                 nameCharacters, "Tap screen to finish text input.", nameMaxCharacters);
    input->view()->name = "InputName";
    std::weak_ptr<platform::ui::Window> weakWindow = window;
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
