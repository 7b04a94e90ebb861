/*
 * Builds the odd/even texts of each draw, counts how often they recur, and sets the looks of the
 * related charts. parityDetails takes its counts from the given split but derives the position
 * marks from the state itself, so both must describe the same draws for ratio and pattern to
 * agree. The finished texts then go to sameTextCounts, so they must all be in place before that
 * call.
 */
#include "charts/attributes1/odd_even.h"

#include <algorithm>
#include <map>

namespace xylp {

bool isOdd(int red) { return red % 2 != 0; }

ParityDetails parityDetails(const SharedState& s, const RedClassSeries& oddEven)
{
    ParityDetails out;
    const size_t n = size_t(std::max(s.draw_count, 0)) + 1;
    out.ratioText.assign(n, QString());
    out.parityPattern.assign(n, QString());
    out.positionParity = positionMarks(s, isOdd);
    const int first = std::max(s.first_draw_index, 1), last = std::min(s.last_draw_index, s.draw_count);
    for (int d = first; d <= last; ++d) {
        if (!isFigure(seriesAt(oddEven.firstCount, d))) continue;
        out.ratioText[size_t(d)] = ratioText(seriesAt(oddEven.firstCount, d), seriesAt(oddEven.secondCount, d),
                                             QStringLiteral(" : "));
        for (int p = 1; p <= std::clamp(s.numbers_per_draw, 0, 6); ++p) {
            // A red of 0 adds no character, so the pattern is then shorter than the number of
            // positions.
            if (s.red(d, p)) out.parityPattern[size_t(d)] += out.positionParity[size_t(p)][size_t(d)] ? u'1' : u'0';
        }
    }
    out.ratioOccurrences = sameTextCounts(out.ratioText, first, last);
    out.patternOccurrences = sameTextCounts(out.parityPattern, first, last);
    return out;
}

Series sameTextCounts(const std::vector<QString>& texts, int first, int last)
{
    Series counts(texts.size(), 0);
    first = std::max(first, 0);
    last = std::min(last, int(texts.size()) - 1);
    // Two passes are needed: the full tally must be known before the first draw can get its count.
    std::map<QString, int> tally;
    for (int d = first; d <= last; ++d) {
        if (!texts[size_t(d)].isEmpty()) ++tally[texts[size_t(d)]];
    }
    for (int d = first; d <= last; ++d) counts[size_t(d)] = texts[size_t(d)].isEmpty() ? kNoFigure : tally[texts[size_t(d)]];
    return counts;
}

int oddEvenBoundsSpan(int viewWindow, int lastDrawIndex)
{
    // With the newest draw at 100, a window of 50 leaves 50 and is used as it is; a window of 70
    // leaves 30, so the span becomes 99.
    return lastDrawIndex - viewWindow > 40 ? viewWindow : lastDrawIndex - 1;
}

LineChartStyle oddEvenChartStyle(OddEvenChart chart)
{
    LineChartStyle st = txxsStyle();
    st.circleRadius = 0.4;
    st.labelDx = 3.5;
    st.labelDy = 0.2;
    st.labelLastDraw = false;
    st.marginAbove = st.marginBelow = chart == OddEvenChart::OddSum ? 1 : 0.5;
    st.flat = chart == OddEvenChart::OddSum ? FlatScale::Keep : FlatScale::Hundred;
    if (chart != OddEvenChart::OddCount) {
        st.grid = ChartGrid::DrawValuesBeforeNewest;
        st.gridColour = rgb(0, 100, 0);
    }
    return st;
}

LineChartStyle positionParityChartStyle()
{
    LineChartStyle st = txxsStyle();
    st.marginAbove = st.marginBelow = 0.5;
    st.circleRadius = 0.4;
    st.valueLabels = false;
    return st;
}

}  // namespace xylp
