/*
 * Tallies pairs of reds into tables indexed by the numbers themselves, then lists the rare and the
 * frequent pairs as text. Both counters limit the range to draws 1..draw_count and skip empty
 * positions. pairLists reads just the half above the diagonal, which is the half sameDrawPairs
 * fills.
 */
#include "numbers/generate_restrain.h"

#include <algorithm>

namespace xylp {

PairTable nextDrawCounts(const SharedState& s, int from, int to)
{
    PairTable t{};
    from = std::max(from, 1);
    to = std::min(to, s.draw_count);
    for (int d = from; d <= to - 1; ++d) {
        for (int p = 1; p <= 6; ++p) {
            const int n = s.red(d, p), m = s.red(d + 1, p);
            // The later number is the row: 5 followed by 12 at the same position raises t[12][5].
            if (n && m) ++t[size_t(m)][size_t(n)];
        }
    }
    return t;
}

PairTable sameDrawPairs(const SharedState& s, int from, int to)
{
    PairTable t{};
    from = std::max(from, 1);
    to = std::min(to, s.draw_count);
    for (int d = from; d <= to; ++d) {
        for (int p = 1; p <= 5; ++p)
            for (int q = p + 1; q <= 6; ++q) {
                const int a = s.red(d, p), b = s.red(d, q);
                if (a && b && a != b) ++t[size_t(std::min(a, b))][size_t(std::max(a, b))];
            }
    }
    return t;
}

QString PairLists::line() const
{
    return QStringLiteral(" 相克号码： ") + restrain + QStringLiteral(" 相生号码： ") + generate;
}

PairLists pairLists(const PairTable& t)
{
    PairLists lists;
    for (int n = 1; n <= 33; ++n)
        for (int m = n + 1; m <= 33; ++m) {
            const int c = t[size_t(n)][size_t(m)];
            const QString pair = QString::number(n) + u'-' + QString::number(m) + u' ';
            // A pair never drawn together counts 0 and is listed here; counts of 8 to 26 appear in
            // neither list.
            if (c <= 7) lists.restrain += pair;
            if (c >= 27) lists.generate += pair;
        }
    return lists;
}

std::vector<int> drawReds(const SharedState& s, int d)
{
    std::vector<int> reds;
    for (int p = 1; p <= 6; ++p)
        if (const int n = s.red(d, p); n && std::find(reds.begin(), reds.end(), n) == reds.end()) reds.push_back(n);
    std::sort(reds.begin(), reds.end());
    return reds;
}

}  // namespace xylp
