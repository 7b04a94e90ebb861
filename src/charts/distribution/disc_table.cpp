/*
 * Builds disc tables and turns them into a drawing plan. A caller assembles a layout from the
 * shared column groups, gives makeDiscTable the rows in draw order to get the miss counts, may add
 * extra texts, and passes the result to discTablePlan. Columns are numbered through all groups
 * from left to right, and the counting and the drawing both walk them in that order, so the two
 * loops must stay in step.
 */
#include "charts/distribution/disc_table.h"

namespace xylp {

int DiscTable::columnCount() const
{
    int n = 0;
    for (const DiscGroup& g : layout.groups) n += int(g.columns.size());
    return n;
}

// The result -1 can serve as "no disc" because column centres are not negative. A missing entry in
// `hits` and an index outside the group's columns both give -1; `row` and `group` themselves are
// not checked.
double DiscTable::hitX(int row, int group) const
{
    const DiscGroup& g = layout.groups[size_t(group)];
    const std::vector<int>& hits = rows[size_t(row)].hits;
    const int hit = size_t(group) < hits.size() ? hits[size_t(group)] : -1;
    return hit >= 0 && hit < int(g.columns.size()) ? g.columns[size_t(hit)].x : -1;
}

DiscColumn numberColumn(int value, double x, Colour colour) { return {QString::number(value), x, colour, false}; }

// The title must be UTF-8 bytes. The flag set here makes discTablePlan draw the title itself in
// the disc and use the character offsets.
DiscColumn characterColumn(const char* title, double x, Colour colour)
{
    return {QString::fromUtf8(title), x, colour, true};
}

DiscGroup remainderGroup()
{
    DiscGroup g{QStringLiteral("除三余数"), 5.6, {}};
    for (int r = 0; r < 3; ++r) g.columns.push_back(numberColumn(r, 5.6 + r, kBlue));
    return g;
}

DiscGroup digitGroup(const QString& title)
{
    DiscGroup g{title, 11, {}};
    for (int k = 0; k < 10; ++k) g.columns.push_back(numberColumn(k, 8.6 + k, kRed));
    return g;
}

DiscGroup oddEvenGroup()
{
    return {QStringLiteral("奇偶"), 18.5, {characterColumn("奇", 18.6, kBlue), characterColumn("偶", 19.6, kRed)}};
}

DiscGroup bigSmallGroup()
{
    return {QStringLiteral("大小"), 20.5, {characterColumn("大", 20.6, kBlue), characterColumn("小", 21.6, kRed)}};
}

DiscGroup primeCompositeGroup()
{
    return {QStringLiteral("质合"), 22.5, {characterColumn("质", 22.6, kBlue), characterColumn("合", 23.6, kRed)}};
}

// Takes over the rows and copies the layout. Rows must come oldest first, since each count builds
// on the row before.
DiscTable makeDiscTable(const DiscTableLayout& layout, std::vector<DiscRow> rows)
{
    DiscTable t;
    t.layout = layout;
    t.rows = std::move(rows);
    // columnCount reads the layout, so the layout has to be set before the counters are sized.
    std::vector<int> counter(size_t(t.columnCount()), 0);
    for (const DiscRow& row : t.rows) {
        int c = 0;
        for (size_t g = 0; g < t.layout.groups.size(); ++g) {
            const int hit = g < row.hits.size() ? row.hits[g] : -1;
            // `c` keeps running across the groups while `k` restarts in each. In a group of three
            // hit at column 0 and then at column 2, the counts read 0 1 1 and then 1 2 0. A hit of
            // -1 matches no column, so the whole group counts a miss.
            for (int k = 0; k < int(t.layout.groups[g].columns.size()); ++k, ++c)
                counter[size_t(c)] = k == hit ? 0 : counter[size_t(c)] + 1;
        }
        t.counts.push_back(counter);
    }
    return t;
}

std::vector<DiscRule> discRules(double right, double bottom, const std::vector<std::pair<double, Colour>>& full,
                                const std::vector<std::pair<double, Colour>>& inner)
{
    // The order is kept in the plan: horizontals first, then `full`, then `inner`. A fractional
    // `bottom` is cut to a whole number for the horizontals, while the verticals run to its exact
    // value.
    std::vector<DiscRule> rules;
    for (int y = 0; y <= int(bottom); ++y) rules.push_back({0, double(y), right, double(y), kRuleGrey});
    for (const auto& [x, colour] : full) rules.push_back({x, 0, x, bottom, colour});
    for (const auto& [x, colour] : inner) rules.push_back({x, 1, x, bottom, colour});
    return rules;
}

PicturePlan discTablePlan(const DiscTable& table)
{
    const DiscTableLayout& l = table.layout;
    PicturePlan plan;
    plan.left = 0;
    plan.top = 0;
    plan.right = l.right;
    plan.bottom = l.bottom;
    const auto text = [&plan](double x, double y, const QString& s, const DiscTextStyle& st) {
        plan.text(x, y, s, st.colour, st.points, st.bold);
    };

    // Items are added from back to front: rules, then boxes, then titles and rows, so text and
    // discs are not hidden by the grid.
    for (const DiscRule& r : l.rules) plan.line(r.x1, r.y1, r.x2, r.y2, r.colour, 1);
    for (const DiscRule& b : l.boxes) plan.box(b.x1, b.y1, b.x2, b.y2, b.colour);
    for (const DiscGroup& g : l.groups) {
        text(g.titleX, 0.1, g.title, l.titles);
        for (const DiscColumn& c : g.columns)
            text(c.x + (c.character ? l.characterTitleDx : l.numberTitleDx), 1.1, c.title, l.titles);
    }
    for (const auto& [title, x] : l.leadTitles) text(x, 1.1, title, l.titles);

    for (int r = 0; r < int(table.rows.size()); ++r) {
        const DiscRow& row = table.rows[size_t(r)];
        const double top = r + 2;  // the r-th row (0-based) lies between y r + 2 and r + 3
        text(l.drawTextX, top + 0.1, row.drawText, l.rowTexts);
        text(l.valueTextX, top + 0.1, row.valueText, l.rowTexts);
        // Index into the row's counts, raised for hit columns too, so that it matches the order
        // used by makeDiscTable.
        int c = 0;
        for (size_t g = 0; g < l.groups.size(); ++g) {
            const int hit = g < row.hits.size() ? row.hits[g] : -1;
            for (int k = 0; k < int(l.groups[g].columns.size()); ++k, ++c) {
                const DiscColumn& col = l.groups[g].columns[size_t(k)];
                if (k == hit) {
                    plan.circle(col.x, top + 0.5, l.discRadius, col.colour, 2, col.colour);
                    // A number title is read back as a number and formatted by blankText, the same
                    // way as the miss counts.
                    const QString t = col.character ? col.title : blankText(readLenient(col.title));
                    text(col.x + (col.character ? l.characterDiscDx : l.numberDiscDx), top + l.discTextDy, t, l.discTexts);
                } else if (l.showCounts) {
                    // Needs one count per row and column, as makeDiscTable supplies; with
                    // showCounts off the counts are not read.
                    text(col.x + l.countDx, top + 0.3, blankText(table.counts[size_t(r)][size_t(c)]), l.counts);
                }
            }
        }
        // The next disc's centre is at top + 1.5. With a bottom of 24, row 20 (top 22) is joined
        // to the next row at 23.5, but row 21 would reach 24.5 and gets no line.
        if (r + 1 < int(table.rows.size()) && top + 1.5 <= l.bottom)
            for (int g = 0; g < int(l.groups.size()); ++g) {
                const double from = table.hitX(r, g), to = table.hitX(r + 1, g);
                if (from >= 0 && to >= 0) plan.line(from, top + 0.5, to, top + 1.5, kBlack, 2);
            }
    }
    // The extra texts carry their own position and style, so the layout's text styles do not apply
    // to them.
    for (const PlanText& t : table.extraTexts) plan.items.emplace_back(t);
    return plan;
}

}  // namespace xylp
