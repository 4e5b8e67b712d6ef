// Checks the game's asset files as the game will load them: every picture exists at 1x and 2x (and
// 4x where it is drawn large; the blurred back-light at 1x alone) with exactly the pixel size its
// point size asks for, sprites have transparent backgrounds, the sounds
// decode and are as short (tap sounds) or as long (music) as the game needs and the music loops
// without a click, the fonts named in fonts/fonts.json load and draw what the game writes, and the
// widget theme's theme.json names existing images of the sizes the widgets expect.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

const std::string kRoot = KZ_ASSET_DIR;

std::string assetPath(const std::string& rel) {
    return kRoot + "/" + rel;
}

std::string twinPath(const std::string& rel, int scale = 2) {
    auto dot = rel.rfind('.');
    return rel.substr(0, dot) + "@" + std::to_string(scale) + "x" + rel.substr(dot);
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

enum class Background { Transparent, Opaque, Any };

struct Picture {
    std::string path;  // relative to the repository root
    int w, h;          // points
    Background bg;
    std::vector<int> scales = {1, 2};  // the files there are: plain, "@2x", "@4x"
};
const std::vector<int> drawnLarge = {1, 2, 4};

std::vector<Picture> allPictures() {
    using B = Background;
    std::vector<Picture> p = {
        {"graphics/bg_forest.png", 320, 480, B::Opaque},
        {"graphics/title.png", 280, 136, B::Transparent},
        {"graphics/backLight.png", 550, 550, B::Transparent, {1}},
        {"graphics/navbar/4-dark-menu-bar.png", 320, 54, B::Opaque, drawnLarge},
        {"graphics/list-element.png", 340, 67, B::Opaque},
        {"graphics/menuStar.png", 42, 42, B::Transparent, drawnLarge},
        {"graphics/menuPeople.png", 42, 42, B::Transparent, drawnLarge},
        {"graphics/menuFlask.png", 42, 42, B::Transparent, drawnLarge},
        {"graphics/menuSettings.png", 42, 42, B::Transparent, drawnLarge},
        // the people band
        {"graphics/characters/itemSamurai.png", 50, 59, B::Transparent},
        {"graphics/characters/itemSamuraiBig.png", 150, 177, B::Transparent, drawnLarge},
        {"graphics/characters/chef.png", 65, 59, B::Transparent},
        {"graphics/characters/chefBig.png", 150, 137, B::Transparent, drawnLarge},
        {"graphics/characters/teacher.png", 66, 54, B::Transparent},
        {"graphics/characters/teacherBig.png", 150, 123, B::Transparent, drawnLarge},
        {"graphics/characters/ninja.png", 61, 59, B::Transparent},
        {"graphics/characters/ninjaBig.png", 150, 145, B::Transparent, drawnLarge},
        {"graphics/characters/assassin.png", 98, 59, B::Transparent},
        {"graphics/characters/assassinBig.png", 200, 136, B::Transparent, drawnLarge},
        {"graphics/characters/ronin.png", 62, 59, B::Transparent},
        {"graphics/characters/roninBig.png", 150, 150, B::Transparent, drawnLarge},
        {"graphics/characters/kunoichi.png", 56, 59, B::Transparent},
        {"graphics/characters/kunoichiBig.png", 150, 160, B::Transparent, drawnLarge},
        {"graphics/characters/monk.png", 60, 59, B::Transparent},
        {"graphics/characters/monkBig.png", 150, 150, B::Transparent, drawnLarge},
        {"graphics/characters/samuraiLord.png", 64, 59, B::Transparent},
        {"graphics/characters/samuraiLordBig.png", 160, 150, B::Transparent, drawnLarge},
        {"graphics/characters/dragonTamer.png", 80, 59, B::Transparent},
        {"graphics/characters/dragonTamerBig.png", 200, 150, B::Transparent, drawnLarge},
        {"graphics/characters/grandMaster.png", 60, 59, B::Transparent},
        {"graphics/characters/grandMasterBig.png", 150, 170, B::Transparent, drawnLarge},
        // the settings band
        {"graphics/settings/extraPoints.png", 50, 50, B::Transparent},
        {"graphics/settings/audio.png", 50, 50, B::Transparent},
        {"graphics/settings/blinking.png", 50, 50, B::Transparent},
        {"graphics/settings/sendPoints.png", 50, 50, B::Transparent},
        {"graphics/settings/reset.png", 50, 50, B::Transparent},
        {"graphics/settings/facebook.png", 50, 50, B::Transparent},
    };
    // the flask band: every upgrade at list size 56 and info size 150, the dojo once per level
    for (std::string name : {"star", "kunai", "broth", "scroll", "smokeBomb", "poisonBlade", "tea", "forge",
                             "map", "dojo1", "dojo2", "dojo3", "dojo4", "elixir", "goldenShuriken"}) {
        p.push_back({"graphics/upgrades/" + name + ".png", 56, 56, B::Transparent});
        p.push_back({"graphics/upgrades/" + name + "Big.png", 150, 150, B::Transparent, drawnLarge});
    }
    for (int n = 1; n <= 6; ++n)  // one big star per reachable level of "Star", and one more
        p.push_back(
            {"graphics/stars/star" + std::to_string(n) + "_big.png", 300, 300, B::Transparent, drawnLarge});
    for (int n = 1; n <= 4; ++n)
        p.push_back({"graphics/stars/star" + std::to_string(n) + "_small.png", 50, 50, B::Transparent});
    return p;
}

// The theme's images by their names in theme.json, with the sizes the widgets draw them at.
struct ThemePicture {
    std::string name, file;
    int w, h;
};

std::vector<ThemePicture> themePictures() {
    return {
        {"progressTrack", "progress_track.png", 250, 14},
        {"progressFill", "progress_fill.png", 250, 14},
        {"iconBar", "iconbar.png", 320, 60},
        {"iconSelected", "iconbar_selected.png", 80, 60},
        {"listBackground", "list_bg.png", 326, 373},
        {"scrollBar", "scrollbar.png", 6, 40},
        {"window", "window.png", 96, 96},
        {"dialog", "dialog.png", 80, 80},
        {"button", "button.png", 120, 44},
        {"buttonPressed", "button_pressed.png", 120, 44},
        {"closeButton", "close.png", 28, 28},
        {"textInput", "textinput.png", 200, 36},
        {"checkOn", "check_on.png", 24, 24},
        {"checkOff", "check_off.png", 24, 24},
        {"alert", "alert.png", 80, 80},
        {"icon14", "icon14.png", 32, 32},
        {"icon15", "icon15.png", 32, 32},
        {"icon16", "icon16.png", 32, 32},
    };
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface loadRgba(const std::string& path) {
    Surface raw(IMG_Load(path.c_str()));
    if (!raw) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

Uint8 alphaAt(SDL_Surface* s, int x, int y) {
    auto* px = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return px[3];
}

// Checks one picture and its twins: each decodes, with the exact pixel sizes, and the corners
// are fully transparent (sprites) or fully opaque (backdrops).
void expectPicture(const std::string& rel, int w, int h, Background bg, const std::vector<int>& scales) {
    for (int scale : scales) {
        std::string file = scale == 1 ? rel : twinPath(rel, scale);
        SCOPED_TRACE(file);
        ASSERT_TRUE(fs::exists(assetPath(file))) << "missing";
        Surface s = loadRgba(assetPath(file));
        ASSERT_TRUE(s) << IMG_GetError();
        EXPECT_EQ(s->w, w * scale);
        EXPECT_EQ(s->h, h * scale);
        if (bg == Background::Any) continue;
        for (auto [x, y] : {std::pair{0, 0}, {s->w - 1, 0}, {0, s->h - 1}, {s->w - 1, s->h - 1}}) {
            Uint8 a = alphaAt(s.get(), x, y);
            if (bg == Background::Transparent)
                EXPECT_EQ(a, 0) << "corner " << x << "," << y << " should be transparent";
            else
                EXPECT_EQ(a, 255) << "corner " << x << "," << y << " should be opaque";
        }
    }
}

TEST(AssetPictures, EveryPictureExistsAtItsDensitiesWithExactSizes) {
    auto pictures = allPictures();
    std::set<std::string> seen, files;
    for (const auto& p : pictures) {
        EXPECT_TRUE(seen.insert(p.path).second) << p.path << " listed twice";
        expectPicture(p.path, p.w, p.h, p.bg, p.scales);
        for (int scale : p.scales) files.insert(scale == 1 ? p.path : twinPath(p.path, scale));
    }
    // No twin the list does not know of: each one is downloaded by every phone.
    for (const auto& entry : fs::recursive_directory_iterator(assetPath("graphics"))) {
        const std::string rel = fs::relative(entry.path(), kRoot).string();
        if (entry.is_regular_file() && entry.path().extension() == ".png") {
            EXPECT_TRUE(files.count(rel)) << rel << " is not in the table";
        }
    }
}

TEST(AssetPictures, TheSiteIconsAreWholeSquaresAndTheMaskableOneFillsItsSquare) {
    for (const auto& [file, side] : {std::pair{"../web/icon-192.png", 192},
                                     {"../web/icon-512.png", 512},
                                     {"../web/icon-maskable-512.png", 512}}) {
        SCOPED_TRACE(file);
        Surface s = loadRgba(assetPath(file));
        ASSERT_TRUE(s) << IMG_GetError();
        EXPECT_EQ(s->w, side);
        EXPECT_EQ(s->h, side);
    }
    // A home screen cuts a maskable icon to its own shape: every pixel is opaque, so none shows through.
    Surface m = loadRgba(assetPath("../web/icon-maskable-512.png"));
    ASSERT_TRUE(m);
    for (auto [x, y] : {std::pair{0, 0}, {511, 0}, {0, 511}, {511, 511}, {256, 0}, {0, 256}})
        EXPECT_EQ(alphaAt(m.get(), x, y), 255) << x << "," << y;
}

TEST(AssetPictures, BigStarsGrowGranderWithEveryLevel) {
    // each level of the big star covers more of its square than the one before (more blades,
    // rings and glow), so buying a level visibly changes the star
    double previous = 0;
    for (int n = 1; n <= 6; ++n) {
        std::string rel = "graphics/stars/star" + std::to_string(n) + "_big.png";
        SCOPED_TRACE(rel);
        Surface s = loadRgba(assetPath(rel));
        ASSERT_TRUE(s);
        double covered = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) covered += alphaAt(s.get(), x, y) / 255.0;
        covered /= s->w * s->h;
        EXPECT_GT(covered, previous);
        previous = covered;
    }
}

TEST(AssetPictures, BigStarsAreLightEnoughToShowATint) {
    // the rage tint multiplies the star's colours: a dark star would hide it
    for (int n = 1; n <= 6; ++n) {
        std::string rel = "graphics/stars/star" + std::to_string(n) + "_big.png";
        SCOPED_TRACE(rel);
        Surface s = loadRgba(assetPath(rel));
        ASSERT_TRUE(s);
        double sum = 0, weight = 0;
        for (int y = 0; y < s->h; ++y) {
            for (int x = 0; x < s->w; ++x) {
                auto* px = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
                double a = px[3] / 255.0;
                sum += a * (0.299 * px[0] + 0.587 * px[1] + 0.114 * px[2]) / 255.0;
                weight += a;
            }
        }
        ASSERT_GT(weight, 0);
        EXPECT_GT(sum / weight, 0.55);
    }
}

// ---- the widget theme ----

TEST(AssetTheme, ThemeJsonNamesEveryWidgetImageWithItsSize) {
    const std::string folder = "themes/theme_7/";
    auto j = nlohmann::json::parse(readText(assetPath(folder + "theme.json")), nullptr, false);
    ASSERT_TRUE(j.is_object()) << "theme.json is no JSON object";
    for (const char* key : {"font", "titleFont"}) EXPECT_TRUE(j[key].is_string()) << key;
    for (const char* key : {"textColor", "titleColor", "accentColor"}) {
        ASSERT_TRUE(j[key].is_array()) << key;
        ASSERT_EQ(j[key].size(), 3u) << key;
        for (auto& c : j[key]) EXPECT_TRUE(c.is_number() && c >= 0 && c <= 1) << key;
    }
    EXPECT_TRUE(j["dimAlpha"].is_number());
    EXPECT_TRUE(j["progressBarHeight"].is_number());
    ASSERT_TRUE(j["images"].is_object());
    auto pictures = themePictures();
    EXPECT_EQ(j["images"].size(), pictures.size());
    for (const auto& t : pictures) {
        SCOPED_TRACE(t.name);
        const auto& entry = j["images"][t.name];
        ASSERT_TRUE(entry.is_array() && entry.size() == 2 && entry[0].is_string() && entry[1].is_number());
        EXPECT_EQ(entry[0].get<std::string>(), t.file);
        double inset = entry[1].get<double>();
        EXPECT_GE(inset, 0);
        EXPECT_LE(inset * 2, std::min(t.w, t.h)) << "a 9-slice inset must leave a middle band";
        expectPicture(folder + t.file, t.w, t.h, Background::Any, {1, 2});
    }
    EXPECT_EQ(j["progressBarHeight"].get<double>(), 14);
}

TEST(AssetTheme, WindowTitleStripLiesInsideTheCornerInset) {
    // the window frame is a 9-slice: its 36 pt dark title strip only keeps its height when the
    // corner inset covers it; the row just below must already be the light panel
    auto j = nlohmann::json::parse(readText(assetPath("themes/theme_7/theme.json")), nullptr, false);
    ASSERT_TRUE(j.is_object());
    double inset = j["images"]["window"][1].get<double>();
    EXPECT_GE(inset, 36);
    Surface s = loadRgba(assetPath("themes/theme_7/window.png"));
    ASSERT_TRUE(s);
    auto brightness = [&](int y) {
        auto* px = static_cast<Uint8*>(s->pixels) + y * s->pitch + (s->w / 2) * 4;
        return (px[0] + px[1] + px[2]) / 3;
    };
    EXPECT_LT(brightness(18), 120) << "title strip should be dark";
    EXPECT_GT(brightness(static_cast<int>(inset) + 2), 200) << "panel below the strip should be light";
}

// ---- fonts ----

class AssetFonts : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0); }
    static void TearDownTestSuite() { TTF_Quit(); }
};

