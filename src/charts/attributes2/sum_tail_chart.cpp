#include "charts/attributes2/sum_tail_chart.h"

namespace xylp {

namespace {
constexpr Colour kRed = rgb(255, 0, 0), kBlue = rgb(0, 0, 255);
}

TailChartLayout sumTailLayout()
{
    TailChartLayout l;
    l.titles = {{1, 1.1, QStringLiteral("期号")}, {3.4, 1.1, QStringLiteral("和值")}};
    l.groups.push_back({QStringLiteral("除三余数"), 5.4, [](int v) { return v % 3; }, [](int) { return kBlue; },
                        [](int v) { return QString::number(v % 3); }, 5.6, {"0", "1", "2"}, 5.5});
    QStringList digits;
    for (int t = 0; t <= 9; ++t) digits << QString::number(t);
    l.groups.push_back({QStringLiteral("号 码 和 数 尾"), 11, [](int v) { return v; }, [](int) { return kRed; },
                        [](int v) { return QString::number(v); }, 8.6, digits, 8.5});
    l.groups.push_back({QStringLiteral("奇偶"), 18.5, [](int v) { return v % 2 ? 0 : 1; },
                        [](int v) { return v % 2 ? kBlue : kRed; },
                        [](int v) { return v % 2 ? QStringLiteral("奇") : QStringLiteral("偶"); }, 18.6,
                        {QStringLiteral("奇"), QStringLiteral("偶")}, 18.3});
    l.groups.push_back({QStringLiteral("大小"), 20.5, [](int v) { return v > 4 ? 0 : 1; },
                        [](int v) { return v > 4 ? kBlue : kRed; },
                        [](int v) { return v > 4 ? QStringLiteral("大") : QStringLiteral("小"); }, 20.6,
                        {QStringLiteral("大"), QStringLiteral("小")}, 20.3});
    l.fullRules = {0, 3, 5, 5.1, 8.1, 8.2, 18.1, 20.1, 22.1};
    l.groupRules = {6.1, 7.1, 9.1, 10.1, 11.1, 12.1, 13.1, 14.1, 15.1, 16.1, 17.1, 19.1, 21.1};
    l.doubleRules = {{5, 5.1}, {8.1, 8.2}};
    return l;
}

namespace {

std::vector<TailDisc> discsOf(const TailChartLayout& l, int tail, int k, bool withText)
{
    std::vector<TailDisc> discs;
    for (const TailGroup& g : l.groups) {
        const int c = g.column(tail);
        TailDisc disc{g.firstX + c, k + 1.5, g.colour(tail), {g.firstX - 0.15 + c, k + 1.1, withText ? g.text(tail) : QString()}};
        // The texts of the odd/even and big/small discs stand 0.22 left of the centre.
        if (g.columnTitles.size() == 2) disc.text.x = g.firstX - 0.22 + c;
        discs.push_back(disc);
    }
    return discs;
}

}  // namespace

TailChartPlan planTailChart(const TailChartLayout& l, const Series& values, const Series& tails, int last, int depth,
                            const std::function<QString(int draw)>& label)
{
    TailChartPlan p;
    p.width = l.width;
    p.height = l.height;
    p.ruleBottom = l.ruleBottom;
    p.doubleRules = l.doubleRules;
    for (int y = 0; y <= l.ruleBottom; ++y) p.rules.push_back({0, double(y), l.ruleRight, double(y)});
    for (double x : l.fullRules) p.rules.push_back({x, 0, x, double(l.ruleBottom)});
    for (double x : l.groupRules) p.rules.push_back({x, 1, x, double(l.ruleBottom)});
    p.titles = l.titles;
    for (const TailGroup& g : l.groups) {
        p.titles.push_back({g.titleX, 0.1, g.title});
        for (int c = 0; c < g.columnTitles.size(); ++c) p.titles.push_back({g.columnTitleX + c, 1.1, g.columnTitles[c]});
    }
    int k = 0;
    for (int d = last - depth; d <= last; ++d) {
        TailRow row;
        row.k = ++k;
        row.draw = d;
        if (d >= 1) {
            const int tail = seriesAt(tails, d);
            row.drawNumber = {l.drawNumberX, k + 1.1, label(d)};
            row.value = {l.valueX, k + 1.1, QString::number(seriesAt(values, d))};
            row.discs = discsOf(l, tail, k, true);
            if (k < l.visibleRows && d + 1 <= last) {
                const auto next = discsOf(l, seriesAt(tails, d + 1), k + 1, false);
                for (size_t g = 0; g < next.size(); ++g) row.joins.push_back({row.discs[g], next[g]});
            }
        }
        p.rows.push_back(row);
    }
    return p;
}

}  // namespace xylp
