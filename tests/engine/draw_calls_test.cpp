// What the draw pass asks of a renderer, recorded: a clip once set stays for the objects whose shown
// part lies inside it, small objects are never clipped on their own, large opaque ones replace what
// lies beneath instead of blending, and pictures drawn together are loaded together.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/display.h"

namespace engine {
namespace {

struct FakeTexture : Texture {
    FakeTexture(std::string path, bool opaque) : path(std::move(path)), solid(opaque) {}
    int pixelWidth() const override { return 100; }
    int pixelHeight() const override { return 100; }
    bool opaquePart(double, double, double, double) const override { return solid; }
    std::string path;
    bool solid;
};

// Records every call; a file whose name says "opaque" is a picture without a transparent texel.
class RecordingRenderer : public Renderer {
  public:
    RecordingRenderer() { metrics_ = computeScreenMetrics(640, 960); }
    const ScreenMetrics& metrics() const override { return metrics_; }
    std::shared_ptr<Texture> loadImage(const std::string& path) override {
        loaded.push_back({path});
        return std::make_shared<FakeTexture>(path, path.find("opaque") != std::string::npos);
    }
    std::vector<std::shared_ptr<Texture>> loadImages(const std::vector<std::string>& paths) override {
        loaded.push_back(paths);
        std::vector<std::shared_ptr<Texture>> out;
        for (const auto& p : paths) out.push_back(std::make_shared<FakeTexture>(p, false));
        return out;
    }
    std::shared_ptr<Texture> renderText(const TextStyle&, const std::string&) override { return nullptr; }
    Size measureText(const TextStyle&, const std::string&) override { return {}; }
    void beginFrame(Color) override { calls.clear(); }
    void drawTexture(const Texture& t, const Quad& q, double, Color) override {
        const std::string& path = static_cast<const FakeTexture&>(t).path;
        calls.push_back({"draw " + path.substr(path.rfind('/') + 1), q.replace, {}});
    }
    void fillQuad(const Quad& q, Color, double) override { calls.push_back({"fill", q.replace, {}}); }
    bool setClip(const PixelRect* clip) override {
        calls.push_back({"clip", false, clip ? *clip : PixelRect{}});
        return true;
    }
    void endFrame() override {}

    struct Call {
        std::string what;
        bool replace;
        PixelRect clip;  // for "clip": empty for none
    };
    std::vector<Call> calls;
    std::vector<std::vector<std::string>> loaded;  // each load, of one file or of several together
    ScreenMetrics metrics_;
};

class DrawCallsTest : public testing::Test {
  protected:
    RecordingRenderer r;
    Display d{r, "/nowhere"};

