/*
 * Turns the reds of every readable draw into three road counts, three road sums and a composition
 * code, then derives letter columns, a query and table columns. roadSeries makes the pass over the
 * shared state and marks an unreadable draw with kNoFigure in each per-draw series. letterColumns
 * and compositionQuery work from those series alone and read them through seriesAt. All per-draw
 * series are indexed by the draw number itself, with index 0 unused by the loops.
 */
#include "charts/attributes2/road.h"

#include <algorithm>
#include <cmath>

namespace xylp {

namespace {

// The lettered compositions A..R as road-2, road-0, road-1 counts.
constexpr std::array<std::array<int, 3>, 18> kLettered = {{
    {2, 3, 1}, {2, 2, 2}, {1, 3, 2}, {3, 1, 2}, {2, 1, 3}, {1, 4, 1}, {1, 2, 3}, {3, 2, 1}, {3, 3, 0},
    {2, 4, 0}, {1, 1, 4}, {0, 3, 3}, {0, 2, 4}, {3, 0, 3}, {4, 1, 1}, {0, 4, 2}, {2, 0, 4}, {1, 5, 0},
}};

// One entry more than last, so draw d sits at index d; a negative last still gives one entry.
Series sized(int last) { return Series(size_t(std::max(last, 0)) + 1, 0); }

}  // namespace

// C++ keeps the sign in a remainder, so a negative number gives a road of 0 or below; for 28 the
// steps are 8, then 2.
int roadOf(int number) { return (number % 10) % 3; }

// The position in kLettered is the code, so reordering that table renames the letters. (2, 2, 2)
// is its second entry and gives 2, letter B; (6, 0, 0) is not listed and gives 0.
int compositionCode(int road2, int road0, int road1)
{
    for (size_t k = 0; k < kLettered.size(); ++k) {
        if (kLettered[k] == std::array<int, 3>{road2, road0, road1}) return int(k) + 1;
    }
    return 0;
}

// Meant for codes 1..18 only: code 0 would come out as '@'.
QChar compositionLetter(int code) { return QChar(u'A' + code - 1); }

RoadSeries roadSeries(const SharedState& s)
{
    RoadSeries r;
    const int last = std::min(s.last_draw_index, s.draw_count);
    for (Series* a : {&r.road2_counts, &r.road0_counts, &r.road1_counts, &r.composition_codes, &r.road_sums[0],
                      &r.road_sums[1], &r.road_sums[2]})
        *a = sized(last);
    for (int d = std::max(s.first_draw_index, 1); d <= last; ++d) {
        if (!s.redsReadable(d)) {
            for (Series* a : {&r.road2_counts, &r.road0_counts, &r.road1_counts, &r.composition_codes, &r.road_sums[0],
                              &r.road_sums[1], &r.road_sums[2]})
                (*a)[size_t(d)] = kNoFigure;
            continue;
        }
        // For 01 05 12 20 28 33 the roads are 1, 2, 2, 0, 2, 0: the counts become 2, 1 and 3 for
        // roads 0, 1 and 2, the sums 53, 1 and 45, and the composition (3, 2, 1) gets code 8,
        // letter H.
        std::array<int, 3> count{};  // by road 0, 1, 2
        for (int p = 1; p <= s.numbers_per_draw; ++p) {
            const int n = s.red(d, p);
            if (!n) continue;
            const int road = roadOf(n);
            if (road < 0) continue;
            ++count[size_t(road)];
            r.road_sums[size_t(road)][size_t(d)] += n;
        }
        r.road0_counts[size_t(d)] = count[0];
        r.road1_counts[size_t(d)] = count[1];
        r.road2_counts[size_t(d)] = count[2];
        // The test keeps every index of the cube at 6 or less; a draw beyond that still has its
        // counts in the series.
        if (count[2] <= 6 && count[0] <= 6 && count[1] <= 6) ++r.composition_table[size_t(count[2])][size_t(count[0])][size_t(count[1])];
        r.composition_codes[size_t(d)] = compositionCode(count[2], count[0], count[1]);
    }
    return r;
}

LetterColumns letterColumns(const Series& codes, int first, int last)
{
    LetterColumns t;
    t.firstDraw = std::max(first, 1);
    t.lastDraw = last;
    // The counters run on from row to row and start at zero with the first draw, so earlier draws
    // have no influence. A draw without a figure neither raises nor resets them.
    std::array<int, 18> misses{};
    for (int d = t.firstDraw; d <= last; ++d) {
        std::array<LetterColumns::Cell, 18> row{};
        const int code = seriesAt(codes, d);
        for (int k = 0; k < 18; ++k) {
            if (!isFigure(code)) {
                row[size_t(k)].empty = true;
            } else if (code == k + 1) {
                row[size_t(k)].hit = true;
                ++t.hits[size_t(k)];
                misses[size_t(k)] = 0;
            } else {
                row[size_t(k)].misses = ++misses[size_t(k)];
            }
        }
        t.rows.push_back(row);
    }
    return t;
}

QString LetterColumns::text(int draw, int letter) const
{
    if (draw < firstDraw || draw > lastDraw || letter < 0 || letter >= 18) return {};
    const Cell& c = rows[size_t(draw - firstDraw)][size_t(letter)];
    if (c.empty) return {};
    return c.hit ? QString(compositionLetter(letter + 1)) : QString::number(c.misses);
}

QString LetterColumns::totalText(int letter) const
{
    if (letter < 0 || letter >= 18 || !hits[size_t(letter)]) return {};
    return QString::number(hits[size_t(letter)]);
}

const std::array<RoadColumn, 33>& roadColumns()
{
    // Built once on the first call. Each number 1..33 has exactly one road, so the 33 slots fill
    // exactly: ten for road 2, thirteen for road 0, ten for road 1.
    static const std::array<RoadColumn, 33> columns = [] {
        std::array<RoadColumn, 33> c{};
        size_t i = 0;
        const std::array<std::pair<int, Colour>, 3> roads = {
            {{2, rgb(255, 0, 0)}, {0, rgb(255, 0, 255)}, {1, rgb(0, 0, 255)}}};
        for (const auto& [road, colour] : roads) {
            for (int n = 1; n <= 33; ++n) {
                if (roadOf(n) == road) c[i++] = {n, road, QString::number(road) + QStringLiteral("路"), colour};
            }
        }
        return c;
    }();
    return columns;
}

// The counts are compared as doubles, so an input such as 2.5 finds nothing instead of being
// rounded.
std::vector<int> compositionQuery(const RoadSeries& r, int from, int to, double road2, double road0, double road1)
{
    std::vector<int> found;
    for (int d = std::max(from, 1); d <= to; ++d) {
        if (seriesAt(r.road2_counts, d) == road2 && seriesAt(r.road0_counts, d) == road0 && seriesAt(r.road1_counts, d) == road1)
            found.push_back(d);
    }
    return found;
}

LineChartStyle roadSumStyle()
{
    LineChartStyle st;
    st.marginAbove = st.marginBelow = 1;
    st.circleColour = rgb(0, 0, 255);
    st.gridColour = rgb(200, 200, 200);
    st.labelDx = 2.5;
    st.labelLastDraw = false;
    return st;
}

std::array<double, 3> roadSumGuides(const ChartBounds& b)
{
    // Only the middle is rounded down: bounds 20 and 75 give 47, then 33.5 and 61.
    const double middle = std::floor((b.max + b.min) / 2.0);
    return {middle, (middle + b.min) / 2.0, (middle + b.max) / 2.0};
}

}  // namespace xylp
