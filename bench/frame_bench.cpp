// The cost of drawing one game-like frame at 640 x 960 through our display tree and with bare SDL
// calls drawing the same textures: in the software renderer (the headless platform) and in a window
// on OpenGL (SDL_VIDEODRIVER=offscreen without a display, or a window under X).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/window_platform.h"
#include "support/running_game.h"
#include "support/test_platform.h"

namespace {

using namespace engine;
using benchsupport::finishDrawing;

constexpr int spriteCount = 80;

// The game's scene: background, back-light and star turning, header bar, five labels, and
// `spriteCount` falling stars, each turning; on the platform given.
struct Scene {
    std::unique_ptr<Platform> owner;
    Platform& hp;
    std::shared_ptr<Image> bg, backLight, star, bar;
    std::vector<std::shared_ptr<Text>> labels;
    std::vector<std::shared_ptr<Image>> sprites;

    static TestPlatform::Options options() {
        TestPlatform::Options o;
        o.pixelWidth = 640, o.pixelHeight = 960;
        o.renderEveryFrame = true;
        return o;
    }

    explicit Scene(std::unique_ptr<Platform> platform) : owner(std::move(platform)), hp(*owner) {
        Display& d = hp.display();
        Group& g = d.sceneLayer();
        bg = d.newImage(g, "graphics/bg_forest.png", 320, 480);
        bg->x = 160, bg->y = 240, bg->alpha = 0.3;
        for (int i = 0; i < spriteCount; ++i) {
            auto s = d.newImage(g, "graphics/stars/star" + std::to_string(i % 4 + 1) + "_small.png", 50, 50);
            s->x = 4.0 * i, s->y = 6.0 * i, s->rotation = 7.0 * i;
            sprites.push_back(s);
            // Falling as in the game: a long linear tween on each.
            hp.tweens().to(s, {.y = 505, .rotation = 400}, 1e9);
        }
        backLight = d.newImage(g, "graphics/backLight.png", 550, 550);
        backLight->x = 160, backLight->y = 240, backLight->alpha = 0.3, backLight->rotation = 10;
        star = d.newImage(g, "graphics/stars/star1_big.png", 300, 300);
        star->x = 160, star->y = 240, star->rotation = 20;
        bar = d.newImage(g, "graphics/navbar/4-dark-menu-bar.png", 320, 54);
        bar->x = 160, bar->y = 27;
        const char* texts[] = {"KENZULI", "20X", "RAGE 0", "0 PPS", "V.1.1.6"};
        const double sizes[] = {35, 16, 20, 20, 16};
        for (int i = 0; i < 5; ++i) {
            auto t = d.newText(g, texts[i], {.font = "CF Samurai Bob", .size = sizes[i]});
            t->x = 40 + 60 * i, t->y = 20;
            labels.push_back(t);
        }
        hp.display().addFrameListener([this] {
            star->rotation += 0.5;
            backLight->rotation -= 0.5;
        });
        render();  // texts drawn once
    }

    SdlRenderer& sdl() { return static_cast<SdlRenderer&>(hp.display().renderer()); }
    void render() { hp.display().render(); }  // the whole stage, presented on a window
};

std::unique_ptr<Platform> software() {
    return std::make_unique<TestPlatform>(Scene::options());
}

// A window of 640 x 960 pixels; null where SDL gives it no OpenGL renderer.
std::unique_ptr<Platform> openGl() {
    setenv("KENZULI_WINDOW_SIZE", "640x960", 1);
    auto window = std::make_unique<SdlWindowPlatform>();
    unsetenv("KENZULI_WINDOW_SIZE");
    SDL_RendererInfo info{};
    SDL_Renderer* r = window->ok() ? SDL_GetRenderer(window->window()) : nullptr;
    if (!r || SDL_GetRendererInfo(r, &info) != 0 || std::string(info.name) != "opengl") return nullptr;
    return window;
}

// The same textures drawn by hand with SDL: what the display tree's overhead is measured against.
struct Bare {
    SDL_Renderer* r;
    struct Sprite {
        SDL_Texture* t;
        double x, y, w, h, angle;
        Uint8 alpha;
    };
    std::vector<Sprite> sprites;
    std::vector<std::shared_ptr<Texture>> keep;

    bool window;  // presents each frame as the window's renderer does; the offscreen one flushes

    explicit Bare(Scene& s) : r(s.sdl().sdlRenderer()), window(s.sdl().surface() == nullptr) {
        auto add = [&](const std::shared_ptr<Image>& im) {
            sprites.push_back({SdlRenderer::nativeTexture(*im->texture), im->x, im->y, im->width(),
                               im->height(), im->rotation, static_cast<Uint8>(std::lround(im->alpha * 255))});
        };
        add(s.bg);
        for (auto& sp : s.sprites) add(sp);
        add(s.backLight);
        add(s.star);
        add(s.bar);
        for (auto& l : s.labels) {
            auto t = s.sdl().renderText(l->style(), l->text());
            keep.push_back(t);
            sprites.push_back({SdlRenderer::nativeTexture(*t), l->x, l->y, l->width(), l->height(), 0, 255});
        }
    }

