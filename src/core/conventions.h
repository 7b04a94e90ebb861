// The runtime conventions (lenient and strict number reading, rounding, number texts, the empty
// value, the program's random source, the palette, twips) are written once, in the platform layer
// below everything; the program's own code reaches them under this name as well.
#pragma once

#include "platform/conventions.h"

namespace xylp {

// The divisors of the remainder charts and of the reduction's remainder conditions.
constexpr int kFirstDivisor = 3, kLastDivisor = 9;

}  // namespace xylp