TEST_F(AssetFonts, FontsJsonNamesThreeLoadableFonts) {
    auto j = nlohmann::json::parse(readText(assetPath("fonts/fonts.json")), nullptr, false);
    ASSERT_TRUE(j.is_object()) << "fonts.json is no JSON object";
    for (const char* name : {"CF Samurai Bob", "Last Ninja", "system"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(j[name].is_string());
        std::string file = assetPath("fonts/" + j[name].get<std::string>());
        ASSERT_TRUE(fs::exists(file));
        TTF_Font* font = TTF_OpenFont(file.c_str(), 20);
        ASSERT_NE(font, nullptr) << TTF_GetError();
        // every printable ASCII character the game may write
        for (Uint16 c = 0x20; c < 0x7f; ++c)
            EXPECT_TRUE(TTF_GlyphIsProvided(font, c)) << "missing '" << char(c) << "'";
        SDL_Color white{255, 255, 255, 255};
        SDL_Surface* text = TTF_RenderUTF8_Blended(font, "+2.4 RAGE 5 1234.56 PPS", white);
        ASSERT_NE(text, nullptr) << TTF_GetError();
        EXPECT_GT(text->w, 0);
        SDL_FreeSurface(text);
        TTF_CloseFont(font);
    }
}

TEST_F(AssetFonts, BalanceFontHasTabularDigits) {
    // the balance counts up many times a second: equal digit widths keep the label from jittering
    auto j = nlohmann::json::parse(readText(assetPath("fonts/fonts.json")), nullptr, false);
    ASSERT_TRUE(j.is_object());
    std::string file = assetPath("fonts/" + j["CF Samurai Bob"].get<std::string>());
    TTF_Font* font = TTF_OpenFont(file.c_str(), 35);
    ASSERT_NE(font, nullptr);
    int firstAdvance = -1;
    for (Uint16 c = '0'; c <= '9'; ++c) {
        int minx, maxx, miny, maxy, advance;
        ASSERT_EQ(TTF_GlyphMetrics(font, c, &minx, &maxx, &miny, &maxy, &advance), 0);
        if (firstAdvance < 0) firstAdvance = advance;
        EXPECT_EQ(advance, firstAdvance) << "digit " << char(c);
    }
    TTF_CloseFont(font);
}

TEST_F(AssetFonts, HeaderFaceLeavesTheTitleClearOfTheSideLabelsOnATallPhone) {
    // On a 9:19.5 phone the visible width is 221.5 points: "RAGE 0" starts 10 points inside its left
    // edge, "0 PPS" ends 10 points inside its right edge, and "KENZULI" stands centred between them.
    auto j = nlohmann::json::parse(readText(assetPath("fonts/fonts.json")), nullptr, false);
    ASSERT_TRUE(j.is_object());
    const std::string file = assetPath("fonts/" + j["CF Samurai Bob"].get<std::string>());
    auto width = [&](const char* text, int size) {
        TTF_Font* font = TTF_OpenFont(file.c_str(), size);
        EXPECT_NE(font, nullptr);
        int w = 0, h = 0;
        if (font) TTF_SizeUTF8(font, text, &w, &h), TTF_CloseFont(font);
        return w;
    };
    constexpr double originX = (320 - 221.5) / 2, gap = 4;
    const double title = width("KENZULI", 35);
    EXPECT_LE(10 + originX + width("RAGE 0", 20) + gap, 160 - title / 2) << "title " << title;
    EXPECT_LE(160 + title / 2 + gap, 310 - originX - width("0 PPS", 20)) << "title " << title;
}

TEST_F(AssetFonts, EveryFontShipsWithItsLicence) {
    auto j = nlohmann::json::parse(readText(assetPath("fonts/fonts.json")), nullptr, false);
    ASSERT_TRUE(j.is_object());
    for (auto& [name, fileJson] : j.items()) {
        std::string file = fileJson.get<std::string>();
        std::string family = file.substr(0, file.find('-'));
        EXPECT_TRUE(fs::exists(assetPath("fonts/" + family + "-LICENSE.txt"))) << name << ": " << file;
    }
}

// ---- sounds ----

class AssetSounds : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
        int channels = 0;
        ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
        ASSERT_EQ(format, AUDIO_S16SYS) << "the checks below read 16-bit samples";
        frameBytes = channels * 2;
        channelCount = channels;
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    static double seconds(const Mix_Chunk* c) { return double(c->alen) / frameBytes / frequency; }

    static inline int frequency = 0;
    static inline Uint16 format = 0;
    static inline int frameBytes = 4;
    static inline int channelCount = 2;
};

