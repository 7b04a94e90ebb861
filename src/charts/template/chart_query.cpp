/*
 * Answers what followed a given value in a series. queryRange turns two draw numbers into indices,
 * runQuery collects the matching draws with the values after them, nextValueShares counts those
 * values, and shareTable lays the counts out as text.
 */
#include "charts/template/chart_query.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <QLocale>

namespace xylp {

QueryRange queryRange(const SharedState& s, const QString& fromText, const QString& toText)
{
    QueryRange r;
    const double from = readLenient(fromText), to = readLenient(toText);
    for (int d = std::max(s.first_draw_index, 1); d <= std::min(s.last_draw_index, s.draw_count); ++d) {
        // Empty cells are passed over, so they can't match as a number. An end that isn't found
        // keeps QueryRange's default.
        if (s.draw_table.isEmpty(0, d)) continue;
        const double number = s.draw_table.value(0, d);
        if (number == from) r.from = d;
        else if (number == to) r.to = d;
    }
    return r;
}

QueryResult runQuery(const Series& series, const QueryRange& range, double value)
{
    QueryResult q;
    // Stops one before the end, as each match needs a following draw. Values 3, 5, 3, 7 in draws 1
    // to 4, asked for 3, give draws 1 and 3 with next values 5 and 7.
    for (int i = std::max(range.from, 1); i <= range.to - 1; ++i) {
        if (!isFigure(seriesAt(series, i)) || !isFigure(seriesAt(series, i + 1)) || seriesAt(series, i) != value) continue;
        q.found.push_back(i);
        q.nextValues.push_back(seriesAt(series, i + 1));
    }
    return q;
}

std::vector<NextValueShare> nextValueShares(const std::vector<int>& nextValues)
{
    std::vector<NextValueShare> shares;
    std::map<int, size_t> position;
    for (int v : nextValues) {
        // The map holds each value's place in shares, which keeps the order of first appearance:
        // 5, 7, 5 gives 5 twice, then 7 once.
        auto [it, added] = position.try_emplace(v, shares.size());
        if (added) shares.push_back({v, 0, 0});
        ++shares[it->second].count;
    }
    for (auto& s : shares) s.percent = double(s.count) / double(nextValues.size()) * 100.0;
    return shares;
}

QString shareText(double percent)
{
    const double rounded = std::round(percent * 100.0) / 100.0;
    return u' ' + plainText(rounded) + u'%';
}

QString shareTextFixed(double percent)
{
    // The English locale fixes the decimal point, and 50 becomes 50.00%.
    return QLocale(QLocale::English).toString(std::round(percent * 100.0) / 100.0, 'f', 2) + u'%';
}

TextTable shareTable(const std::vector<NextValueShare>& shares, const QStringList& header, const std::vector<int>& widths,
                     ShareForm form)
{
    TextTable t;
    t.header = header;
    t.widths = widths;
    t.foreColours = {0, rgb(255, 0, 0), 0, 0};
    t.bold = {false, false, false, false};
    for (size_t r = 0; r < shares.size(); ++r)
        t.rows.push_back({QString::number(r + 1), QString::number(shares[r].value), QString::number(shares[r].count),
                          form == ShareForm::Fixed ? shareTextFixed(shares[r].percent) : shareText(shares[r].percent)});
    return t;
}

}  // namespace xylp
