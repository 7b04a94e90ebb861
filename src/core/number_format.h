// The format patterns the windows write numbers with, beside the plain text forms of
// conventions.h. Halves round away from zero, judged on the value's text of 15 significant digits
// (12.125 -> "12.13", 0.145 -> "0.15").
#pragma once

#include <QString>

namespace xylp {

// "###0.00" and "###0.0": at least one integer digit and exactly `decimals` decimals.
QString formatFixed(double value, int decimals);

// "##.##": no forced digits, at most two decimals, the point always written (12.5 -> "12.5",
// 12 -> "12.", 0 -> ".").
QString formatHashes(double value);

}  // namespace xylp
