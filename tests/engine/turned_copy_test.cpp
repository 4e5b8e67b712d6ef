// Turned copies through TurnedCopy against SDL's software renderer drawing the same: every pixel of
// the frame the same, whatever the angle, place, size, modulation or pixel format.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>

#include "engine/sdl/turned_copy.h"

namespace engine {
namespace {

// A software renderer on its own RGB888 surface, as the headless platform draws.
struct Target {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Target(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    }
    ~Target() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;
};

// Every texel its own colour, and alpha from opaque at the top to clear at the bottom, so that any
// sample taken from the wrong place or blended the wrong way shows.
SDL_Surface* picture(int w, int h, Uint32 format) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto r = static_cast<Uint8>(x * 255 / std::max(w - 1, 1));
            const auto g = static_cast<Uint8>(y * 255 / std::max(h - 1, 1));
            const auto b = static_cast<Uint8>((x * 7 + y * 13) % 256);
            const auto a = static_cast<Uint8>(255 - y * 200 / std::max(h - 1, 1));
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            row[x] = SDL_MapRGBA(s->format, r, g, b, a);
        }
    return s;
}

SDL_Texture* textureOf(SDL_Renderer* r, SDL_Surface* s) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

struct TurnCase {
    std::string name;
    int w, h;
    Uint32 format;
    SDL_FRect dst;  // w and h as the picture's, but for a fraction
    double angle;
    SDL_FPoint center;
    SDL_Color mod;
};

void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.name;
}

class TurnedCopyTest : public testing::TestWithParam<TurnCase> {};

