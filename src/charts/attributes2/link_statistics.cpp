/*
 * Finds neighbouring fields of a draw that differ by a given amount and turns them into marks, run
 * counts and totals. The span form of linkStatistics does the counting; the SharedState form
 * copies one draw into a 1-based array for it, and linkSeries calls that for each readable draw of
 * the window. linkGridMarks and pairQuery read the draws themselves and do not use the marks.
 */
#include "charts/attributes2/link_statistics.h"

#include <algorithm>
#include <set>

namespace xylp {

namespace {
int at(std::span<const int> f, int j) { return j >= 0 && j < int(f.size()) ? f[size_t(j)] : 0; }
int entry(const std::array<int, 9>& a, int k) { return k >= 0 && k < 9 ? a[size_t(k)] : 0; }
void bump(std::array<int, 9>& a, int k)
{
    if (k >= 0 && k < 9) ++a[size_t(k)];
}
}  // namespace

LinkStatistics linkStatistics(std::span<const int> f, int reds, int difference)
{
    LinkStatistics l;
    // Entry 0 of f is unused, hence the size less one. The cap of 8 keeps every j + 1 below inside
    // the nine entries of marks.
    const int fields = std::min(int(f.size()) - 1, 8);
    reds = std::min(reds, 8);
    // Links: a run's fields carry consecutive marks.
    int c = 0;
    // c is not reset between runs, so a later run goes on from the earlier marks. With difference
    // 1 the reds 1 2 3 5 6 10 get the marks 1 2 3 3 4 0, and the repeated 3 shows where a new run
    // began.
    for (int j = 1; j <= reds && j < fields; ++j) {
        if (at(f, j + 1) - at(f, j) != difference) continue;
        ++c;
        ++l.linkCount;
        l.marks[size_t(j)] = c;
        l.marks[size_t(j + 1)] = c + 1;
    }
    // Census over the reds.
    int lastMark = 0;
    // The blue can carry a mark but is not counted here. When only the last red links with it,
    // lastMark is therefore 1, which still gives a total of 2 below.
    for (int j = 1; j <= reds; ++j) {
        bump(l.markCounts, l.marks[size_t(j)]);
        if (l.marks[size_t(j)]) lastMark = l.marks[size_t(j)];
    }
    // Run table and total.
    if (lastMark <= 2) {
        // Mark 1 is present exactly when there is a link, so entry 1 stands for a single pair and
        // entry 0 for a draw without links.
        l.runCounts[size_t(std::clamp(l.markCounts[1], 0, 8))] = 1;
        if (lastMark) l.linkedTotal = 2;
    } else {
        bool pairs = false;
        for (int k = 1; k <= reds; ++k) {
            // A mark held twice means two runs meet there. For the marks 1 2 2 3 (reds 1 2 5 6), k
            // = 2 sets entry 2 to 2 and the total to 3 + 1 = 4, and pairs keeps k = 3 from also
            // entering a run of three. For 1 2 3 3 4, k = 3 gives entry 2 the value 3 and the
            // total 4 + 2 = 6.
            if (entry(l.markCounts, k) >= 2) {
                if (k == 2) {
                    l.runCounts[2] = 2;
                    l.linkedTotal = lastMark + 1;
                    pairs = true;
                } else if (k == 3) {
                    l.runCounts[2] = 3;
                    l.linkedTotal = lastMark + 2;
                    break;
                }
            } else if (k == lastMark && !pairs) {
                bump(l.runCounts, lastMark);
                l.linkedTotal = lastMark;
            }
        }
    }
    // Unlike the census, this walk goes over all fields, so a linked blue appears in the text.
    for (int j = 1; j <= fields; ++j) {
        if (l.marks[size_t(j)]) l.linkedNumbers += blankText(at(f, j));
    }
    return l;
}

LinkStatistics linkStatistics(const SharedState& s, int draw, int difference)
{
    const int reds = std::clamp(s.numbers_per_draw, 0, 8);
    const int fields = std::min(reds + std::max(s.special_numbers_per_draw, 0), 8);
    std::array<int, 9> f{};
    // The values as the file holds them: a link is a difference of two values, nothing is indexed by
    // them, and the last red links with the blue whatever the blue is.
    for (int j = 1; j <= fields; ++j) f[size_t(j)] = s.draw_table.number(j, draw);
    // The length is fields + 1 because entry 0 is passed along unused.
    return linkStatistics(std::span<const int>(f.data(), size_t(fields) + 1), reds, difference);
}

QString runText(const LinkStatistics& l, int runLength)
{
    int n = 0;
    if (runLength == 2) n = l.runCounts[2] ? l.runCounts[2] : l.runCounts[1];
    else if (runLength >= 3 && runLength <= 5) n = l.runCounts[size_t(runLength)];
    return n ? QString::number(n) : QString();
}

LinkSeries linkSeries(const SharedState& s, int difference)
{
    LinkSeries r;
    const int last = std::clamp(s.last_draw_index, 0, s.draw_count);
    r.draws.resize(size_t(last) + 1);
    r.linked_total.assign(size_t(last) + 1, 0);
    r.link_count.assign(size_t(last) + 1, 0);
    for (int d = std::max(s.first_draw_index, 1); d <= last; ++d) {
        // An unreadable draw gets kNoFigure in both series, which keeps it apart from a draw with
        // 0 links; its entry in draws stays at the defaults.
        if (!s.redsReadable(d)) {
            r.linked_total[size_t(d)] = r.link_count[size_t(d)] = kNoFigure;
            continue;
        }
        r.draws[size_t(d)] = linkStatistics(s, d, difference);
        r.linked_total[size_t(d)] = r.draws[size_t(d)].linkedTotal;
        r.link_count[size_t(d)] = r.draws[size_t(d)].linkCount;
    }
    return r;
}

std::vector<int> linkGridMarks(const SharedState& s, int draw, int difference)
{
    // The set drops duplicates and makes the test independent of field order; a 0 is left out
    // because it stands for no number.
    std::set<int> drawn;
    for (int p = 1; p <= s.numbers_per_draw; ++p) {
        if (const int n = s.red(draw, p)) drawn.insert(n);
    }
    std::set<int> marked;
    for (int n : drawn) {
        if (!drawn.count(n - difference)) continue;
        // With difference 2, the numbers 3 4 5 9 11 mark only 9 and 11, since 4 lies between 3 and
        // 5.
        if (difference == 2 && drawn.count(n - 1)) continue;
        marked.insert(n);
        marked.insert(n - difference);
    }
    return {marked.begin(), marked.end()};
}

std::vector<int> pairQuery(const SharedState& s, int from, int to, double a, double b)
{
    std::vector<int> found;
    const int reds = std::clamp(s.numbers_per_draw, 0, 8);
    for (int d = std::max(from, 1); d <= std::min(to, s.draw_count); ++d) {
        for (int j = 1; j <= reds; ++j) {
            // The file's values, as the links compare them (the last red with the blue as it stands).
            if (s.draw_table.number(j, d) == a && s.draw_table.number(j + 1, d) == b) {
                found.push_back(d);
                // One match is enough, so a draw is listed once even if several of its pairs fit.
                break;
            }
        }
    }
    return found;
}

ChartBounds linkBounds(const Series& series, int lastDrawIndex, int viewWindow, int preset)
{
    if (chartSpan(viewWindow, lastDrawIndex) == 0) return {preset, preset};
    return chartBounds(series, lastDrawIndex, viewWindow, preset);
}

QString partnerText(const QString& text1, int difference) { return plainText(readLenient(text1) + difference); }

}  // namespace xylp