    std::shared_ptr<Image> picture(const std::string& path, double x, double y, double w, double h) {
        auto image = d.newImage(d.sceneLayer(), path, w, h);
        image->x = x, image->y = y;
        return image;
    }
    // The game's screen in outline: a background, a header bar and a bottom bar over it (both
    // opaque, full width), and between them whatever the case puts.
    void bars() {
        picture("header_opaque.png", 160, 27, 320, 54);
        picture("bottom_opaque.png", 160, 450, 320, 60);
    }
    std::vector<std::string> clipsAndDraws() const {
        std::vector<std::string> out;
        for (const auto& c : r.calls)
            out.push_back(c.what == "clip" ? (c.clip.empty() ? "clip none"
                                                             : "clip " + std::to_string(c.clip.top) + ".." +
                                                                   std::to_string(c.clip.bottom))
                                           : c.what);
        return out;
    }
};

TEST_F(DrawCallsTest, ARunOfSmallPicturesStaysUnderTheClipOfThePartTheBarsLeave) {
    auto bg = picture("bg_opaque.png", 160, 240, 320, 480);
    bg->alpha = 0.3;
    // Stars across the band between the bars, the first under the header, the last behind the
    // bottom bar: each shows only inside the band.
    for (int i = 0; i < 6; ++i) picture("star.png", 20 + 50 * i, 40 + 80 * i, 50, 50);
    picture("light.png", 160, 240, 550, 550);  // large, turned or not: clipped to the band too
    bars();
    d.render();
    const std::vector<std::string> expected = {
        "clip 108..840",  "draw bg_opaque.png", "draw star.png",          "draw star.png",
        "draw star.png",  "draw star.png",      "draw star.png",          "draw star.png",
        "draw light.png", "clip none",          "draw header_opaque.png", "draw bottom_opaque.png"};
    EXPECT_EQ(clipsAndDraws(), expected);
}

TEST_F(DrawCallsTest, ASmallPicturePartlyCoveredIsDrawnWholeWithoutAClipOfItsOwn) {
    picture("star.png", 100, 40, 50, 50);  // half under the header
    bars();
    d.render();
    const std::vector<std::string> expected = {"draw star.png", "draw header_opaque.png",
                                               "draw bottom_opaque.png"};
    EXPECT_EQ(clipsAndDraws(), expected);
}

TEST_F(DrawCallsTest, LargeOpaqueObjectsReplaceWhatLiesBeneath) {
    struct Case {
        const char* name;
        const char* file;  // "" for a rectangle
        double width, height, alpha;
        bool first;  // drawn first, over the clear colour alone
        Color cleared;
        bool replaces;
    };
    const Case cases[] = {
        {"a translucent opaque picture over a black clear", "bg_opaque.png", 320, 480, 0.3, true, black,
         true},
        {"the same over a grey clear", "bg_opaque.png", 320, 480, 0.3, true, {0.5, 0.5, 0.5}, false},
        {"the same over another picture", "bg_opaque.png", 320, 480, 0.3, false, black, false},
        {"an opaque picture at full opacity over another", "bg_opaque.png", 320, 480, 1, false, black, true},
        {"a picture with transparent texels", "light.png", 320, 480, 1, true, black, false},
        {"a small opaque picture", "bg_opaque.png", 50, 50, 1, false, black, false},
        {"a rectangle a quarter of the screen at full opacity", "", 160, 240, 1, false, black, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Display display(r, "/nowhere");
        if (!c.first) {
            auto under = display.newImage(display.sceneLayer(), "light.png", 320, 480);
            under->x = 160, under->y = 240;
        }
        std::shared_ptr<DisplayObject> o;
        if (*c.file)
            o = display.newImage(display.sceneLayer(), c.file, c.width, c.height);
        else
            o = display.newRect(display.sceneLayer(), c.width, c.height);
        o->x = 160, o->y = 240, o->alpha = c.alpha;
        display.render(c.cleared);
        const auto last =
            std::find_if(r.calls.rbegin(), r.calls.rend(),
                         [](const RecordingRenderer::Call& call) { return call.what != "clip"; });
        ASSERT_NE(last, r.calls.rend());
        EXPECT_EQ(last->replace, c.replaces);
        const FrameStats& s = display.frameStats();
        EXPECT_EQ(s.pixelsBlended, c.replaces
                                       ? s.pixelsFilled - static_cast<long long>(c.width * c.height * 4)
                                       : s.pixelsFilled);
    }
}

TEST_F(DrawCallsTest, PicturesDrawnTogetherAreLoadedTogetherWhenOneIsFirstNeeded) {
    Display game(r, KZ_ASSET_DIR);  // the game's own pictures, which have "@2x" twins
    const std::string a = "graphics/stars/star1_small.png", b = "graphics/stars/star2_small.png";
    game.drawTogether({a, b});
    EXPECT_TRUE(r.loaded.empty()) << "nothing is loaded before it is needed";
    auto second = game.newImage(game.sceneLayer(), b, 5, 5);
    auto first = game.newImage(game.sceneLayer(), a, 5, 5);
    game.newImage(game.sceneLayer(), "graphics/menuStar.png", 5, 5);
    const std::string root = std::string(KZ_ASSET_DIR) + "/";
    const std::vector<std::vector<std::string>> once = {
        {root + "graphics/stars/star1_small@2x.png", root + "graphics/stars/star2_small@2x.png"},
        {root + "graphics/menuStar@2x.png"}};
    EXPECT_EQ(r.loaded, once);
    // They stay loaded while no image shows them.
    first->removeSelf(), second->removeSelf();
    first.reset(), second.reset();
    game.newImage(game.sceneLayer(), a, 5, 5);
    EXPECT_EQ(r.loaded.size(), 2u);
    // On a screen that takes the plain files, they are loaded again, together.
    r.metrics_ = computeScreenMetrics(320, 480);
    game.newImage(game.sceneLayer(), b, 5, 5);
    ASSERT_EQ(r.loaded.size(), 3u);
    const std::vector<std::string> plain = {root + a, root + b};
    EXPECT_EQ(r.loaded.back(), plain);
}

TEST_F(DrawCallsTest, APictureLoadedAheadIsNotLoadedAgainWhenItsImageComes) {
    d.loadAhead("graphics/big.png");
    ASSERT_EQ(r.loaded.size(), 1u);
    picture("graphics/big.png", 10, 10, 5, 5);
    EXPECT_EQ(r.loaded.size(), 1u);
}

}  // namespace
}  // namespace engine
