// The one UTF-8 walker and the one hex writer, byte by byte.
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/hex.h"
#include "engine/storage/utf8.h"

namespace {

TEST(Utf8Test, CharacterLengthTakesOnlyWholeWellFormedCharacters) {
    struct Case {
        const char* what;
        std::string text;
        std::size_t length;  // of the character at the start; 0: none starts there
    };
    const Case cases[] = {
        {"ASCII", "a", 1},
        {"NUL is a character", std::string(1, '\0'), 1},
        {"two bytes, lowest", "\xc2\x80", 2},
        {"three bytes", "\xe2\x82\xac", 3},
        {"three bytes, highest below the surrogates", "\xed\x9f\xbf", 3},
        {"four bytes, highest", "\xf4\x8f\xbf\xbf", 4},
        {"a continuation byte alone", "\x80", 0},
        {"overlong two bytes", "\xc0\xaf", 0},
        {"overlong three bytes", "\xe0\x9f\xbf", 0},
        {"overlong four bytes", "\xf0\x8f\xbf\xbf", 0},
        {"a surrogate", "\xed\xa0\x80", 0},
        {"past U+10FFFF", "\xf4\x90\x80\x80", 0},
        {"a five-byte lead", "\xf8\x88\x80\x80\x80", 0},
        {"cut short", "\xe2\x82", 0},
        {"a lead before ASCII", "\xe2\x41\x42", 0},
        {"a third byte that does not continue", "\xe2\x82\x41", 0},
        {"the end", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine::utf8CharacterLength(c.text, 0), c.length);
        EXPECT_EQ(engine::validUtf8(c.text), c.length == c.text.size());
    }
}

TEST(Utf8Test, StepsCountsAndBoundariesFollowTheCharacters) {
    const std::string text =
        "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x8c\x9f";  // a, e acute, euro, star: 1+2+3+4 bytes
    EXPECT_EQ(engine::utf8CharacterCount(text), 4u);
    const std::size_t starts[] = {0, 1, 3, 6, 10};
    for (std::size_t k = 0; k + 1 < std::size(starts); ++k) {
        EXPECT_EQ(engine::utf8NextCharacter(text, starts[k]), starts[k + 1]);
        for (std::size_t at = starts[k]; at < starts[k + 1]; ++at)
            EXPECT_EQ(engine::utf8CharacterStart(text, at), starts[k]) << "byte " << at;
    }
    EXPECT_EQ(engine::utf8CharacterStart(text, text.size()), text.size());
    EXPECT_EQ(engine::utf8NextCharacter(text, text.size()), text.size());
    // Continuation bytes with no lead before them: back to the text's start, never below it.
    EXPECT_EQ(engine::utf8CharacterStart("\x80\x80", 1), 0u);
}

TEST(HexTest, BytesBecomeTwoDigitsEachInEitherCase) {
    const unsigned char bytes[] = {0x00, 0x0f, 0xa5, 0xff};
    EXPECT_EQ(engine::storage::toHex(bytes, sizeof bytes), "000fa5ff");
    EXPECT_EQ(engine::storage::toHex(bytes, sizeof bytes, engine::storage::HexCase::Upper), "000FA5FF");
    EXPECT_EQ(engine::storage::toHex(bytes, 0), "");
    std::string out = "%";
    engine::storage::appendHex(out, 0x3f, engine::storage::HexCase::Upper);
    EXPECT_EQ(out, "%3F");
    EXPECT_EQ(engine::storage::hexDigit(0x1b), 'b');  // only the low four bits count
}

}  // namespace
