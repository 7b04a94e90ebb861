// A per-draw series of the K-line windows (draws 0..last): a rank, a hit, an average, an indicator.
// Reads outside the array give 0, as an empty value counts.
#pragma once

#include <cstddef>
#include <vector>

namespace xylp {

using KSeries = std::vector<double>;

inline double valueAt(const KSeries& s, int d)
{
    return d >= 0 && d < int(s.size()) ? s[std::size_t(d)] : 0.0;
}

}  // namespace xylp
