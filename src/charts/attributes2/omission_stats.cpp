/*
 * Measures how many draws passed between the hits of each red number and groups these omissions by
 * class, sum, text and field. omissionStats walks the draws in ascending order, because it carries
 * the latest hit of each number forward; mixedCount, omissionRowTexts and nextDrawSeries then read
 * its result. numbersByClass and numberGrid work from SharedState instead, the first from the
 * current omissions, the second by counting misses itself.
 */
#include "charts/attributes2/omission_stats.h"

#include <algorithm>
#include <cmath>

namespace xylp {

int OmissionStats::count(int k, int d) const
{
    if (k < 0 || k >= kOmissionClasses || !has(d)) return 0;
    return classCount[size_t(d)][size_t(k)];
}

int OmissionStats::classNumberAt(int p, int d, int k) const
{
    // A field without a class holds -1, which equals none of the classes let through here, so the
    // answer for it is 0.
    if (p < 1 || p > 6 || !has(d) || k < 0 || k >= kOmissionClasses) return 0;
    return fieldClass[size_t(d)][size_t(p)] == k ? fieldNumber[size_t(d)][size_t(p)] : 0;
}

Series OmissionStats::classSeries(int k) const
{
    Series s(omissionSum.size(), 0);
    // count checks the class, so a class out of range still yields a series of full length, filled
    // with 0.
    for (int d = first + 1; d <= last && d < int(s.size()); ++d) s[size_t(d)] = count(k, d);
    return s;
}

OmissionStats omissionStats(const SharedState& s)
{
    OmissionStats st;
    const int size = std::max(s.draw_count, 0) + 1;
    st.first = s.first_draw_index;
    // Index 0 is kept as an unused draw, so the arrays have draw_count + 1 entries and last may
    // not pass the final one.
    st.last = std::min(s.last_draw_index, size - 1);
    st.classCount.assign(size_t(size), {});
    st.omissionSum.assign(size_t(size), 0);
    st.omissionText.assign(size_t(size), QString());
    st.distinctClasses.assign(size_t(size), 0);
    st.fieldClass.assign(size_t(size), {-1, -1, -1, -1, -1, -1, -1});
    st.fieldNumber.assign(size_t(size), {});
    // The field arrays have seven entries with field p at index p, so more than 6 positions would
    // write past their end.
    const int positions = std::clamp(s.numbers_per_draw, 0, 6);
    std::array<int, 34> previous{};  // the latest hit of each number so far, 0 before the first
    for (int d = std::max(st.first + 1, 1); d <= st.last; ++d) {
        // The draw's reds in ascending order of their numbers, with their fields.
        std::array<int, 34> fieldOf{};
        for (int p = 1; p <= positions; ++p) {
            const int v = s.red(d, p);
            // A number found twice in a draw counts once and keeps the later field.
            if (v >= 1 && v <= 33) fieldOf[size_t(v)] = p;
        }
        auto& counts = st.classCount[size_t(d)];
        // Going by number rather than by field puts the omissions in the text in ascending order
        // of their numbers.
        for (int number = 1; number <= 33; ++number) {
            const int field = fieldOf[size_t(number)];
            if (field == 0) continue;
            // Read the previous hit before overwriting it. With a window starting at draw 1, a
            // number hit in draws 3 and 8 gets 3 - 0 - 1 = 2 and then 8 - 3 - 1 = 4.
            const int omission = d - previous[size_t(number)] - 1;
            previous[size_t(number)] = d;
            const int k = omissionClass(omission);
            ++counts[size_t(k)];
            st.omissionSum[size_t(d)] += omission;
            st.omissionText[size_t(d)] += blankText(omission);
            st.fieldClass[size_t(d)][size_t(field)] = k;
            st.fieldNumber[size_t(d)][size_t(field)] = number;
        }
        st.distinctClasses[size_t(d)] = int(std::count_if(counts.begin(), counts.end(), [](int c) { return c != 0; }));
    }
    return st;
}

std::optional<Series> mixedCount(const OmissionStats& stats, int a, int b)
{
    // Classes 11 to 30 pass this test and add 0 through count. If a and b are equal, that class is
    // counted twice.
    if (a < 0 || a > 30 || b < 0 || b > 30) return std::nullopt;
    Series mixed(stats.omissionSum.size(), 0);
    for (int d = stats.first + 1; d <= stats.last && d < int(mixed.size()); ++d)
        mixed[size_t(d)] = stats.count(a, d) + stats.count(b, d);
    return mixed;
}

std::array<QString, kOmissionClasses> numbersByClass(const SharedState& s)
{
    std::array<QString, kOmissionClasses> lists;
    for (int n = 1; n <= 33; ++n) {
        const OptNum& o = s.current_omission[size_t(n)];
        const int k = o.isEmpty() ? 10 : omissionClass(int(o.value()));
        // The clamp keeps the index inside the eleven lists should the current omission be
        // negative.
        lists[size_t(std::clamp(k, 0, 10))] += blankText(n);
    }
    return lists;
}

QStringList omissionRowTexts(const OmissionStats& stats, int d)
{
    if (!stats.has(d)) return {QString(), QString(), QString()};
    return {QString::number(stats.omissionSum[size_t(d)]), stats.omissionText[size_t(d)],
            QString::number(stats.distinctClasses[size_t(d)])};
}

DistributionTable numberGrid(const SharedState& s)
{
    DistributionTable t;
    t.firstValue = 1;
    t.valueCount = 33;
    t.firstDraw = std::max(s.first_draw_index, 1);
    t.lastDraw = std::min(s.last_draw_index, s.draw_count);
    t.totals.assign(33, 0);
    // An empty window returns zeroed totals and no cells; the size computed next relies on
    // lastDraw not being before firstDraw.
    if (t.lastDraw < t.firstDraw) return t;
    t.cells.resize(size_t(t.lastDraw - t.firstDraw + 1) * 33);
    // Carried from row to row. A number missed twice, then hit, then missed shows 1, 2, its own
    // number and 1 again.
    std::array<int, 33> misses{};
    const int positions = std::clamp(s.numbers_per_draw, 0, 6);
    for (int d = t.firstDraw; d <= t.lastDraw; ++d) {
        std::array<bool, 33> hit{};
        for (int p = 1; p <= positions; ++p) {
            const int v = s.red(d, p);
            if (v >= 1 && v <= 33) hit[size_t(v - 1)] = true;
        }
        for (int k = 0; k < 33; ++k) {
            auto& cell = t.cells[size_t(d - t.firstDraw) * 33 + size_t(k)];
            if (hit[size_t(k)]) {
                cell = {k + 1, true};
                misses[size_t(k)] = 0;
                ++t.totals[size_t(k)];
            } else {
                cell = {++misses[size_t(k)], false};
            }
        }
    }
    return t;
}

std::optional<Series> nextDrawSeries(const OmissionStats& stats, int viewMode, int omissionValue)
{
    if (viewMode == 5) return stats.distinctClasses;
    // The class is checked here although classSeries would accept any, because a class out of
    // range must give no series rather than one full of zeros.
    if ((viewMode == 4 || viewMode == 8) && omissionValue >= 0 && omissionValue < kOmissionClasses)
        return stats.classSeries(omissionValue);
    return std::nullopt;
}

NextDrawCounts omissionNextDraw(const std::optional<Series>& series, int first, int last)
{
    if (!series) return {};
    return nextDrawCounts(*series, first, last);
}

// floor rounds down, so 3.7 becomes 3 but -0.5 becomes -1, which falls outside the classes instead
// of counting as class 0.
int classOfText(const QString& text) { return int(std::floor(readLenient(text))); }

}  // namespace xylp
