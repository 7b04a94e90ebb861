/*
 * Computes the zone figures of the blue and red windows from one set of functions, with a
 * ZoneLayout saying which fields to read and how numbers fall into zones and columns. Data runs in
 * one direction: the draw table becomes hit series, and these feed the recent counts, omissions
 * and zone kinds. The recommend and kill tests then work on the recent counts alone. Zones,
 * columns and draws are all counted from 1.
 */
#include "charts/attributes1/zone_trends.h"

#include <algorithm>

namespace xylp {

namespace {

// Entry 0 names zone 1. The bound of 11 in zoneCaption must match the length of this table.
const QString kZoneDigits[] = {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"), QStringLiteral("四"),
                           QStringLiteral("五"), QStringLiteral("六"), QStringLiteral("七"), QStringLiteral("八"),
                           QStringLiteral("九"), QStringLiteral("十"), QStringLiteral("十一")};

}  // namespace

QString ZoneLayout::zoneCaption(int k) const
{
    return k >= 1 && k <= 11 ? QStringLiteral("区间") + kZoneDigits[k - 1] : QString();
}

QString ZoneLayout::zoneTitle(int k) const
{
    QStringList numbers;
    for (int c = 0; c < columns; ++c) numbers << QString::number(k + c * zones);
    return zoneCaption(k) + QStringLiteral("（") + numbers.join(QStringLiteral("，")) + QStringLiteral("）");
}

QString ZoneLayout::columnHeader(int c) const { return QStringLiteral("列") + QString::number(c); }

QString ZoneLayout::columnTitle(int c) const
{
    return columnHeader(c) + QStringLiteral("（") + QString::number((c - 1) * zones + 1) + u'-' + QString::number(c * zones)
           + QStringLiteral("）");
}

// The blue layout covers 8 x 2 = 16 numbers from field 7, the red one 11 x 3 = 33 numbers from
// fields 1 to 6.
ZoneLayout blueEightZones() { return {8, 2, 7, 7}; }
ZoneLayout redElevenZones() { return {11, 3, 1, 6}; }

namespace {

// One loop serves zones and columns; the member pointer picks which of the two a number is mapped
// to. Series 0 stays all zero so that group g sits at index g, and a number outside the layout
// maps to group 0 and is skipped.
std::vector<Series> hitsBy(const SharedState& s, const ZoneLayout& layout, int groups, int (ZoneLayout::*groupOf)(int) const)
{
    std::vector<Series> hits(size_t(groups) + 1, Series(size_t(std::max(s.draw_count, 0)) + 1, 0));
    for (int d = std::max(s.first_draw_index, 1); d <= std::min(s.last_draw_index, s.draw_count); ++d) {
        for (int f = layout.firstField; f <= layout.lastField; ++f) {
            const int n = s.ball(f, d);
            if (!n) continue;
            if (const int g = (layout.*groupOf)(n)) ++hits[size_t(g)][size_t(d)];
        }
    }
    return hits;
}

}  // namespace

std::vector<Series> zoneHits(const SharedState& s, const ZoneLayout& layout)
{
    return hitsBy(s, layout, layout.zones, &ZoneLayout::zoneOf);
}

std::vector<Series> columnHits(const SharedState& s, const ZoneLayout& layout)
{
    return hitsBy(s, layout, layout.columns, &ZoneLayout::columnOf);
}

RecentCounts recentCounts(const Series& hits, int last)
{
    const auto sum = [&](int n) {
        // The three spans overlap: a hit in the newest 10 draws counts in all three sums. With
        // last = 25 the 30-draw sum starts at draw 1 instead of -4.
        int total = 0;
        for (int d = std::max(last - n + 1, 1); d <= last; ++d) total += seriesAt(hits, d);
        return total;
    };
    return {sum(30), sum(20), sum(10)};
}

Percentage percentage(int count, int n)
{
    Percentage p;
    if (n <= 0) return p;
    // The label drops the fraction while the bar keeps it: 1 of 30 gives " 3%" but a bar of 67
    // twips, from 20 x 3.33.
    p.p = double(count) * 100.0 / n;
    p.label = u' ' + QString::number(wholePercent(count, n)) + u'%';
    p.barTwips = int(roundHalfEven(20.0 * p.p));
    return p;
}

int wholePercent(int count, int n) { return n > 0 ? count * 100 / n : 0; }

Series omissions(const Series& hits, int first, int last)
{
    Series om(hits.size(), 0);
    int counter = 0;
    for (int d = std::max(first, 1); d <= last && d < int(hits.size()); ++d) {
        // A first draw without a hit already counts 1, so hits of 0, 1, 0, 0 give omissions of 1,
        // 0, 1, 2.
        counter = hits[size_t(d)] ? 0 : counter + 1;
        om[size_t(d)] = counter;
    }
    return om;
}

int omissionTop(const Series& omission, int last, int span)
{
    int top = 1;
    for (int d = spanStart(span, last); d <= last; ++d) top = std::max(top, seriesAt(omission, d));
    return top;
}

ZoneKinds zoneKinds(const std::vector<Series>& hits, int first, int last)
{
    ZoneKinds k;
    const size_t columns = hits.empty() ? 0 : hits[0].size();
    k.count.assign(columns, 0);
    k.list.assign(columns, QString());
    for (int d = std::max(first, 1); d <= last && d < int(columns); ++d) {
        // Zones are visited in rising order, which sorts the list. A zone holding two numbers of
        // the draw still counts as one kind.
        for (size_t z = 1; z < hits.size(); ++z) {
            if (!hits[z][size_t(d)]) continue;
            ++k.count[size_t(d)];
            k.list[size_t(d)] += QString::number(z) + u' ';
        }
    }
    return k;
}

bool blueZoneRecommended(const RecentCounts& c) { return wholePercent(c.r20, 10) >= 20; }

std::vector<int> recentBlues(const SharedState& s, int last)
{
    std::vector<int> blues;
    for (int d = std::max(last - 5, 1); d <= last; ++d)
        if (const int b = s.blue(d)) blues.push_back(b);
    return blues;
}

// The sums count numbers, not draws, so a red zone hit twice in one draw adds 2 and the percentage
// can pass 100.
bool redZoneRecommended(const RecentCounts& c) { return wholePercent(c.r10, 10) >= 50; }

bool redZoneKilled(const RecentCounts& c)
{
    // Hits of 12, 10 and 6 over 30, 20 and 10 draws give 40, 50 and 60: the sum of 150 passes, but
    // the second test kills the zone. redZoneRecommended accepts the same counts, so a caller can
    // get true from both.
    const int p30 = wholePercent(c.r30, 30), p20 = wholePercent(c.r20, 20), p10 = wholePercent(c.r10, 10);
    return p30 + p20 + p10 < 100 || (p20 <= 50 && p10 >= 60);
}

std::vector<GridMark> gridMarks(const SharedState& s, const ZoneLayout& layout, int draw)
{
    std::vector<GridMark> marks;
    if (draw < 1 || draw > std::min(s.last_draw_index, s.draw_count)) return marks;
    for (int f = layout.firstField; f <= layout.lastField; ++f) {
        const int n = s.ball(f, draw);
        if (!n) continue;
        if (layout.zoneOf(n)) marks.push_back({layout.zoneOf(n), layout.columnOf(n)});
    }
    return marks;
}

}  // namespace xylp
