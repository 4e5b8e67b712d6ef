// The text input's filter, fed as the keyboard feeds it: a tap starts editing, the input's bytes
// arrive through Ui::textTyped (each byte 0x08 is a backspace instead), a tap outside ends editing
// and the frame is drawn. The first byte picks the allowed set: the partner name's letters, or
// none (any printable character). Whatever is typed, the text holds only allowed characters, a
// backspace only shortens it, and an emptied input falls back to its initial text.
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "support/test_platform.h"
#include "toolkit/ui.h"

namespace {

const std::string nameChars = "QWERTYUIOPASDFGHJKLZXCVBNMqwertyuiopasdfghjklzxcvbnm1234567890_-";
constexpr double fieldLeft = 60, fieldTop = 200, fieldWidth = 200, fieldHeight = 36;

engine::TestPlatform& headless() {
    static auto p = [] {
        engine::TestPlatform::Options o;
        o.userDataFolder = fuzzing::deviceFolder().string();
        auto made = std::make_unique<engine::TestPlatform>(o);
        made->setUi(toolkit::makeUi(made->display(), made->tweens(), made->timers(), "themes/theme_7/"));
        return made;
    }();
    return *p;
}

// Only allowed characters, each a whole UTF-8 sequence.
bool onlyAllowed(const std::string& text, bool nameSet) {
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (nameSet ? nameChars.find(static_cast<char>(c)) == std::string::npos : (c < 0x20 || c == 0x7f))
            return false;
        const size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
        if (n == 0 || i + n > text.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    auto& p = headless();
    const bool nameSet = data[0] % 2 == 0;
    auto input =
        p.ui().newTextInput(p.display().stage(), fieldLeft, fieldTop, fieldWidth, fieldHeight, "Username",
                            nameSet ? nameChars : "", "Tap screen to finish text input.");
    std::string ended;
    bool endedCalled = false;
    input->onEnded = [&](const std::string& text) {
        ended = text;
        endedCalled = true;
    };
    p.tap(fieldLeft + fieldWidth / 2, fieldTop + fieldHeight / 2);
    if (!input->editing()) fuzzing::broken("a tap on the field did not start editing");

    std::string chunk;
    auto typeChunk = [&] {
        if (chunk.empty()) return;
        p.ui().textTyped(chunk);
        chunk.clear();
        if (!onlyAllowed(input->text(), nameSet))
            fuzzing::broken("a character outside the allowed set, or a broken one, got in");
    };
    for (size_t i = 1; i < size; ++i) {
        if (data[i] != 0x08) {
            chunk += static_cast<char>(data[i]);
            continue;
        }
        typeChunk();
        const std::string before = input->text();
        p.ui().backspace();
        const std::string& after = input->text();
        if (after.size() >= before.size() && !before.empty())
            fuzzing::broken("a backspace did not shorten the text");
        if (before.compare(0, after.size(), after) != 0)
            fuzzing::broken("a backspace changed more than the end");
    }
    typeChunk();
    const std::string typed = input->text();
    p.advance(600);  // the caret blinks meanwhile
    p.tap(5, 470);
    if (input->editing() || !endedCalled) fuzzing::broken("a tap outside did not end editing");
    if (ended != (typed.empty() ? std::string("Username") : typed))
        fuzzing::broken("the final text is not what was typed");
    p.render();
    input->view()->removeSelf();
    input.reset();
    p.advance(50);  // lets a lingering touch catcher go
    return 0;
}
