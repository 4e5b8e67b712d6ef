/*
 * Types into a toolkit TextInput through the Ui and checks what it accepts, shows and reports. The
 * fixture places a field holding "Username" and records each text passed to onEnded. A tap on the
 * field starts editing; ui().textTyped, backspace and enter then act on it until enter or a tap
 * outside ends the editing and reports the text. The hint, the caret and the catching of outside
 * touches last as long as the editing does.
 */
#include <string>
#include <vector>

#include "widgets_fixture.h"

namespace widgets_test {
namespace {

// Neither a space nor punctuation other than _ and - is in the set, which the filtering test
// relies on.
const std::string kNameChars = "QWERTYUIOPASDFGHJKLZXCVBNMqwertyuiopasdfghjklzxcvbnm1234567890_-";
const std::string kHint = "Tap screen to finish text input.";

class TextInputTest : public WidgetFixture {
  protected:
    TextInputTest() {
        input = ui().newTextInput(scene(), 60, 200, 200, 36, "Username", kNameChars, kHint);
        input->onEnded = [this](const std::string& t) { ended.push_back(t); };
    }
    // The field spans x 60 to 260 and y 200 to 236, so (160, 218) is its centre and y 400 lies
    // well below it.
    void tapField() { headless().tap(160, 218); }
    void tapOutside() { headless().tap(160, 400); }

