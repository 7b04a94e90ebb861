// Twip arithmetic of the control library (kept private: the library links no program code).
#pragma once

#include <cmath>

namespace xylp::button_twips {

// 15 twips make one pixel; the control uses this both as the screen's twips per pixel and as the
// fixed divisor of its hover test and edge rectangle.
constexpr double kPerPixel = 15.0;

// Rounds to the nearest whole number, halves to the even neighbour.
inline long long roundEven(double v) { return std::llrint(v); }

// Integer division of a \ b: both operands rounded (halves to even), quotient truncated toward zero.
inline long long intDiv(double a, double b)
{
    const long long d = roundEven(b);
    return d == 0 ? 0 : roundEven(a) / d;
}

}  // namespace xylp::button_twips
