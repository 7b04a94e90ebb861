/*
 * Sorts the reds of each draw into two classes by a caller's test and turns the resulting counts
 * into ratio texts and codes. splitReds and positionMarks walk the same analysis window and skip
 * reds that are 0. The code and text functions convert in both directions, which works only while
 * they share one base and the caller keeps to one separator.
 */
#include "charts/attributes1/red_classes.h"

#include <algorithm>

namespace xylp {

namespace {
constexpr int kRatioBase = 7;  // counts run 0..6

int positions(const SharedState& s) { return std::clamp(s.numbers_per_draw, 0, 6); }
}  // namespace

RedClassSeries splitReds(const SharedState& s, RedClass inFirst)
{
    RedClassSeries out;
    const size_t n = size_t(std::max(s.draw_count, 0)) + 1;
    for (Series* series : {&out.firstCount, &out.secondCount, &out.firstSum, &out.secondSum}) series->assign(n, 0);
    out.firstNumbers.assign(n, QString());
    out.secondNumbers.assign(n, QString());
    for (int d = std::max(s.first_draw_index, 1); d <= std::min(s.last_draw_index, s.draw_count); ++d) {
        if (!s.redsReadable(d)) {
            for (Series* series : {&out.firstCount, &out.secondCount, &out.firstSum, &out.secondSum})
                (*series)[size_t(d)] = kNoFigure;
            continue;
        }
        for (int p = 1; p <= positions(s); ++p) {
            const int red = s.red(d, p);
            if (!red) continue;
            const bool first = inFirst(red);
            // The conditional picks the series itself, by reference, so the increment lands in
            // out.
            ++(first ? out.firstCount : out.secondCount)[size_t(d)];
            (first ? out.firstSum : out.secondSum)[size_t(d)] += red;
            (first ? out.firstNumbers : out.secondNumbers)[size_t(d)] += u' ' + QString::number(red);
        }
    }
    return out;
}

PositionMarks positionMarks(const SharedState& s, RedClass inFirst)
{
    PositionMarks marks;
    for (Series& m : marks) m.assign(size_t(std::max(s.draw_count, 0)) + 1, 0);
    for (int d = std::max(s.first_draw_index, 1); d <= std::min(s.last_draw_index, s.draw_count); ++d) {
        for (int p = 1; p <= positions(s); ++p) {
            // Unlike in splitReds, an unreadable draw gets no kNoFigure here; its marks stay 0
            // unless a red that is present belongs to the class.
            if (const int red = s.red(d, p); red && inFirst(red)) marks[size_t(p)][size_t(d)] = 1;
        }
    }
    return marks;
}

QString ratioText(int first, int second, const QString& separator)
{
    return QString::number(first) + separator + QString::number(second);
}

int ratioCode(int first, int second) { return first * kRatioBase + second; }

Series ratioCodes(const RedClassSeries& split)
{
    Series codes(split.firstCount.size(), 0);
    for (size_t d = 0; d < codes.size(); ++d)
        codes[d] = isFigure(split.firstCount[d]) ? ratioCode(split.firstCount[d], split.secondCount[d]) : kNoFigure;
    return codes;
}

QString ratioCodeText(int code, const QString& separator)
{
    // Code 30 gives 4 with remainder 2, the ratio 4 to 2; this holds because the second count
    // stays below 7.
    return ratioText(code / kRatioBase, code % kRatioBase, separator);
}

int ratioCodeOf(const QString& text, const QString& separator)
{
    // Trying all 49 possible texts accepts nothing but the exact form: with the separator " : ",
    // the text 3:3 without blanks gives -1.
    for (int first = 0; first < kRatioBase; ++first)
        for (int second = 0; second < kRatioBase; ++second) {
            if (ratioText(first, second, separator) == text) return ratioCode(first, second);
        }
    return -1;
}

QString emptyIfZero(int n) { return n > 0 ? QString::number(n) : QString(); }

LineChartStyle classSumChartStyle(double margin)
{
    LineChartStyle st = txxsStyle();
    st.marginAbove = st.marginBelow = margin;
    st.circleRadius = 0.4;
    st.grid = ChartGrid::DrawValues;
    st.middleLine = true;
    return st;
}

}  // namespace xylp
