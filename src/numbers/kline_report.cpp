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
        if (r.Sw != 0) r.signalDraws.push_back({d, 1});
    }
    if (r.O == 0) r.entries << QStringLiteral("出现零次　");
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

    std::vector<int> hitDraws;
    for (int d = from; d <= L; ++d) {
        if (hits.holds(d, n)) hitDraws.push_back(d);
    }
    std::map<int, int> gapCounts;
    for (size_t k = 0; k + 1 < hitDraws.size(); ++k) {
        const int gap = hitDraws[k + 1] - hitDraws[k];
        r.G = std::max(r.G.value_or(gap), gap);
        const int count = ++gapCounts[gap];
        if (count > r.m) {
            r.m = count;
            r.g = gap;
        }
        if (gap == r.c + 1) {
            ++r.e;
            r.lastSuccess = hitDraws[k + 1];
            r.signalDraws.push_back({hitDraws[k] + 1, 1});
        }
    }
    const int e1 = r.e == 0 ? 1 : r.e;
    r.entries << QStringLiteral("遗漏") + num(r.c) + QStringLiteral("共成功出现") + num(r.e) + QStringLiteral("次,平均每隔")
                     + num(100 / e1) + QStringLiteral("出现1次,从上次出现到现在的遗漏数为：") + num(L - r.lastSuccess);
    int previous = 0;
    for (int d = std::max(windowFrom, first); d <= L; ++d) {
        if (!hits.holds(d, n)) continue;
        if (previous != 0 && d - previous == r.c + 1) ++r.ew;
        previous = d;
    }
    r.entries << QStringLiteral("近") + num(chartWindow) + QStringLiteral("遗漏共成功出现") + num(r.ew)
                     + QStringLiteral("次，占") + num(r.ew == 0 ? 0 : 100LL * r.ew / e1) + u'%';
    const std::optional<int> largest = r.G ? std::optional<int>(*r.G - 1) : std::nullopt;
    r.entries << QStringLiteral("最大遗漏数为：") + opt(largest);
    r.entries << QStringLiteral("当前遗漏数与最大遗漏数相差：")
                     + opt(largest ? std::optional<int>(*largest - r.c) : std::nullopt);
    r.entries << QStringLiteral("出现最多遗漏数为") + opt(r.g ? std::optional<int>(*r.g - 1) : std::nullopt)
                     + QStringLiteral(",共出现了") + num(r.m) + QStringLiteral("次");
    r.entries << QStringLiteral("占最大出现次数百分比为: ") + (r.m == 0 ? QStringLiteral("0") : formatHashes(100.0 * r.e / r.m))
                     + u'%';
    if (r.e != 0) {
        const long long share = 100LL * r.ew / r.e;
        r.starPoints += share >= 50 ? 1 : 0;
        r.starPoints += r.e >= 5 ? 1 : 0;
        r.starPoints += share == 100 ? 1 : 0;
    }
    return r;
}

}  // namespace xylp
