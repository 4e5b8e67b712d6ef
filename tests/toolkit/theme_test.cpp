/*
 * Checks how a Theme is read from a folder and from JSON text, and what it falls back to.
 * Theme::load takes an asset root and a folder, Theme::parse takes the JSON and a folder; both
 * results are compared with given values or with a default-constructed Theme. No display is
 * needed, but the first test reads the real files of theme_7.
 */
#include <gtest/gtest.h>

#include "toolkit/theme.h"

namespace {

using engine::Color;
using toolkit::Theme;

TEST(Theme, ReadsTheGameThemeFromItsFolder) {
    Theme t = Theme::load(KZ_ASSET_DIR, "themes/theme_7");
    // The folder was passed without a closing slash and gets one, so that image paths can be
    // formed by joining.
    EXPECT_EQ(t.folder, "themes/theme_7/");
    EXPECT_EQ(t.titleFont, "CF Samurai Bob");
    ASSERT_NE(t.image("window"), nullptr);
    EXPECT_EQ(t.image("window")->path, "themes/theme_7/window.png");
    EXPECT_GT(t.image("window")->inset, 0);
    ASSERT_NE(t.icon(14), nullptr);
    EXPECT_EQ(t.icon(14)->path, "themes/theme_7/icon14.png");
    EXPECT_EQ(t.icon(0), nullptr);
}

TEST(Theme, MissingFolderGivesEveryDefault) {
    // A missing folder is not an error: load returns a theme equal to the defaults, with no
    // images.
    Theme t = Theme::load(KZ_ASSET_DIR, "themes/no_such_theme/");
    Theme d;
    EXPECT_EQ(t.font, d.font);
    EXPECT_EQ(t.titleFont, d.titleFont);
    EXPECT_EQ(t.textColor, d.textColor);
    EXPECT_EQ(t.dimAlpha, d.dimAlpha);
    EXPECT_EQ(t.progressBarHeight, d.progressBarHeight);
    EXPECT_EQ(t.image("button"), nullptr);
}

TEST(Theme, DamagedKeysKeepTheirDefaultsAndGoodOnesAreRead) {
    Theme d;
    struct Case {
        const char* json;
        const char* what;
    };
    const Case cases[] = {
        {"not json at all", "no JSON"},
        {"[1, 2, 3]", "no object"},
        {R"({"font": 7, "textColor": [1, 0], "dimAlpha": "dark", "progressBarHeight": -3})", "wrong types"},
        {R"({"accentColor": [2, 0, 0], "dimAlpha": 1.5, "images": [1]})", "out of range"},
    };
    // All the fields are checked for each text, so a bad value may neither be taken over nor
    // disturb another key.
    for (const Case& c : cases) {
        Theme t = Theme::parse(c.json, "x");
        EXPECT_EQ(t.font, d.font) << c.what;
        EXPECT_EQ(t.textColor, d.textColor) << c.what;
        EXPECT_EQ(t.accentColor, d.accentColor) << c.what;
        EXPECT_EQ(t.dimAlpha, d.dimAlpha) << c.what;
        EXPECT_EQ(t.progressBarHeight, d.progressBarHeight) << c.what;
        EXPECT_EQ(t.image("button"), nullptr) << c.what;
    }
    Theme t = Theme::parse(
        R"({"textColor": [0, 0.5, 1], "titleColor": [1, 1, 0], "dimAlpha": 0.3,
            "images": {"button": ["b.png", 12], "bad": [3], "icon15": ["yes.png"]}})",
        "th");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(t.textColor, (Color{0, 0.5, 1}));
    EXPECT_EQ(t.buttonTextColor, (Color{1, 1, 0}));  // follows the title colour when not given
    EXPECT_EQ(t.dimAlpha, 0.3);
    ASSERT_NE(t.image("button"), nullptr);
    EXPECT_EQ(t.image("button")->path, "th/b.png");
    EXPECT_EQ(t.image("button")->inset, 12);
    // The entry without a path is left out while its neighbours are read. An image given without
    // an inset gets 0.
    EXPECT_EQ(t.image("bad"), nullptr);
    ASSERT_NE(t.icon(15), nullptr);
    EXPECT_EQ(t.icon(15)->inset, 0);
}

}  // namespace
