// The runtime conventions (lenient and strict number reading, rounding, number texts, the empty
// value, the program's random source, the palette, twips) are written once, in the platform layer
// below everything; the program's own code reaches them under this name as well.
#pragma once

#include "platform/conventions.h"
