/*
 * Computes the share of recent draws that hold a number, for three periods, and smooths each over
 * three draws. All three lines start at the longest period so that they can be compared draw by
 * draw.
 */
#include "numbers/strength_lines.h"

#include <algorithm>

namespace xylp {

std::array<int, 3> periodsOf(const std::array<double, 4>& row, std::array<int, 3> design)
{
    std::array<int, 3> p{};
    for (size_t k = 0; k < 3; ++k) {
        const double v = row[k + 1];
        // The upper bound keeps the conversion within int, and a NaN fails both tests and takes
        // the design value.
        p[k] = v >= 1 && v < 1e6 ? int(v) : design[k];
    }
    return p;
}

double rawStrength(const DrawHits& hits, int n, int p, int d)
{
    const int from = std::max(d - p, 1), to = std::min(d, hits.last());
    if (to < from) return 0.0;
    // Both ends count: p = 5 at d = 20 covers draws 15 to 20, so 3 hits in 6 draws give 50.
    return 100.0 * hits.countIn(from, to, n) / (to - from + 1);
}

StrengthLines strengthLines(const DrawHits& hits, int n, int last, const std::array<int, 3>& periods)
{
    StrengthLines s;
    s.periods = periods;
    for (KSeries& line : s.lines) line.assign(size_t(std::max(last, 0)) + 1, 0.0);
    const int p3 = periods[2];
    if (p3 > last) return s;
    s.computed = true;
    for (size_t k = 0; k < 3; ++k) {
        KSeries raw(size_t(last) + 1, 0.0);
        for (int d = std::max(p3, 0); d <= last; ++d) raw[size_t(d)] = rawStrength(hits, n, periods[k], d);
        for (int d = std::max(p3, 0); d <= last; ++d) {
            // Raw values before the longest period are 0, so the line's first value is a third of
            // its raw value.
            s.lines[k][size_t(d)] = (valueAt(raw, d - 2) + valueAt(raw, d - 1) + raw[size_t(d)]) / 3;
        }
    }
    return s;
}

QString strengthTitle(const std::array<int, 3>& p)
{
    return QStringLiteral("强弱(%1,%2,%3)").arg(p[0]).arg(p[1]).arg(p[2]);
}

}  // namespace xylp
