/*
 * Computes one blue number's chart data and its text report. blueNumberSeries is the entry: it
 * builds the hit series first, because the averages are taken from it, while strength, omissions
 * and report read the draw hits directly. Draw numbers serve as indexes throughout, and the newest
 * draw in the shared state ends every span.
 */
#include "numbers/blue_kline.h"

#include "core/number_format.h"
#include "numbers/kline_report.h"

#include <algorithm>

namespace xylp {

KSeries blueHitSeries(const DrawHits& blue, int n, int last)
{
    // One slot per draw from 0 to last, so a draw number is its own index; a negative last still
    // gives one zero slot.
    KSeries k(size_t(std::max(last, 0)) + 1, 0.0);
    for (int d = std::max(last - 100, 0); d <= last; ++d) k[size_t(d)] = blue.holds(d, n) ? 1.0 : 0.0;
    return k;
}

QStringList blueReport(const SharedState& s, const DrawHits& blue, int n, int chartWindow)
{
    const int L = s.last_draw_index;
    const int first = std::max(s.first_draw_index, 1);
    // With L = 150 this is 51, so the span holds exactly 100 draws; a shorter history starts at
    // its first draw.
    const int from = std::max(L - 99, first);
    const int windowFrom = std::max(L - chartWindow, first);
    auto num = [](long long v) { return QString::number(v); };
    auto opt = [&](const std::optional<int>& v) { return v ? num(*v) : QString(); };

    const int h100 = blue.countIn(from, L, n), hw = blue.countIn(windowFrom, L, n);
    // A last hit at draw 143 with L = 150 gives 7.
    const int c = L - previousHit(blue, n, first, L);  // the omission counted through the whole window
    const GapStats gaps = gapStats(blue, n, from, L, c);
    // k1 stands in as divisor, so that no match at all does not divide by zero.
    const int k = gaps.matches, k1 = std::max(k, 1);
    const int kw = gapStats(blue, n, windowFrom, L, c).matches;
    // The largest omission, when one was seen.
    const bool knownLargest = gaps.largest.has_value();
    // The gap counts one more than the omission, hence the minus 1; the fallback gives 0 and is
    // not printed.
    const int largest = gaps.largest.value_or(1) - 1;

    QStringList lines;
    lines << QStringLiteral("从") + s.drawNumberText(from) + QStringLiteral("到") + s.drawNumberText(L)
                 + QStringLiteral("期共成功出现了") + num(h100) + QStringLiteral("次,近") + num(chartWindow)
                 + QStringLiteral("期成功出现了") + num(hw) + QStringLiteral("次 ");
    lines << QString(25, u'-');
    lines << QStringLiteral("从上一次出现到当前的遗漏数为：") + num(c);
    // Whole-number division: 3 matches give 33, and none gives 100.
    lines << QStringLiteral("遗漏") + num(c) + QStringLiteral("共成功出现") + num(k) + QStringLiteral("次,平均每隔")
                 + num(100 / k1) + QStringLiteral("出现1次,从上次出现到现在的遗漏数为：") + num(L - gaps.lastMatch);
    // The share of the 100-draw matches that fall in the chart window, rounded down: 3 of 8 gives
    // 37.
    lines << QStringLiteral("近") + num(chartWindow) + QStringLiteral("遗漏共成功出现") + num(kw) + QStringLiteral("次，占")
                 + num(kw == 0 ? 0 : 100LL * kw / k1) + u'%';
    lines << QStringLiteral("历史最大遗漏数为：") + (knownLargest ? num(largest) : QString());
    lines << QStringLiteral("当前遗漏数与历史最大遗漏数相差：") + (knownLargest ? num(largest - c) : QString());
    // Without a most frequent gap both values become empty text and the sentence keeps its
    // wording.
    lines << QStringLiteral("出现最多遗漏数为")
                 + opt(gaps.mostFrequent ? std::optional<int>(*gaps.mostFrequent - 1) : std::nullopt)
                 + QStringLiteral(",共出现了") + opt(gaps.mostFrequentCount) + QStringLiteral("次");
    const int m = gaps.mostFrequentCount.value_or(0);
    lines << QStringLiteral("占最大出现次数百分比为: ") + (m == 0 ? QStringLiteral("0") : formatHashes(100.0 * k / m)) + u'%';
    return lines;
}

BlueNumberSeries blueNumberSeries(const SharedState& s, const DrawHits& blue, int n, int chartWindow)
{
    BlueNumberSeries b;
    const int L = s.last_draw_index;
    b.number = n;
    b.chartWindow = chartWindow;
    b.hits = blueHitSeries(blue, n, L);
    b.averages = threeAverages(b.hits, L, kBlueAveragesFrom);
    b.strength = strengthLines(blue, n, L, rsiPeriods(s));
    b.omissions = blueOmissions(blue, n, s.first_draw_index, L, chartWindow);
    b.report = blueReport(s, blue, n, chartWindow);
    return b;
}

}  // namespace xylp
