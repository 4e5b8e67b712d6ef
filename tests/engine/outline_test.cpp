// A picture's outline holds every point where linear filtering reads a texel with any alpha, and
// leaves out what it can of the rest.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/outline.h"
#include "engine/sdl/picture_outline.h"

namespace engine {
namespace {

// A picture by its alpha: shown(x, y) for the texels with any.
struct Shape {
    const char* name;
    int width, height;
    std::function<bool(int x, int y)> shown;
};

std::vector<TexelRow> rowsOf(const Shape& s) {
    std::vector<TexelRow> rows(static_cast<std::size_t>(s.height));
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (s.shown(x, y)) {
                TexelRow& r = rows[static_cast<std::size_t>(y)];
                if (r.last < r.first) r.first = x;
                r.last = x;
            }
    return rows;
}

// Linear filtering gives a texel weight at every point less than a texel from its centre along
// both x and y: the corners of that square (within the picture) are the points farthest out.
std::vector<Point> farthestReached(const Shape& s) {
    std::vector<Point> points;
    constexpr double reach = 1 - 1e-3;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (s.shown(x, y))
                for (const double dx : {-reach, reach})
                    for (const double dy : {-reach, reach})
                        points.push_back({std::clamp(x + 0.5 + dx, 0.0, double(s.width)),
                                          std::clamp(y + 0.5 + dy, 0.0, double(s.height))});
    return points;
}

// Inside (or on) a convex polygon given clockwise in y-down coordinates.
bool inside(std::span<const Point> poly, Point p) {
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Point a = poly[i], b = poly[(i + 1) % poly.size()];
        if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < 0) return false;
    }
    return true;
}

bool disc(int x, int y, double cx, double cy, double r) {
    return std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= r;
}

const Shape shapes[] = {
    {"a disc in a wide margin", 300, 300, [](int x, int y) { return disc(x, y, 150, 150, 118); }},
    {"a disc off the centre", 90, 70, [](int x, int y) { return disc(x, y, 30, 40, 20); }},
    {"four points along the axes", 100, 100,
     [](int x, int y) {
         return std::abs(x - 49.5) * std::abs(y - 49.5) < 60 && std::hypot(x - 49.5, y - 49.5) < 48;
     }},
    {"one texel in a corner", 16, 16, [](int x, int y) { return x == 15 && y == 0; }},
    {"one texel in the middle", 9, 9, [](int x, int y) { return x == 4 && y == 4; }},
    {"a thin diagonal line", 200, 100, [](int x, int y) { return std::abs(x - 2 * y) <= 1; }},
    {"a bar along one edge", 40, 40, [](int x, int y) { return y < 3 && x > 5 && x < 30; }},
};

TEST(OutlineTest, HoldsEveryPointWhereFilteringReadsAShownTexel) {
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        const Outline o = outlineOf(rowsOf(s), s.width);
        ASSERT_GE(o.count, 3);
        std::vector<Point> texels;
        for (const Point& p : o.view()) {
            EXPECT_TRUE(p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1) << p.x << ", " << p.y;
            texels.push_back({p.x * s.width, p.y * s.height});
        }
        EXPECT_LT(polygonArea(o.view()), 1.0);
        int missed = 0;
        for (const Point& p : farthestReached(s)) missed += !inside(texels, p);
        EXPECT_EQ(missed, 0);
    }
}

TEST(OutlineTest, LeavesOutWhatADiscDoesNotShow) {
    const Shape& wide = shapes[0];  // a disc of 236 texels in 300: 51 % of the square is clear
    const Outline o = outlineOf(rowsOf(wide), wide.width);
    EXPECT_EQ(o.count, 8);
    // The octagon around a disc takes 83 % of the disc's square; a texel and a half on each side more.
    EXPECT_NEAR(polygonArea(o.view()), 0.828 * std::pow(239.0 / 300, 2), 0.01);
}