    void draw() {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        sprites[sprites.size() - 8].angle -= 0.5;  // back-light
        sprites[sprites.size() - 7].angle += 0.5;  // star
        for (const Sprite& s : sprites) {
            SDL_SetTextureColorMod(s.t, 255, 255, 255);
            SDL_SetTextureAlphaMod(s.t, s.alpha);
            const SDL_FRect dst{static_cast<float>((s.x - s.w / 2) * 2),
                                static_cast<float>((s.y - s.h / 2) * 2), static_cast<float>(s.w * 2),
                                static_cast<float>(s.h * 2)};
            const SDL_FPoint c{static_cast<float>(s.w), static_cast<float>(s.h)};
            SDL_RenderCopyExF(r, s.t, nullptr, &dst, s.angle, &c, SDL_FLIP_NONE);
        }
        if (window)
            SDL_RenderPresent(r);
        else
            SDL_RenderFlush(r);
    }
};

// The CPU time this thread spends in `fn`, in ms: on a machine shared with others a frame's wall
// time holds whatever ran meanwhile, its own thread's CPU time only its own work.
double millisOf(auto&& fn) {
    auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
    };
    const double t0 = now();
    fn();
    return now() - t0;
}

void BM_FrameDrawOurs(benchmark::State& state) {
    Scene s(software());
    for (auto _ : state) s.render();
}
BENCHMARK(BM_FrameDrawOurs)->Unit(benchmark::kMillisecond);

void BM_FrameDrawBare(benchmark::State& state) {
    Scene s(software());
    Bare bare(s);
    for (auto _ : state) bare.draw();
}
BENCHMARK(BM_FrameDrawBare)->Unit(benchmark::kMillisecond);

// One turn of the loop: on the headless platform its clock moves on by a frame.
void nextFrame(Platform& p) {
    if (auto* headless = dynamic_cast<TestPlatform*>(&p))
        headless->advance(1000.0 / 60);
    else
        p.frame();
}

// Both in turn within each iteration, so that the machine's noise hits them alike: `block` frames
// of each, timed (CPU time of this thread) until their pixels are drawn, which goes first
// alternating. The ratio is the median of the iterations' ratios. Between iterations the scene
// moves on by one whole frame. With blocks of more than one frame, each block's first frame is
// drawn untimed: on Mesa's llvmpipe the first frame after the other's draws pays for shader variants
// made anew for the other's state, a cost the game, drawing alone, never meets.
void oursVsBare(benchmark::State& state, Scene& s, int block) {
    Bare bare(s);
    SDL_Renderer* r = s.sdl().sdlRenderer();
    double ours = 0, plain = 0;
    std::vector<double> ratios;
    auto timed = [&](auto&& draw) {
        auto once = [&] {
            draw();
            finishDrawing(r);
        };
        if (block > 1) once();
        return millisOf([&] {
            for (int i = 0; i < block - (block > 1 ? 1 : 0); ++i) once();
        });
    };
    auto oursOnce = [&] { return timed([&] { s.render(); }); };
    auto bareOnce = [&] { return timed([&] { bare.draw(); }); };
    nextFrame(s.hp);
    finishDrawing(r);
    for (auto _ : state) {
        double o = 0, b = 0;
        if (ratios.size() % 2 == 0) {
            o = oursOnce();
            b = bareOnce();
        } else {
            b = bareOnce();
            o = oursOnce();
        }
        ours += o, plain += b;
        if (b > 0) ratios.push_back(o / b);
        nextFrame(s.hp);
        finishDrawing(r);
    }
    const double frames = static_cast<double>(state.iterations()) * (block > 1 ? block - 1 : 1);
    std::sort(ratios.begin(), ratios.end());
    state.counters["ours_ms"] = ours / frames;
    state.counters["bare_ms"] = plain / frames;
    state.counters["ratio"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
    state.counters["ratio_p90"] = ratios.empty() ? 0 : ratios[ratios.size() * 9 / 10];
    state.counters["ratio_of_means"] = plain > 0 ? ours / plain : 0;
}

void BM_FrameOursVsBare(benchmark::State& state) {
    Scene s(software());
    oursVsBare(state, s, 1);
}
BENCHMARK(BM_FrameOursVsBare)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same on OpenGL, where the pixels cost the drawing thread little and the engine's own work
// shows: this thread's CPU time holds our display tree, SDL and the driver's work on this thread,
// as on a phone's GPU; Mesa's llvmpipe (no GPU here) fills the pixels on threads of its own.
void BM_FrameOursVsBareGL(benchmark::State& state) {
    auto window = openGl();
    if (!window)
        return state.SkipWithError("no OpenGL renderer (run with SDL_VIDEODRIVER=offscreen or a display)");
    Scene s(std::move(window));
    oursVsBare(state, s, 8);
}
BENCHMARK(BM_FrameOursVsBareGL)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