// Both frames: a backdrop, a copy beneath, the turned copy, and a square over it; so that the turned
// copy must land after what was queued before it and under what comes after.
TEST_P(TurnedCopyTest, DrawsTheFrameSdlDraws) {
    const TurnCase c = GetParam();
    Target sdl(160, 120), ours(160, 120);
    ASSERT_TRUE(sdl.renderer && ours.renderer);
    SDL_Surface* pic = picture(c.w, c.h, c.format);
    ASSERT_TRUE(TurnedCopy::handles(*pic, c.dst, c.angle));
    TurnedCopy turned;
    // Twice: the second frame reuses the scratch memory the first one left.
    for (int frame = 0; frame < 2; ++frame) {
        for (Target* t : {&sdl, &ours}) {
            SDL_SetRenderDrawColor(t->renderer, 40, 70, 100, 255);
            SDL_RenderClear(t->renderer);
            SDL_Texture* tex = textureOf(t->renderer, pic);
            const SDL_FRect under{10, 10, static_cast<float>(c.w), static_cast<float>(c.h)};
            SDL_RenderCopyF(t->renderer, tex, nullptr, &under);
            SDL_SetTextureColorMod(tex, c.mod.r, c.mod.g, c.mod.b);
            SDL_SetTextureAlphaMod(tex, c.mod.a);
            const double angle = c.angle + frame * 7.25;
            if (t == &sdl)
                SDL_RenderCopyExF(t->renderer, tex, nullptr, &c.dst, angle, &c.center, SDL_FLIP_NONE);
            else
                ASSERT_TRUE(turned.draw(t->renderer, t->surface, pic, c.dst, angle, c.center, c.mod, true));
            SDL_SetRenderDrawBlendMode(t->renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(t->renderer, 250, 20, 20, 128);
            const SDL_FRect over{c.dst.x, c.dst.y, 12, 12};
            SDL_RenderFillRectF(t->renderer, &over);
            SDL_RenderFlush(t->renderer);
            SDL_DestroyTexture(tex);
        }
        int differing = 0;
        for (int y = 0; y < sdl.surface->h; ++y)
            differing += std::memcmp(static_cast<Uint8*>(sdl.surface->pixels) + y * sdl.surface->pitch,
                                     static_cast<Uint8*>(ours.surface->pixels) + y * ours.surface->pitch,
                                     static_cast<std::size_t>(sdl.surface->w) * 4) != 0;
        EXPECT_EQ(differing, 0) << "rows that differ, frame " << frame;
    }
    SDL_FreeSurface(pic);
}

constexpr SDL_Color plain{255, 255, 255, 255};
constexpr Uint32 abgr = SDL_PIXELFORMAT_ABGR8888;  // what SDL_image loads a PNG with alpha as
constexpr Uint32 argb = SDL_PIXELFORMAT_ARGB8888;  // what SDL_ttf draws texts as

INSTANTIATE_TEST_SUITE_P(
    Cases, TurnedCopyTest,
    testing::Values(
        TurnCase{"small_angle", 40, 30, abgr, {50, 40, 40, 30}, 3.5, {20, 15}, plain},
        TurnCase{"near_45", 41, 41, abgr, {60, 30, 41, 41}, 44.9, {20.5f, 20.5f}, plain},
        TurnCase{"negative", 33, 20, argb, {70, 50, 33, 20}, -123.4, {16.5f, 10}, plain},
        TurnCase{"past_a_turn", 30, 30, abgr, {40, 40, 30, 30}, 400.25, {15, 15}, plain},
        TurnCase{"fractional_place", 25, 37, abgr, {50.7f, 33.3f, 25.6f, 37.9f}, 17, {12.8f, 18.95f}, plain},
        TurnCase{"off_center", 40, 20, abgr, {60, 60, 40, 20}, 75, {0, 20}, plain},
        TurnCase{"alpha", 40, 40, abgr, {50, 30, 40, 40}, 33, {20, 20}, {255, 255, 255, 77}},
        TurnCase{"tint", 40, 40, argb, {50, 30, 40, 40}, 212, {20, 20}, {200, 120, 40, 255}},
        TurnCase{"tint_and_alpha", 40, 40, abgr, {50, 30, 40, 40}, 290, {20, 20}, {90, 250, 160, 140}},
        TurnCase{"past_the_edges", 60, 50, abgr, {-20, -25, 60, 50}, 28, {30, 25}, plain},
        TurnCase{"past_the_far_edges", 60, 50, argb, {130, 95, 60, 50}, 151, {30, 25}, plain},
        TurnCase{"one_pixel", 1, 1, abgr, {80, 60, 1, 1}, 10, {0.5f, 0.5f}, plain},
        // Scaled before it is turned, as a picture drawn larger than its pixels (a back-light).
        TurnCase{"scaled_up", 30, 30, abgr, {40, 30, 60, 60}, 21, {30, 30}, {255, 255, 255, 180}},
        TurnCase{"scaled_down", 50, 40, argb, {60, 40, 31, 22}, -47, {15.5f, 11}, plain},
        TurnCase{"scaled_fraction",
                 32,
                 24,
                 abgr,
                 {45.3f, 35.8f, 47.9f, 41.2f},
                 133,
                 {24, 20.6f},
                 {200, 120, 40, 230}}),
    [](const testing::TestParamInfo<TurnCase>& i) { return i.param.name; });

// Where SDL's own way differs, TurnedCopy leaves the copy to SDL.
TEST(TurnedCopyLimits, LeavesToSdlWhatItDoesNotDrawTheSameWay) {
    SDL_Surface* pic = picture(40, 30, abgr);
    EXPECT_TRUE(TurnedCopy::handles(*pic, {0, 0, 44, 30}, 10)) << "scaled, filtered";
    EXPECT_FALSE(TurnedCopy::handles(*pic, {0, 0, 44, 30}, 10, false)) << "scaled, unfiltered";
    EXPECT_FALSE(TurnedCopy::handles(*pic, {0, 0, 5000, 30}, 10)) << "scaled past the scratch";
    EXPECT_FALSE(TurnedCopy::handles(*pic, {0, 0, 40, 30}, 90)) << "a quarter turn";
    EXPECT_FALSE(TurnedCopy::handles(*pic, {0, 0, 40, 30}, -180)) << "a half turn";
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 24, SDL_PIXELFORMAT_RGB24);
    EXPECT_FALSE(TurnedCopy::handles(*rgb, {0, 0, 40, 30}, 10)) << "no alpha, 24 bits";
    SDL_SetColorKey(pic, SDL_TRUE, 0);
    EXPECT_FALSE(TurnedCopy::handles(*pic, {0, 0, 40, 30}, 10)) << "colour key";
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(pic);
}

}  // namespace
}  // namespace engine
