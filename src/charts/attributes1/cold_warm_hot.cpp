/*
 * Counts how often each red and blue came in a sliding window of draws and turns the counts into
 * cold, warm and hot codes. calculateColdWarmHot fills one look-back window, then moves it on by
 * adding the newest draw and dropping the oldest instead of recounting. A draw is classed by the
 * draws before it, and its reds are tallied into a composition that shapeClassOf looks up. At the
 * end a fresh count that includes the newest draw gives the classes for the coming one.
 */
#include "charts/attributes1/cold_warm_hot.h"

#include <algorithm>

namespace xylp {

namespace {

// c, w, h of the classes 1..16.
constexpr std::array<std::array<int, 3>, 16> kHeatShapes{{{3, 1, 2}, {2, 2, 2}, {2, 1, 3}, {3, 2, 1},
                                                      {2, 3, 1}, {4, 1, 1}, {1, 3, 2}, {1, 2, 3},
                                                      {4, 0, 2}, {3, 0, 3}, {4, 2, 0}, {1, 1, 4},
                                                      {1, 4, 1}, {3, 3, 0}, {2, 0, 4}, {0, 3, 3}}};

}  // namespace

int classOfHits(int hits, const ColdWarmHotSettings& settings)
{
    // With a cold bound of 2 and warm and hot values of 3, exactly 2 hits meet no test and the
    // code stays 0.
    int code = 0;
    if (hits < settings.coldBound) code = 1;
    if (hits == settings.warmValue) code = 2;
    if (hits > settings.hotBound) code = 3;
    return code;
}

QString shapeLetter(int shapeClass)
{
    return shapeClass >= 1 && shapeClass <= 16 ? QString(QChar(u'A' + shapeClass - 1)) : QString();
}

int shapeClassOf(int cold, int warm, int hot)
{
    // The place in the table plus 1 is the class, so (3, 1, 2) gives 1 while (6, 0, 0), which has
    // no entry, gives 0. Reordering the table would change the letters.
    for (size_t j = 0; j < kHeatShapes.size(); ++j) {
        if (kHeatShapes[j] == std::array<int, 3>{cold, warm, hot}) return int(j) + 1;
    }
    return 0;
}

ColdWarmHot calculateColdWarmHot(const SharedState& s, const ColdWarmHotSettings& settings)
{
    ColdWarmHot r;
    const int columns = std::max(s.draw_count, 0) + 1;
    const int numbers = std::max(s.number_space_size, 0);
    const int reds = std::clamp(s.numbers_per_draw, 0, 6);
    const int period = std::max(settings.period, 0);
    r.number_class.assign(size_t(numbers) + 1, Series(size_t(columns), 0));
    r.position_class.assign(8, Series(size_t(columns), 0));
    for (Series* series : {&r.cold_count, &r.warm_count, &r.hot_count, &r.shape_class}) series->assign(size_t(columns), 0);

    const int first = std::max(s.first_draw_index, 1);
    const int last = std::min(s.last_draw_index, s.draw_count);
    // Adds (+1) or removes (-1) the reds of draw b to or from the hit counts.
    const auto count = [&](std::vector<int>& hits, int b, int step) {
        // The first window can run past the newest draw when the period is longer than the
        // history: period 11 with draws 1..5 asks for 1..11, and only 1..5 are read.
        if (b < 1 || b > last) return;
        for (int k = 1; k <= reds; ++k) {
            const int n = s.red(b, k);
            if (n >= 1 && n <= numbers) hits[size_t(n)] += step;
        }
    };
    const auto hitsIn = [&](int from, int to, std::vector<int>& hits) {
        hits.assign(size_t(numbers) + 1, 0);
        for (int b = std::max(from, 1); b <= to; ++b) count(hits, b, 1);
    };

    r.firstClassified = first + period;
    r.lastClassified = last;
    // Reds that cannot be read have no class, nor has their draw (classified or not).
    for (int d = first; d <= last; ++d) {
        if (s.redsReadable(d)) continue;
        for (Series* series : {&r.cold_count, &r.warm_count, &r.hot_count, &r.shape_class}) (*series)[size_t(d)] = kNoFigure;
        for (int k = 1; k <= 7; ++k) r.position_class[size_t(k)][size_t(d)] = kNoFigure;
    }
    // The blues of the look-back draws, counted alike.
    std::vector<int> blueCounts(size_t(std::max(s.special_last_number, 16)) + 1, 0);
    const auto countBlue = [&](int b, int step) {
        const int blue = b >= 1 && b <= last ? s.blue(b) : 0;
        if (blue >= 1 && blue < int(blueCounts.size())) blueCounts[size_t(blue)] += step;
    };
    std::vector<int> hits;
    hitsIn(r.firstClassified - period, r.firstClassified - 1, hits);
    for (int b = r.firstClassified - period; b <= r.firstClassified - 1; ++b) countBlue(b, 1);
    for (int d = r.firstClassified; d <= last; ++d) {
        if (d > r.firstClassified) {  // the look-back window slides one draw on
            // With period 11 and first draw 1, the step to draw 13 adds draw 12 and drops draw 1.
            // With period 0 the same draw is added and removed, so the counts stay 0.
            count(hits, d - 1, 1);
            count(hits, d - 1 - period, -1);
            countBlue(d - 1, 1);
            countBlue(d - 1 - period, -1);
        }
        // Number classes depend on earlier draws only, so they are written even when this draw's
        // own reds cannot be read.
        for (int n = 1; n <= numbers; ++n) r.number_class[size_t(n)][size_t(d)] = classOfHits(hits[size_t(n)], settings);
        if (!s.redsReadable(d)) continue;
        // The tests may overlap, so one red can count twice: with a cold bound of 3 and a warm
        // value of 2, a red with 2 hits is both, and the counts no longer add up to the number of
        // reds.
        int counts[4] = {0, 0, 0, 0};
        for (int k = 1; k <= reds; ++k) {
            const int n = s.red(d, k);
            const int h = n >= 1 && n <= numbers ? hits[size_t(n)] : 0;
            // Each test that holds counts; the code is the last one's.
            if (h < settings.coldBound) ++counts[1];
            if (h == settings.warmValue) ++counts[2];
            if (h > settings.hotBound) ++counts[3];
            r.position_class[size_t(k)][size_t(d)] = classOfHits(h, settings);
        }
        const int blue = s.blue(d);
        const int blueHits = blue >= 1 && blue < int(blueCounts.size()) ? blueCounts[size_t(blue)] : 0;
        r.position_class[7][size_t(d)] = classOfHits(blueHits, settings);
        r.cold_count[size_t(d)] = counts[1];
        r.warm_count[size_t(d)] = counts[2];
        r.hot_count[size_t(d)] = counts[3];
        if (counts[1] <= 6 && counts[2] <= 6 && counts[3] <= 6) ++r.composition_count[size_t(counts[1])][size_t(counts[2])][size_t(counts[3])];
        r.shape_class[size_t(d)] = shapeClassOf(counts[1], counts[2], counts[3]);
    }

    // The classes for the coming draw: the latest `period` draws, the newest included.
    hitsIn(last - period + 1, last, r.recent_hits);
    r.current_class.assign(size_t(numbers) + 1, -1);
    for (int n = 1; n <= numbers; ++n) {
        const int code = classOfHits(r.recent_hits[size_t(n)], settings);
        r.current_class[size_t(n)] = code - 1;
        // Replaces whatever the loop put in the last column, so there number_class includes the
        // newest draw while position_class does not.
        if (last >= 0) r.number_class[size_t(n)][size_t(last)] = code;
    }
    return r;
}

// The shape list in this text repeats kHeatShapes by hand, so a change to the table must be made
// here as well.
QString coldWarmHotNote(const ColdWarmHotSettings& st)
{
    const QString period = QString::number(st.period);
    return QStringLiteral("说明：冷温热是根据前") + period + QStringLiteral("期的号码统计得来的，在前") + period
           + QStringLiteral("期中出现次数大于") + QString::number(st.hotBound) + QStringLiteral("次的是热码，等于")
           + QString::number(st.warmValue) + QStringLiteral("次的是温码，小于") + QString::number(st.coldBound)
           + QStringLiteral("次的是冷码；在总体走势图，A为312即：3个冷码1个温码2个热码，B为222，C为213，D为321，E为231，"
                            "F为411，G为132，H为123，I为402，J为303，K为420，L为114，M为141，N为330，O为204，P为033。");
}

}  // namespace xylp
