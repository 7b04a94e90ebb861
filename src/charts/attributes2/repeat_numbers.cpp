/*
 * Finds the reds that a draw shares with the draw before it. repeatSeries makes the comparison for
 * the whole window, and repeatCounts and repeatQuery read its result, so it has to be built first.
 * repeatGridMarks compares sets read from the draws directly and also looks at the following draw.
 */
#include "charts/attributes2/repeat_numbers.h"

#include <algorithm>
#include <cmath>

namespace xylp {

namespace {

std::set<int> redSetOf(const SharedState& s, int d)
{
    std::set<int> reds;
    // A draw outside the data gives an empty set, so comparing with it finds nothing.
    if (d < 1 || d > s.draw_count) return reds;
    for (int p = 1; p <= s.numbers_per_draw; ++p) {
        if (const int n = s.red(d, p)) reds.insert(n);
    }
    return reds;
}

}  // namespace

QString repeatText(const std::vector<int>& numbers)
{
    QString t;
    // Each number has a space on both sides, so 5 and 12 are separated by two.
    for (int n : numbers) t += u' ' + QString::number(n) + u' ';
    return t;
}

RepeatSeries repeatSeries(const SharedState& s)
{
    RepeatSeries r;
    const int last = std::clamp(s.last_draw_index, 0, s.draw_count);
    r.repeat_numbers.resize(size_t(last) + 1);
    r.repeat_count.assign(size_t(last) + 1, 0);
    r.repeat_text.resize(size_t(last) + 1);
    // Starts one past the window's first draw, because each draw is compared with d - 1; the
    // entries before it stay empty with a count of 0.
    for (int d = std::max(s.first_draw_index, 1) + 1; d <= last; ++d) {
        auto& found = r.repeat_numbers[size_t(d)];
        // A draw whose reds, or the reds before it, cannot all be read repeats nothing known.
        if (!s.redsReadable(d) || !s.redsReadable(d - 1)) {
            r.repeat_count[size_t(d)] = kNoFigure;
            continue;
        }
        // The outer loop runs over the earlier draw, so the repeats are listed in its field order.
        for (int c = 1; c <= s.numbers_per_draw; ++c) {
            const int before = s.red(d - 1, c);
            if (!before) continue;
            for (int p = 1; p <= s.numbers_per_draw; ++p) {
                if (s.red(d, p) == before) found.push_back(before);
            }
        }
        r.repeat_count[size_t(d)] = int(found.size());
        r.repeat_text[size_t(d)] = repeatText(found);
    }
    return r;
}

std::vector<int> repeatCounts(const RepeatSeries& r, int first, int last, int numberSpace)
{
    std::vector<int> counts(size_t(std::max(numberSpace, 0)) + 1, 0);
    for (int d = std::max(first, 0); d <= last && d < int(r.repeat_numbers.size()); ++d) {
        for (int n : r.repeat_numbers[size_t(d)]) {
            if (n >= 1 && n <= numberSpace) ++counts[size_t(n)];
        }
    }
    return counts;
}

QString repeatShareText(double percent)
{
    // Two fixed decimals come first so that the trailing zeros can be cut: 12.3 passes through
    // 12.30 and reads 12.3%, while 0.25 also loses its leading zero and reads .25%.
    QString t = QString::number(std::round(percent * 100.0) / 100.0, 'f', 2);
    while (t.endsWith(u'0')) t.chop(1);
    if (t.startsWith(QStringLiteral("0."))) t.remove(0, 1);
    return t + u'%';
}

std::set<int> repeatGridMarks(const SharedState& s, int draw, int first, int last)
{
    const std::set<int> reds = redSetOf(s, draw);
    std::set<int> marks;
    for (int neighbour : {draw - 1, draw + 1}) {
        // Neighbours outside the window are ignored, so the first draw is compared only with the
        // one after it and the last only with the one before.
        if (neighbour < std::max(first, 1) || neighbour > last) continue;
        const std::set<int> other = redSetOf(s, neighbour);
        for (int n : reds) {
            if (other.count(n)) marks.insert(n);
        }
    }
    return marks;
}

std::vector<int> repeatQuery(const RepeatSeries& r, int from, int to, double number)
{
    std::vector<int> found;
    for (int d = std::max(from, 1); d <= to && d < int(r.repeat_numbers.size()); ++d) {
        const auto& n = r.repeat_numbers[size_t(d)];
        // The whole numbers are compared with a double, so a query for 7.5 matches no draw.
        if (std::find(n.begin(), n.end(), number) != n.end()) found.push_back(d);
    }
    return found;
}

}  // namespace xylp
