/*
 * Scores numbers by how often the newest pair of residue-class counts occurred before, then orders
 * them by score. Counts are tabulated per class and draw, matchesAt compares the pair at q − 1 and
 * q with earlier pairs, and scoresAt adds the matches of a class to the numbers in it. rankingOf
 * must raise tied scores before it orders them. historyStatistics builds the table once and reuses
 * it for each reference draw.
 */
#include "numbers/number_ranking.h"

#include <algorithm>
#include <numeric>

namespace xylp {

const std::array<ResidueClass, 15>& residueClasses()
{
    static const std::array<ResidueClass, 15> classes = [] {
        std::array<ResidueClass, 15> c{};
        size_t i = 0;
        for (int m : {3, 5, 7})
            for (int r = 0; r < m; ++r) c[i++] = {m, r};
        return c;
    }();
    return classes;
}

int classCount(const SharedState& s, int d, ResidueClass c)
{
    if (d < 1 || d > s.draw_count) return 0;
    int count = 0;
    for (int k = 1; k <= 6; ++k) {
        const int n = s.red(d, k);
        // The test for n keeps a 0 from counting in the classes with remainder 0.
        count += n && n % c.modulus == c.remainder;
    }
    return count;
}

namespace {

// The class counts of draws 0..last for every class (0 for draws that are not loaded).
using ClassCounts = std::array<std::vector<int>, 15>;
ClassCounts classCounts(const SharedState& s, int first, int last)
{
    ClassCounts table;
    const auto& classes = residueClasses();
    for (size_t c = 0; c < classes.size(); ++c) {
        table[c].assign(size_t(std::max(last, 0)) + 1, 0);
        for (int d = std::max(first, 1); d <= last; ++d) table[c][size_t(d)] = classCount(s, d, classes[c]);
    }
    return table;
}

// The matches of the newest pattern at q among the draws q - 359 .. q - 2 (draw 1 at the earliest).
int matchesAt(const std::vector<int>& counts, int q)
{
    if (q - 1 < 1 || q >= int(counts.size())) return 0;
    const int a = counts[size_t(q - 1)], b = counts[size_t(q)];
    int matches = 0;
    // Stopping at q − 2 keeps the newest pair from matching itself, though the last candidate
    // still shares draw q − 1 with it.
    for (int d = std::max(q - 359, 1); d <= q - 2; ++d) matches += counts[size_t(d)] == a && counts[size_t(d + 1)] == b;
    return matches;
}

std::vector<double> scoresAt(const ClassCounts& table, int q, int n)
{
    std::vector<double> scores(size_t(std::max(n, 0)) + 1, 0.0);
    const auto& classes = residueClasses();
    for (size_t c = 0; c < classes.size(); ++c) {
        const int matches = matchesAt(table[c], q);
        // A number lies in one class per modulus, so its score sums three match counts: 8 takes
        // those of (3,2), (5,3) and (7,1).
        for (int x = 1; x <= n; ++x)
            if (x % classes[c].modulus == classes[c].remainder) scores[size_t(x)] += matches;
    }
    return scores;
}

Ranking rankingOf(std::vector<double> scores)
{
    breakTies(scores);
    Ranking r;
    r.order = rankingOrder(scores);
    for (int x : r.order) {
        r.plainText += QString::number(x) + u' ';
        r.twoDigitText += twoDigit(x) + u' ';
    }
    return r;
}

// A reference past the loaded draws becomes −1, which matchesAt answers with 0, so the raw scores
// all stay 0.
int referenceDraw(const SharedState& s, int q) { return q > s.draw_count ? -1 : q; }

}  // namespace

int patternMatches(const SharedState& s, ResidueClass c, int q)
{
    q = referenceDraw(s, q);
    if (q - 1 < 1) return 0;
    std::vector<int> counts(size_t(q) + 1, 0);
    for (int d = std::max(q - 359, 1); d <= q; ++d) counts[size_t(d)] = classCount(s, d, c);
    return matchesAt(counts, q);
}

std::vector<double> rankScores(const SharedState& s, int q, int n)
{
    q = referenceDraw(s, q);
    return scoresAt(classCounts(s, q - 359, q), q, n);
}

// Earlier numbers are not looked at again after a later one is raised, so ties can remain: scores
// 5, 4, 4 for numbers 1 to 3 become 5, 5, 4, and rankingOrder then gives 3, 2, 1.
void breakTies(std::vector<double>& scores)
{
    const int n = int(scores.size()) - 1;
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (scores[size_t(j)] == scores[size_t(i)]) scores[size_t(i)] += 1;
}

std::vector<int> rankingOrder(const std::vector<double>& scores)
{
    std::vector<int> order(scores.empty() ? 0 : scores.size() - 1);
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (scores[size_t(a)] != scores[size_t(b)]) return scores[size_t(a)] < scores[size_t(b)];
        return a > b;
    });
    return order;
}

Ranking rankNumbers(const SharedState& s, int q, int n) { return rankingOf(rankScores(s, q, n)); }

QString copiedRanking(const QString& text)
{
    const QStringList pieces = text.trimmed().split(u' ', Qt::SkipEmptyParts);
    return pieces.mid(0, 10).join(QString());
}

int historyPeriods(const QString& text)
{
    const double n = readLenient(text);
    // The cap comes before the conversion, which would otherwise overflow an int.
    return n > 0 ? int(std::min(n, 1e9)) : 0;
}

QString historyStatistics(const SharedState& s, int periods, int n)
{
    QString text;
    const int last = std::min(s.last_draw_index, s.draw_count);
    // The reference draw i - 1 needs a draw before it.
    const int first = std::max(last - std::max(periods, 0), 3);
    // The earliest reference draw is first − 1, and its window opens 359 draws before that, at
    // first − 360.
    const ClassCounts table = classCounts(s, first - 360, last);
    // Both ends are included, so with enough draws a period count of 0 still gives one ranking and
    // 10 gives eleven.
    for (int i = first; i <= last; ++i) text += rankingOf(scoresAt(table, i - 1, n)).plainText;
    return text;
}

}  // namespace xylp
