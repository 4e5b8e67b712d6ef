// The screen shapes every layout test runs on: common phones and tablets from 3:4 to 9:19.5, a
// turned phone and a desktop window wider than the game (shown whole, with bands beside it), in
// window pixels with their density. A shape added here is covered by the shape checks and the
// relayout checks alike.
#pragma once
#include <ostream>

namespace scenes_test {

struct Shape {
    const char* name;
    int width, height;  // window pixels
    double density;     // device pixels per screen point (CSS pixel): what a fingertip's size is measured in
};
inline void PrintTo(const Shape& shape, std::ostream* os) {
    *os << shape.width << " x " << shape.height << " at " << shape.density;
}

inline constexpr Shape shapes[] = {
    {"2x3_640x960", 640, 960, 2},        {"9x16_750x1334", 750, 1334, 2},
    {"9x16_640x1136", 640, 1136, 2},     {"9x16_1080x1920", 1080, 1920, 3},
    {"9x19_5_1170x2532", 1170, 2532, 3}, {"9x20_1080x2400", 1080, 2400, 3},
    {"9x19_5_540x1170", 540, 1170, 1.5}, {"3x4_1536x2048", 1536, 2048, 2},
    {"ipad_1640x2360", 1640, 2360, 2},   {"turned_2532x1170", 2532, 1170, 3},
    {"desktop_1280x720", 1280, 720, 1},
};
inline constexpr int largestShapeWidth = 2532, largestShapeHeight = 2532;  // the capacity a resize needs

}  // namespace scenes_test