// Cutting a corner worth less than a triangle's cost is not worth the triangle.
TEST(OutlineTest, KeepsOnlyTheEdgesWorthTheirTriangle) {
    const Shape cases[] = {
        {"a square in a margin: its octagon's corners are slivers", 100, 100,
         [](int x, int y) { return x >= 20 && x < 80 && y >= 20 && y < 80; }},
        {"a small disc: its octagon's corners are small", 100, 100,
         [](int x, int y) { return disc(x, y, 50, 50, 40); }},
    };
    for (const Shape& s : cases) {
        SCOPED_TRACE(s.name);
        const Outline o = outlineOf(rowsOf(s), s.width);
        EXPECT_EQ(o.count, 4);
        EXPECT_LT(polygonArea(o.view()), 0.7);
    }
}

TEST(OutlineTest, IsEmptyWhenNothingWouldBeLeftOut) {
    const Shape cases[] = {
        {"every texel shown", 10, 10, [](int, int) { return true; }},
        {"a frame to the corners", 30, 20,
         [](int x, int y) { return x == 0 || y == 0 || x == 29 || y == 19; }},
        {"no texel shown", 10, 10, [](int, int) { return false; }},
        {"a texel in each corner", 12, 12,
         [](int x, int y) { return (x == 0 || x == 11) && (y == 0 || y == 11); }},
    };
    for (const Shape& s : cases) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(outlineOf(rowsOf(s), s.width).count, 0);
    }
}

// The same shape in each pixel format SDL_image may load a picture in.
TEST(OutlineTest, ReadsTheAlphaOfEachKindOfSurface) {
    const Shape& shape = shapes[1];
    const Outline expected = outlineOf(rowsOf(shape), shape.width);
    auto paint = [&](SDL_Surface* s, Uint32 shownPixel, Uint32 clearPixel) {
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                SDL_Rect r{x, y, 1, 1};
                SDL_FillRect(s, &r, shape.shown(x, y) ? shownPixel : clearPixel);
            }
    };
    struct Kind {
        const char* name;
        Uint32 format;
        bool outlined;
    };
    const Kind kinds[] = {{"ABGR8888", SDL_PIXELFORMAT_ABGR8888, true},
                          {"ARGB8888", SDL_PIXELFORMAT_ARGB8888, true},
                          {"RGB888 (no alpha)", SDL_PIXELFORMAT_RGB888, false},
                          {"RGB24 (no alpha)", SDL_PIXELFORMAT_RGB24, false}};
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, shape.width, shape.height, 32, k.format);
        ASSERT_TRUE(s);
        paint(s, SDL_MapRGBA(s->format, 200, 10, 10, 1), SDL_MapRGBA(s->format, 200, 10, 10, 0));
        const Outline o = surfaceOutline(s);
        SDL_FreeSurface(s);
        ASSERT_EQ(o.count, k.outlined ? expected.count : 0);
        for (int i = 0; i < o.count; ++i) {
            EXPECT_DOUBLE_EQ(o.points[static_cast<std::size_t>(i)].x,
                             expected.points[static_cast<std::size_t>(i)].x);
            EXPECT_DOUBLE_EQ(o.points[static_cast<std::size_t>(i)].y,
                             expected.points[static_cast<std::size_t>(i)].y);
        }
    }
    // A palette picture whose clear colour is its colour key.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, shape.width, shape.height, 8, SDL_PIXELFORMAT_INDEX8);
    ASSERT_TRUE(s);
    const SDL_Color colours[2] = {{0, 0, 0, 255}, {200, 10, 10, 255}};
    SDL_SetPaletteColors(s->format->palette, colours, 0, 2);
    paint(s, 1, 0);
    SDL_SetColorKey(s, SDL_TRUE, 0);
    const Outline keyed = surfaceOutline(s);
    SDL_FreeSurface(s);
    ASSERT_EQ(keyed.count, expected.count);
    EXPECT_NEAR(polygonArea(keyed.view()), polygonArea(expected.view()), 1e-12);
}

}  // namespace
}  // namespace engine
