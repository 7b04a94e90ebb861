// What the number distribution window shows in its grid: the span of draws chosen in its two
// lists, each red number's hits and miss counts over the span, five attributes per draw, the
// summary rows (斜码, 边码, 叠码, 冷码) that point at numbers for the next draw, the frequency counts
// of the span, and the gap with which every red of the analysis window appeared (`zq_zs`).
#pragma once

#include "core/shared_state.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace xylp {

// Draw indexes first..last; a from-draw after the to-draw makes an empty span.
struct DistributionSpan {
    int first = 0;
    int last = 0;
    int size() const { return last >= first ? last - first + 1 : 0; }
};

// `chart_window` as the window sets it at load: 22, or draw_count with fewer draws, held to
// 0..last_draw_index - 1.
int distributionChartWindow(const SharedState& s);
// `chart_window` as the charts use it: the shared value held to 0..last_draw_index - 1.
int heldChartWindow(const SharedState& s);
// `chart_window` at a window's load: `wanted`, or draw_count with fewer draws, held as above.
int loadChartWindow(const SharedState& s, int wanted);

// The index in first_draw_index..last_draw_index whose draw number equals the numeric value of
// `text` (the last such index), or nothing.
std::optional<int> drawIndexOfNumber(const SharedState& s, const QString& text);

// `qhxz`: the draw numbers first..last for both lists and the preset span, chart_window draws
// before last_draw_index up to last_draw_index.
struct DistributionLists {
    QStringList items;
    QString fromText, toText;
    DistributionSpan span;
};
DistributionLists distributionLists(const SharedState& s);

// "<S>期" of Label25.
QString spanLengthText(const DistributionSpan& span);

// One draw row of the grid: hits and, on misses, how many rows the number has missed in a row
// within the span (0 on a hit).
struct DistributionRow {
    int draw = 0;
    std::array<bool, 34> hit{};
    std::array<int, 34> count{};
    // 和值, 奇偶比 ("4:2"), 区间比 ("2:3:1"), AC值, 跨度.
    std::array<QString, 5> attributes;
};

struct NumberDistribution {
    DistributionSpan span;
    std::vector<DistributionRow> rows;  // oldest draw of the span first
    std::vector<int> slant;    // 斜码, ascending
    std::vector<int> edge;     // 边码
    std::vector<int> overlap;  // 叠码: the reds of the span's last draw
    std::vector<int> cold;     // 冷码: omission 9 or more
    // Per number 1..33: the miss count after the span's last row (0 when drawn in it), and the
    // count of the last row where it was missed.
    std::array<int, 34> number_omission{};
    std::array<int, 34> last_miss_omission{};
};
NumberDistribution numberDistribution(const SharedState& s, const DistributionSpan& span);

// The 斜码 projection: links of the last five draws of the span to the draw after each (the draw
// after the span included when it lies in the analysis window), projected to the draw after the span.
std::vector<int> slantNumbers(const SharedState& s, const DistributionSpan& span);

// The five attribute texts of one draw.
std::array<QString, 5> drawAttributes(const SharedState& s, int draw);

// How often each red 1..33 was drawn in the span.
std::array<int, 34> frequencyCounts(const SharedState& s, const DistributionSpan& span);

// `zq_zs`: per red position 1..6 and draw index, the number of draws since the red at that place
// was last drawn (draws first_draw_index + 1 .. last_draw_index; 0 elsewhere).
class PositionGaps {
public:
    static PositionGaps compute(const SharedState& s);
    int at(int position, int draw) const
    {
        if (position < 1 || position > 6 || draw < 0 || draw >= int(gaps_[size_t(position)].size())) return 0;
        return gaps_[size_t(position)][size_t(draw)];
    }

private:
    std::array<std::vector<int>, 7> gaps_;
};

}  // namespace xylp
