#include "charts/distribution/band_forecast.h"

#include <algorithm>

namespace xylp {

namespace {

// How the percentage deviation of a draw from the mean is judged at each position: a draw above
// the mean expects a return (the lower band) when its percentage passes the upper test, a draw
// below the mean expects the upper band when it passes the lower test.
struct Thresholds {
    double upper;
    bool upperGreater;  // passes when greater than `upper` (else when less)
    double lower;
    bool lowerLess;     // passes when less than `lower` (else when greater)
};
constexpr std::array<Thresholds, 7> kThresholds{{
    {0, true, 0, true},
    {67, true, -17, true},
    {45, true, -40, true},
    {20, true, -20, true},
    {0, false, 0, false},
    {0, false, 0, true},
    {3, true, -1, true},
}};

}  // namespace

std::vector<std::optional<Band>> forecastBands(int position, std::span<const int> values)
{
    std::vector<std::optional<Band>> bands(values.size());
    if (position < 1 || position > 6 || values.empty()) return bands;
    int low = 33, high = 0, sum = 0;
    for (int v : values) {
        low = std::min(low, v);
        high = std::max(high, v);
        sum += v;
    }
    const int mean = (sum + 5) / 10;  // sum / 10 rounded half up (sums are never negative)
    if (mean <= 0) return bands;
    const Thresholds& t = kThresholds[size_t(position)];
    const Band lower{low, mean}, upper{mean, high};
    for (size_t i = 0; i < values.size(); ++i) {
        const int deviation = values[i] - mean;
        const double percent = 100.0 * deviation / mean;
        if (deviation > 0) {
            const bool passes = t.upperGreater ? percent > t.upper : percent < t.upper;
            bands[i] = passes ? lower : upper;
        } else if (deviation < 0) {
            const bool passes = t.lowerLess ? percent < t.lower : percent > t.lower;
            bands[i] = passes ? upper : lower;
        } else {
            // On the mean: the band the draw before it pointed to when it lay below the mean.
            bands[i] = i > 0 && values[i - 1] < mean ? upper : lower;
        }
    }
    return bands;
}

PositionBands PositionBands::compute(const SharedState& s)
{
    PositionBands b;
    b.firstDraw_ = std::max(s.last_draw_index - 9, 1);
    for (int p = 1; p <= 6; ++p) {
        std::vector<int> values;
        for (int d = b.firstDraw_; d <= s.last_draw_index; ++d) values.push_back(s.red(d, p));
        b.bands_[size_t(p)] = forecastBands(p, values);
    }
    return b;
}

std::optional<Band> PositionBands::at(int position, int draw) const
{
    if (position < 1 || position > 6) return std::nullopt;
    const auto& bands = bands_[size_t(position)];
    const int i = draw - firstDraw_;
    return i >= 0 && i < int(bands.size()) ? bands[size_t(i)] : std::nullopt;
}

}  // namespace xylp
