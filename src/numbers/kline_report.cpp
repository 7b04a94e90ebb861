/*
 * Builds the text of the report on one number, together with the figures and signals behind it.
 * klineReport first follows the current shape through the newest hundred draws, then hands the
 * current omission to gapStats, which compares it with the gaps between hits. It calls gapStats
 * twice, for the hundred draws and for the charted ones, and the entries are written as the
 * figures become known, so their order is the order of the steps.
 */
#include "numbers/kline_report.h"

#include "core/number_format.h"
#include "numbers/omission_series.h"
#include "numbers/two_move_shape.h"

#include <algorithm>
#include <map>

namespace xylp {

namespace {
QString num(long long v) { return QString::number(v); }
QString opt(const std::optional<int>& v) { return v ? num(*v) : QString(); }
}  // namespace

GapStats gapStats(const DrawHits& hits, int n, int from, int last, int c)
{
    GapStats g;
    std::map<int, int> counts;
    int previous = 0;
    for (int d = std::max(from, 0); d <= last; ++d) {
        if (!hits.holds(d, n)) continue;
        // 0 means no hit yet, so the first hit just opens a gap and adds no figure.
        if (previous != 0) {
            const int gap = d - previous;
            g.largest = std::max(g.largest.value_or(gap), gap);
            const int count = ++counts[gap];
            // Gaps of 3, 5, 5, 3 leave 5 as the most frequent: it reaches a count of 2 first, and
            // the later tie doesn't replace it.
            if (count > g.mostFrequentCount.value_or(0)) {
                g.mostFrequentCount = count;
                g.mostFrequent = gap;
            }
            // With c = 4, hits at draws 10 and 15 match, four missed draws and then a hit;
            // lastMatch becomes 15 and the start is 11.
            if (gap == c + 1) {
                ++g.matches;
                g.lastMatch = d;
                g.matchStarts.push_back(previous + 1);
            }
        }
        previous = d;
    }
    return g;
}

KlineReport klineReport(const SharedState& s, const DrawHits& hits, const StrengthRanks& ranks, int n, int chartWindow)
{
    KlineReport r;
    const int L = s.last_draw_index;
    const int first = std::max(s.first_draw_index, 1);
    const int from = std::max(L - 99, first);  // the hundred draws counted
    const int windowFrom = L - chartWindow;
    auto rank = [&](int d) { return double(ranks.rank_by_number(d, n)); };
    auto shapeAt = [&](int d) { return twoMoveShape(rank(d - 2), rank(d - 1), rank(d)); };
    const QString dashes(23, u'-');

    r.H = hits.countIn(from, L, n);
    r.entries << QStringLiteral("从") + s.drawNumberText(from) + QStringLiteral("到") + s.drawNumberText(L)
                     + QStringLiteral("期共成功出现了") + num(r.H) + QStringLiteral("次  ");
    r.entries << dashes;
    r.shape = shapeAt(L);
    r.entries << QStringLiteral("当前形:") + shapeName(r.shape);
    for (int d = from; d <= L; ++d) {
        if (shapeAt(d) != r.shape) continue;
        ++r.O;
        if (d >= windowFrom) ++r.Ow;
        if (d + 1 <= L && hits.holds(d + 1, n)) {
            ++r.S;
            if (d >= windowFrom) ++r.Sw;
        }
        // Sw is the running count, so signals begin at the first charted success and then mark
        // every later occurrence of the shape, successful or not.
        if (r.Sw != 0) r.signalDraws.push_back({d, 1});
    }
    // Draw L has the shape by definition, so O is 0 only when the loop covered no draw; the
    // percentage below needs O as a divisor.
    if (r.O == 0) r.entries << QStringLiteral("出现零次　");
    // 1 replaces 0 as the divisor; S is 0 as well then, so the share prints as 0.
    const int H = r.H == 0 ? 1 : r.H;
    if (r.O != 0) {
        r.entries << shapeName(r.shape) + QStringLiteral("共出现") + num(r.O) + QStringLiteral("次,成功了") + num(r.S)
                         + QStringLiteral("次,占") + num(100LL * r.S / r.O) + QStringLiteral("%;占总成功次数 ")
                         + num(100LL * r.S / H) + QStringLiteral("%。");
    }
    r.entries << QStringLiteral("近") + num(chartWindow) + QStringLiteral("期共出现：") + num(r.Ow)
                     + QStringLiteral("次,共成功出现：") + num(r.Sw) + QStringLiteral("次，占")
                     + num(r.Ow == 0 ? 0 : 100LL * r.Sw / r.Ow) + u'%';
    if (r.Ow != 0) r.signalDraws.push_back({L, 1});

    // The current omission counts back through the whole analysis window.
    r.c = L - previousHit(hits, n, first, L);
    r.entries << dashes;
    r.entries << QStringLiteral("从上一次出现到当前的遗漏数为：") + num(r.c);

    const GapStats gaps = gapStats(hits, n, from, L, r.c);
    r.G = gaps.largest;
    r.g = gaps.mostFrequent;
    r.m = gaps.mostFrequentCount.value_or(0);
    r.e = gaps.matches;
    r.lastSuccess = gaps.lastMatch;
    for (int d : gaps.matchStarts) r.signalDraws.push_back({d, 1});
    const int e1 = r.e == 0 ? 1 : r.e;
    r.entries << QStringLiteral("遗漏") + num(r.c) + QStringLiteral("共成功出现") + num(r.e) + QStringLiteral("次,平均每隔")
                     + num(100 / e1) + QStringLiteral("出现1次,从上次出现到现在的遗漏数为：") + num(L - r.lastSuccess);
    // Counting starts anew in the charted draws, so a gap whose first hit lies before them isn't
    // counted.
    r.ew = gapStats(hits, n, std::max(windowFrom, first), L, r.c).matches;
    r.entries << QStringLiteral("近") + num(chartWindow) + QStringLiteral("遗漏共成功出现") + num(r.ew)
                     + QStringLiteral("次，占") + num(r.ew == 0 ? 0 : 100LL * r.ew / e1) + u'%';
    // A gap includes the closing hit, so a largest gap of 12 means 11 missed draws; with c = 4 the
    // difference in the entry after it is 7.
    const std::optional<int> largest = r.G ? std::optional<int>(*r.G - 1) : std::nullopt;
    r.entries << QStringLiteral("最大遗漏数为：") + opt(largest);
    r.entries << QStringLiteral("当前遗漏数与最大遗漏数相差：")
                     + opt(largest ? std::optional<int>(*largest - r.c) : std::nullopt);
    r.entries << QStringLiteral("出现最多遗漏数为") + opt(r.g ? std::optional<int>(*r.g - 1) : std::nullopt)
                     + QStringLiteral(",共出现了") + opt(gaps.mostFrequentCount) + QStringLiteral("次");
    r.entries << QStringLiteral("占最大出现次数百分比为: ") + (r.m == 0 ? QStringLiteral("0") : formatHashes(100.0 * r.e / r.m))
                     + u'%';
    // The rules add up: e = 6 with ew = 3 is a share of 50 and earns 2 points, while e = 5 with ew
    // = 5 earns 3.
    if (r.e != 0) {
        const long long share = 100LL * r.ew / r.e;
        r.starPoints += share >= 50 ? 1 : 0;
        r.starPoints += r.e >= 5 ? 1 : 0;
        r.starPoints += share == 100 ? 1 : 0;
    }
    return r;
}

}  // namespace xylp
