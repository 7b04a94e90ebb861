// Tables from classical designs, which local search rarely finds by itself. Each serves as the
// start of a search (the builder completes and shrinks it), so a table for more reds can grow
// from one for fewer.
#pragma once

#include "reduction/wheel_table.h"

#include <vector>

namespace xylp {

// The 31 lines of the projective plane over the field of five elements: every pair of 1..31 lies
// in exactly one ticket (中2保2 for 31 reds).
std::vector<WheelTicket> projectivePlaneOrder5();

// The 130 circles of the inversive plane of order 5 (the images of the subline 0..4, ∞ of the
// projective line over the field of 25 elements under its Möbius maps): every triple of 1..26
// lies in exactly one ticket (中3保3 for 26 reds).
std::vector<WheelTicket> inversivePlaneOrder5();

// The 77 blocks of the Steiner system on 22 points with blocks of six: the octads of the extended
// binary Golay code through two fixed positions, without them. Every triple of 1..22 lies in
// exactly one ticket (中3保3 for 22 reds).
std::vector<WheelTicket> steinerSystem22();

// The construction that fits a table for n reds, 中 x 保 y: one of the above when n is at least
// its number of reds (the builder adds tickets for the other reds); empty when none fits.
std::vector<WheelTicket> constructionFor(int n, int x, int y);

}  // namespace xylp