TEST_F(AssetSounds, TapSoundsDecodeAndAreShort) {
    for (int n = 1; n <= 7; ++n) {
        std::string rel = "sounds/sword" + std::to_string(n) + ".mp3";
        SCOPED_TRACE(rel);
        Mix_Chunk* chunk = Mix_LoadWAV(assetPath(rel).c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        EXPECT_GT(seconds(chunk), 0.05);
        EXPECT_LT(seconds(chunk), 0.4);
        Mix_FreeChunk(chunk);
    }
}

TEST_F(AssetSounds, MusicStreamsAndLoopsWithoutAClick) {
    const std::string path = assetPath("sounds/POL-ready-for-action-short.mp3");
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    Mix_FreeMusic(music);

    // decoded whole, the loop's end must flow into its start: both ends near silent and the jump
    // from the last sample to the first no bigger than an ordinary step inside the music
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    double length = seconds(chunk);
    EXPECT_GE(length, 20.0);
    EXPECT_LE(length, 60.0);
    const auto* s = reinterpret_cast<const Sint16*>(chunk->abuf);
    const size_t frames = chunk->alen / frameBytes;
    ASSERT_GT(frames, 1000u);
    std::vector<int> steps;
    steps.reserve(frames);
    for (size_t i = 1; i < frames; ++i)
        steps.push_back(std::abs(s[i * channelCount] - s[(i - 1) * channelCount]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
    int medianStep = steps[steps.size() / 2];
    for (int ch = 0; ch < channelCount; ++ch) {
        int first = s[ch], last = s[(frames - 1) * channelCount + ch];
        EXPECT_LE(std::abs(first - last), std::max(medianStep, 32)) << "channel " << ch;
        EXPECT_LT(std::abs(first), 300) << "channel " << ch;
        EXPECT_LT(std::abs(last), 300) << "channel " << ch;
    }
    Mix_FreeChunk(chunk);
}

// ---- budget ----

TEST(AssetBudget, ShippedAssetsStayUnderEightMegabytes) {
    std::uintmax_t total = 0;
    for (const char* folder : {"graphics", "sounds", "fonts", "themes"})
        for (auto& e : fs::recursive_directory_iterator(assetPath(folder)))
            if (e.is_regular_file()) total += e.file_size();
    EXPECT_LT(total, 8u * 1024 * 1024);
}

}  // namespace