    std::shared_ptr<toolkit::TextInput> input;
    std::vector<std::string> ended;
};

TEST_F(TextInputTest, TapStartsEditingWithTheHintShown) {
    EXPECT_FALSE(input->editing());
    EXPECT_EQ(input->text(), "Username");
    EXPECT_EQ(shownText(kHint), nullptr);
    tapField();
    EXPECT_TRUE(input->editing());
    EXPECT_NE(shownText(kHint), nullptr);
    tapField();  // a second tap on the field keeps editing
    EXPECT_TRUE(input->editing());
    EXPECT_TRUE(ended.empty());
}

TEST_F(TextInputTest, OnlyAllowedCharactersAreTyped) {
    tapField();
    // Removes the final e, leaving "Usernam". Of the next string r, Q, _, - and 9 are kept, then x
    // from the last one: unwanted characters are dropped one by one and do not cause the whole
    // string to be refused.
    ui().backspace();
    ui().textTyped("r Q!_-9");
    ui().textTyped("é");
    ui().textTyped("x\n\t.");
    EXPECT_EQ(input->text(), "UsernamrQ_-9x");
    EXPECT_EQ(shownText("UsernamrQ_-9x") != nullptr, true);
}

TEST_F(TextInputTest, KeysReachOnlyAnInputThatIsBeingEdited) {
    // Typing is tried before editing begins and again after it has ended, as both states must
    // ignore keys.
    ui().textTyped("abc");
    ui().backspace();
    EXPECT_EQ(input->text(), "Username");
    tapField();
    tapOutside();
    ui().textTyped("abc");
    EXPECT_EQ(input->text(), "Username");
}

TEST_F(TextInputTest, TheKeyboardsEnterEndsEditingAsATapOutsideDoes) {
    ui().enter();  // not editing: nothing happens
    EXPECT_TRUE(ended.empty());
    tapField();
    // Eight backspaces empty the field, the length of "Username". Ending then restores that text
    // and still calls onEnded with it.
    for (int i = 0; i < 8; ++i) ui().backspace();
    ui().enter();  // emptied: the text it had when editing began
    EXPECT_FALSE(input->editing());
    EXPECT_FALSE(ui().editingText());
    EXPECT_EQ(ended, std::vector<std::string>{"Username"});
    EXPECT_EQ(shownText(kHint), nullptr);
    tapField();
    // Typed text is appended to what the field holds, hence "UsernameKage" and not a replacement.
    ui().textTyped("Kage");
    ui().enter();
    EXPECT_EQ(ended, (std::vector<std::string>{"Username", "UsernameKage"}));
    auto counter = touchCounter();
    headless().tap(160, 400);  // the catcher went with the editing: a tap outside reaches what lies there
    EXPECT_EQ(*counter.touches, 2);
}

TEST_F(TextInputTest, ATapOutsideEndsEditingAndReachesNothingElse) {
    // The counter lies under the widgets. While editing, a tap outside must leave it at 0; the
    // same tap afterwards adds 2, one for began and one for ended, and does not report the text
    // again.
    auto counter = touchCounter();
    tapField();
    ui().textTyped("7");
    tapOutside();
    EXPECT_FALSE(input->editing());
    EXPECT_EQ(ended, std::vector<std::string>{"Username7"});
    EXPECT_EQ(*counter.touches, 0);
    EXPECT_EQ(shownText(kHint), nullptr);
    tapOutside();
    EXPECT_EQ(*counter.touches, 2);
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(TextInputTest, AnEmptiedInputFallsBackToItsPreviousText) {
    tapField();
    // More backspaces than the 8 characters: those on an empty field have no effect.
    for (int i = 0; i < 20; ++i) ui().backspace();
    EXPECT_EQ(input->text(), "");
    tapOutside();
    EXPECT_EQ(ended, std::vector<std::string>{"Username"});
    EXPECT_EQ(input->text(), "Username");

    // The fallback is the text at the start of the current editing, not the first one ever set:
    // after "ninja_1" is accepted, emptying its 7 characters brings back "ninja_1".
    tapField();
    for (int i = 0; i < 8; ++i) ui().backspace();
    ui().textTyped("ninja_1");
    tapOutside();
    tapField();
    for (int i = 0; i < 7; ++i) ui().backspace();
    tapOutside();
    EXPECT_EQ(ended, (std::vector<std::string>{"Username", "ninja_1", "ninja_1"}));
}

// A text wider than the field keeps every character: the field scrolls to show its end, with the
// caret after the last character typed, and the text reported is the whole of it.
TEST_F(TextInputTest, LongTextScrollsInsideTheFieldAndKeepsEveryCharacter) {
    tapField();
    for (int i = 0; i < 8; ++i) ui().backspace();
    std::string typed;
    for (int i = 0; i < 100; ++i) typed += static_cast<char>('a' + i % 26);
    // The first 60 characters arrive as one string and the other 40 one at a time, so pasting and
    // single keys are both covered.
    ui().textTyped(typed.substr(0, 60));
    for (char c : typed.substr(60)) ui().textTyped(std::string(1, c));
    EXPECT_EQ(input->text(), typed);
    auto label = std::dynamic_pointer_cast<engine::Text>(findNamed(*input->view(), "text"));
    auto caret = findNamed(*input->view(), "caret");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(caret, nullptr);
    // Positions are relative to the field, which is 200 wide: the label must end inside it, and
    // the caret must stand between the label's end and the field's right edge.
    EXPECT_LE(label->x + label->width(), 200);
    const std::string shown = label->text();
    ASSERT_FALSE(shown.empty());
    // The label holds only a tail of the text, while input->text() holds all 100 characters.
    // Reading the label for the value would lose the start.
    EXPECT_LT(shown.size(), typed.size());
    EXPECT_EQ(typed.substr(typed.size() - shown.size()), shown);  // the end is in view
    EXPECT_GE(caret->x, label->x + label->width());
    EXPECT_LE(caret->x, 200);
    ui().backspace();
    EXPECT_EQ(input->text(), typed.substr(0, 99));
    tapOutside();
    EXPECT_EQ(ended, std::vector<std::string>{typed.substr(0, 99)});
}

// With a length limit, typing past it stops and the note above the field says why; removing a
// character takes the note back and typing goes on.
TEST_F(TextInputTest, ALengthLimitStopsTypingAndSaysWhy) {
    auto limited = ui().newTextInput(scene(), 60, 300, 200, 36, "Username", kNameChars, kHint, 32);
    std::vector<std::string> limitedEnded;
    limited->onEnded = [&](const std::string& t) { limitedEnded.push_back(t); };
    headless().tap(160, 318);
    ASSERT_TRUE(limited->editing());
    for (int i = 0; i < 8; ++i) ui().backspace();
    const std::string name(32, 'N');
    // Exactly 32 characters are within the limit, so the hint stays. The note replaces the hint
    // when a further character is refused.
    ui().textTyped(name);
    EXPECT_EQ(limited->text(), name);
    EXPECT_NE(shownText(kHint), nullptr);
    EXPECT_EQ(shownText("At most 32 characters"), nullptr);
    ui().textTyped("xyz");
    EXPECT_EQ(limited->text(), name);
    EXPECT_NE(shownText("At most 32 characters"), nullptr);
    EXPECT_EQ(shownText(kHint), nullptr);
    // Down to 31, so one more character fits and the hint is back although the text is again at
    // 32.
    ui().backspace();
    ui().textTyped("Q");
    EXPECT_EQ(limited->text(), name.substr(0, 31) + "Q");
    EXPECT_NE(shownText(kHint), nullptr);
    tapOutside();
    EXPECT_EQ(limitedEnded, std::vector<std::string>{name.substr(0, 31) + "Q"});
    EXPECT_EQ(shownText("At most 32 characters"), nullptr);
}

TEST_F(TextInputTest, CaretBlinksWhileEditingOnly) {
    // findNamed also finds hidden objects, so the caret can be fetched before editing has shown
    // it.
    auto caret = findNamed(*input->view(), "caret");
    ASSERT_NE(caret, nullptr);
    EXPECT_FALSE(caret->visible);
    tapField();
    bool seenOn = false, seenOff = false;
    for (int i = 0; i < 8; ++i) {
        // Samples the caret every 200 ms over 1.6 seconds and notes both states, so the test does
        // not depend on the exact blink period.
        headless().advance(200);
        (caret->visible ? seenOn : seenOff) = true;
    }
    EXPECT_TRUE(seenOn && seenOff);
    tapOutside();
    // Enough time for a blink still running to turn the caret on again.
    headless().advance(2000);
    EXPECT_FALSE(caret->visible);
}

}  // namespace
}  // namespace widgets_test
