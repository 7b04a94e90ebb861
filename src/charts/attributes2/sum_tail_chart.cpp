/*
 * Describes the sum-tail chart as rules, boxes and disc groups, and fills it with one row per
 * draw. sumTailTable hands the layout and the rows together to makeDiscTable. The hits of a row
 * follow the order of the layout's groups, so the two must be changed together.
 */
#include "charts/attributes2/sum_tail_chart.h"

namespace xylp {

DiscTableLayout sumTailLayout()
{
    DiscTableLayout l;
    // The rules run one row past the picture's bottom, as far right as the big/small group.
    std::vector<std::pair<double, Colour>> full, inner;
    // The close pairs 5.0/5.1 and 8.1/8.2 are the edges of the two narrow boxes set below.
    for (double x : {0.0, 3.0, 5.0, 5.1, 8.1, 8.2, 18.1, 20.1, 22.1}) full.push_back({x, kRuleGrey});
    for (double x : {6.1, 7.1, 9.1, 10.1, 11.1, 12.1, 13.1, 14.1, 15.1, 16.1, 17.1, 19.1, 21.1})
        inner.push_back({x, kRuleGrey});
    l.rules = discRules(22.1, 25, full, inner);
    l.boxes = {{5, 0, 5.1, 25, kRuleGrey}, {8.1, 0, 8.2, 25, kRuleGrey}};

    DiscGroup remainder = remainderGroup();
    remainder.titleX = 5.4;
    l.groups = {remainder, digitGroup(QStringLiteral("号 码 和 数 尾")), oddEvenGroup(), bigSmallGroup()};
    l.leadTitles = {{QStringLiteral("期号"), 1}, {QStringLiteral("和值"), 3.4}};
    l.valueTextX = 3.4;
    l.titles = {rgb(192, 64, 0), 9, true};
    l.rowTexts = {kBlack, 9, true};
    l.discTexts = {kWhite, 9, true};
    l.showCounts = false;
    return l;
}

DiscTable sumTailTable(const Series& values, const Series& tails, int last, int depth,
                       const std::function<QString(int draw)>& label)
{
    std::vector<DiscRow> rows;
    // Gives depth + 1 rows whatever the history holds: last 5 and depth 22 run from -17 to 5, and
    // the rows below 1 keep only their draw.
    for (int d = last - depth; d <= last; ++d) {
        DiscRow row;
        row.draw = d;
        if (d >= 1) {
            const int tail = seriesAt(tails, d);
            row.drawText = label(d);
            row.valueText = figureText(seriesAt(values, d));
            // Without a readable tail the row has its texts but no discs.
            if (isFigure(tail)) row.hits = {tail % 3, tail, oddEvenColumn(tail), bigSmallColumn(tail)};
        }
        rows.push_back(row);
    }
    return makeDiscTable(sumTailLayout(), std::move(rows));
}

}  // namespace xylp
