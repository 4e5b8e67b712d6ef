// The screen shapes every layout test runs on: common phones and tablets from 3:4 to 9:19.5, in
// window pixels. A shape added here is covered by the shape checks and the relayout checks alike.
#pragma once
#include <ostream>

namespace scenes_test {

struct Shape {
    const char* name;
    int width, height;  // window pixels
};
inline void PrintTo(const Shape& shape, std::ostream* os) {
    *os << shape.width << " x " << shape.height;
}

inline constexpr Shape shapes[] = {
    {"2x3_640x960", 640, 960},      {"9x16_750x1334", 750, 1334},     {"9x16_640x1136", 640, 1136},
    {"9x16_1080x1920", 1080, 1920}, {"9x19_5_1170x2532", 1170, 2532}, {"9x20_1080x2400", 1080, 2400},
    {"9x19_5_540x1170", 540, 1170}, {"3x4_1536x2048", 1536, 2048},
};

}  // namespace scenes_test
