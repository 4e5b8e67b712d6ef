// The cost of drawing one game-like frame at 640 x 960 in the software renderer, through our display
// tree and with bare SDL calls drawing the same textures, and the heap allocations of a steady frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_renderer.h"

// Counts every C++ heap allocation made while `counting` is on. (GCC cannot see that the replaced
// operator new is malloc underneath, hence the pragma.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<bool> counting{false};
std::atomic<long long> allocations{0};
}  // namespace

void* operator new(std::size_t n) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace platform;

constexpr int spriteCount = 80;

// The game's scene: background, back-light and star turning, header bar, five labels, and
// `spriteCount` falling stars, each turning.
struct Scene {
    HeadlessPlatform hp;
    std::shared_ptr<Image> bg, backLight, star, bar;
    std::vector<std::shared_ptr<Text>> labels;
    std::vector<std::shared_ptr<Image>> sprites;

    static HeadlessPlatform::Options options() {
        HeadlessPlatform::Options o;
        o.pixelWidth = 640, o.pixelHeight = 960;
        o.renderEveryFrame = true;
        return o;
    }

    Scene() : hp(options()) {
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
        hp.render();  // texts drawn once
    }
};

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

    explicit Bare(Scene& s) : r(s.hp.sdlRenderer().sdlRenderer()) {
        auto add = [&](const std::shared_ptr<Image>& im) {
            sprites.push_back({SdlRenderer::nativeTexture(*im->texture), im->x, im->y, im->width(), im->height(),
                               im->rotation, static_cast<Uint8>(std::lround(im->alpha * 255))});
        };
        add(s.bg);
        for (auto& sp : s.sprites) add(sp);
        add(s.backLight);
        add(s.star);
        add(s.bar);
        for (auto& l : s.labels) {
            auto t = s.hp.sdlRenderer().renderText(l->style(), l->text());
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
            const SDL_FRect dst{static_cast<float>((s.x - s.w / 2) * 2), static_cast<float>((s.y - s.h / 2) * 2),
                                static_cast<float>(s.w * 2), static_cast<float>(s.h * 2)};
            const SDL_FPoint c{static_cast<float>(s.w), static_cast<float>(s.h)};
            SDL_RenderCopyExF(r, s.t, nullptr, &dst, s.angle, &c, SDL_FLIP_NONE);
        }
        SDL_RenderFlush(r);
    }
};

double millisOf(auto&& fn) {
    const auto t0 = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_FrameDrawOurs(benchmark::State& state) {
    Scene s;
    for (auto _ : state) s.hp.render();
}
BENCHMARK(BM_FrameDrawOurs)->Unit(benchmark::kMillisecond);

void BM_FrameDrawBare(benchmark::State& state) {
    Scene s;
    Bare bare(s);
    for (auto _ : state) bare.draw();
}
BENCHMARK(BM_FrameDrawBare)->Unit(benchmark::kMillisecond);

// Both in turn within each iteration, so that the machine's noise hits them alike; also counts
// the allocations of whole steady frames (events, tweens, frame listeners, drawing).
void BM_FrameOursVsBare(benchmark::State& state) {
    Scene s;
    Bare bare(s);
    double ours = 0, plain = 0;
    long long frames = 0;
    s.hp.advance(1000.0 / 60);  // warm: the reused buffers have their size
    allocations = 0;
    for (auto _ : state) {
        ours += millisOf([&] { s.hp.render(); });
        plain += millisOf([&] { bare.draw(); });
        counting = true;
        s.hp.advance(1000.0 / 60);  // a whole frame, drawing included
        counting = false;
        ++frames;
    }
    state.counters["ours_ms"] = ours / frames;
    state.counters["bare_ms"] = plain / frames;
    state.counters["ratio"] = ours / plain;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}
BENCHMARK(BM_FrameOursVsBare)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
