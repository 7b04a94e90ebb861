/*
 * Sorts the reds of each draw by their remainder and counts them per draw, per band column and as
 * a distribution grid. The functions that read draws share redsPerDraw and lastDraw, so they agree
 * on which fields and which last draw count. A divisor below 1 never reaches a modulo: it ends in
 * an early return or an empty loop.
 */
#include "charts/attributes2/remainder_series.h"

#include <algorithm>

namespace xylp {

namespace {
int redsPerDraw(const SharedState& s) { return std::clamp(s.numbers_per_draw, 0, 6); }
// The per-draw series end at index draw_count, so a larger last draw index must be cut here.
int lastDraw(const SharedState& s) { return std::min(s.last_draw_index, s.draw_count); }
}  // namespace

RemainderSeries remainderSeries(const SharedState& s, int divisor, int remainder)
{
    RemainderSeries r;
    const size_t size = size_t(std::max(s.draw_count, 0)) + 1;
    r.count.assign(size, 0);
    r.numbers.assign(size, QString());
    // Placed after the sizing, so callers can index the series by draw even when the divisor gives
    // nothing.
    if (divisor < 1) return r;
    for (int d = std::max(s.first_draw_index, 1); d <= lastDraw(s); ++d) {
        if (!s.redsReadable(d)) {
            r.count[size_t(d)] = kNoFigure;
            continue;
        }
        for (int p = 1; p <= redsPerDraw(s); ++p) {
            const int n = s.red(d, p);
            // A 0 means no number and has to be skipped first, since 0 % divisor would count as
            // remainder 0.
            if (!n || n % divisor != remainder) continue;
            ++r.count[size_t(d)];
            r.numbers[size_t(d)] += blankText(n);
        }
    }
    return r;
}

QStringList remainderTable(int divisor, int numberSpace)
{
    QStringList rows;
    for (int k = 0; k < divisor; ++k) {
        QString text;
        for (int n = 1; n <= numberSpace; ++n) {
            if (n % divisor == k) text += QString::number(n) + u' ';
        }
        rows << text;
    }
    return rows;
}

std::vector<std::vector<int>> remainderBandCounts(const SharedState& s, int divisor)
{
    std::vector<std::vector<int>> counts(11, std::vector<int>(size_t(std::max(divisor, 0)), 0));
    if (divisor < 1) return counts;
    const int last = lastDraw(s);
    for (int c = 0; c < 11; ++c) {
        // With last = 100 the columns hold draws 90 to 100. With last = 5, columns 0 to 5 fall
        // before draw 1 and stay at 0. The first draw of the window plays no part here.
        const int d = last - 10 + c;
        if (d < 1 || !s.redsReadable(d)) continue;
        for (int p = 1; p <= redsPerDraw(s); ++p) {
            if (const int n = s.red(d, p)) ++counts[size_t(c)][size_t(n % divisor)];
        }
    }
    return counts;
}

RemainderGrid remainderGrid(const SharedState& s, int divisor)
{
    RemainderGrid g;
    g.divisor = divisor;
    DistributionTable& t = g.cells;
    t.firstValue = 0;
    t.valueCount = std::max(divisor, 0);
    t.firstDraw = std::max(s.first_draw_index, 1);
    t.lastDraw = lastDraw(s);
    t.totals.assign(size_t(t.valueCount), 0);
    // The placeholder at index 0 makes entry i belong to row i, which is draw firstDraw + i - 1.
    g.drawTexts = {QString()};
    g.draws = {0};
    if (divisor < 1 || t.lastDraw < t.firstDraw) return g;
    t.cells.resize(size_t(t.lastDraw - t.firstDraw + 1) * size_t(divisor));
    std::vector<int> misses(size_t(divisor), 0), counts(size_t(divisor), 0);
    g.drawTexts.reserve(size_t(t.lastDraw - t.firstDraw + 2));
    g.draws.reserve(size_t(t.lastDraw - t.firstDraw + 2));
    for (int d = t.firstDraw; d <= t.lastDraw; ++d) {
        std::fill(counts.begin(), counts.end(), 0);
        for (int p = 1; p <= redsPerDraw(s); ++p) {
            if (const int n = s.red(d, p)) ++counts[size_t(n % divisor)];
        }
        g.drawTexts.push_back(drawBallsText(s, d, BallsText::Reds));
        g.draws.push_back(d);
        const bool readable = s.redsReadable(d);
        for (int k = 0; k < divisor; ++k) {
            auto& cell = t.cells[size_t(d - t.firstDraw) * size_t(divisor) + size_t(k)];
            // An unreadable draw leaves misses alone: after a miss count of 2 and an unreadable
            // row, the next miss shows 3.
            if (!readable) {
                cell = {0, false, true};
            } else if (counts[size_t(k)] > 0) {
                cell = {counts[size_t(k)], true};
                misses[size_t(k)] = 0;
                // Totals count draws, not numbers: two reds of the same remainder show 2 in the
                // cell but add 1 here.
                ++t.totals[size_t(k)];
            } else {
                cell = {++misses[size_t(k)], false};
            }
        }
    }
    return g;
}

Colour remainderHitColour(int divisor, int k)
{
    // Up to divisor 9 the limit of 6 matters only for remainder 8, which is even and yet blue.
    const bool red = divisor >= 8 ? (k % 2 == 0 && k <= 6) : k % 2 == 0;
    return red ? rgb(255, 0, 0) : rgb(0, 0, 255);
}

}  // namespace xylp
