// Small value types shared by the whole engine.
#pragma once

namespace engine {

struct Color {  // red, green, blue from 0 to 1; white means "no tint"
    double r = 1, g = 1, b = 1;
    bool operator==(const Color&) const = default;
};
inline constexpr Color white{1, 1, 1};
inline constexpr Color black{0, 0, 0};

struct Point {
    double x = 0, y = 0;
};

struct Size {
    double width = 0, height = 0;
};

}  // namespace engine
