/*
 * Turns the blue numbers held in SharedState into the data of three views: a grid of hits and
 * misses, a line chart and a tail-digit table. The functions read the state without changing it
 * and return fresh values. For the tail table, blueTailLayout fixes the columns, blueTailTable
 * classifies each draw into column indexes, makeDiscTable counts the misses, and the forecast
 * words are added last. Miss counts run from the oldest row to the newest, so rows must be built
 * in draw order.
 */
#include "charts/distribution/blue_distribution.h"

#include "charts/attributes1/prime_composite.h"
#include "charts/distribution/number_distribution.h"
#include "charts/distribution/position_charts.h"
#include "charts/distribution/tail_tables.h"

#include <algorithm>

namespace xylp {

// One draw title, 16 numbers and 8 classes make the 25 columns of BlueGridRow. The class titles
// must stay in the order of kClassColumns, which fills columns 17..24 by index.
const QStringList kBlueGridHeaders = [] {
    QStringList h{QStringLiteral("期数")};
    for (int n = 1; n <= 16; ++n) h << QString::number(n);
    h << QStringLiteral("大数") << QStringLiteral("小数") << QStringLiteral("奇数") << QStringLiteral("偶数")
      << QStringLiteral("1-4") << QStringLiteral("5-8") << QStringLiteral("9-12") << QStringLiteral("13-16");
    return h;
}();
const QString kBlueGridNote = QStringLiteral("说明：9-16为大数；1-8为小数");
const QString kBlueTailLegend = QStringLiteral(
    "2 3 5 7为质数，0 1 4 6 8 9为合数;近12期出现次数大于2次为热码，等于2次为温码，小于2次为冷码;0 1 2 3 4 "
    "为小数，5 6 7 8 9为大数;1 3 5 7 9为奇数，0 2 4 6 8为偶数;0 3 6 9为除3余0，1 4 7为除3余1，2 5 "
    "8为除3余2;0 1 2为小，3 4 5 6 为中，7 8 9 为大");
// Bound as a reference, so no copy is taken whose value would depend on which file's globals are
// initialised first.
const QString& kBlueTailNote = kTailTableNote;  // the red tail table's note

namespace {

constexpr Colour kMagenta = rgb(255, 0, 255);
constexpr int kTailRows = 124;
// The 124 rows fill y 2 to 126 below the two title rows, which leaves room under them for the
// forecast row at y 126.2.
constexpr double kTailBottom = 131;  // 123 + 8

// The class columns 17..24: whether blue b is a hit, and the face of a hit.
struct ClassColumn {
    bool (*holds)(int b);
    GridCellFace hit;
};
const std::array<ClassColumn, 8> kClassColumns{{
    {[](int b) { return b >= 9; }, {QStringLiteral("大"), rgb(0, 255, 255), kBlack, false}},
    {[](int b) { return b <= 8; }, {QStringLiteral("小"), rgb(255, 255, 0), kBlack, false}},
    {[](int b) { return b % 2 != 0; }, {QStringLiteral("奇"), rgb(0, 200, 200), kBlack, false}},
    {[](int b) { return b % 2 == 0; }, {QStringLiteral("偶"), rgb(200, 200, 0), kBlack, false}},
    {[](int b) { return b >= 1 && b <= 4; }, {QStringLiteral("●"), 0, kRed, true}},
    {[](int b) { return b >= 5 && b <= 8; }, {QStringLiteral("●"), 0, kBlue, true}},
    {[](int b) { return b >= 9 && b <= 12; }, {QStringLiteral("●"), 0, kRed, true}},
    {[](int b) { return b >= 13 && b <= 16; }, {QStringLiteral("●"), 0, kBlue, true}},
}};

// Shades the numbers in the same blocks of four that the class columns 21..24 test; a number above
// 12 falls through to the last shade.
Colour blueZoneBack(int n)
{
    if (n <= 4) return rgb(230, 230, 255);
    if (n <= 8) return rgb(230, 255, 230);
    if (n <= 12) return rgb(240, 230, 230);
    return rgb(230, 240, 230);
}

constexpr Colour kMissGrey = rgb(200, 200, 200);

DiscTableLayout blueTailLayout()
{
    DiscTableLayout l;
    l.right = 45;
    l.bottom = kTailBottom;
    // `full` rules start at y 0 and bound the groups; `inner` ones start at y 1, so they do not
    // cut through the group titles. From 5.1 on, a rule stands half a unit beside a column centre:
    // 8.1 is just before digit 0 at 8.6.
    std::vector<std::pair<double, Colour>> full;
    for (double x : {0.0, 3.0, 30.1}) full.push_back({x, kRuleGrey});
    for (double x : {5.1, 8.1, 18.1, 20.1, 22.1, 24.1, 27.1}) full.push_back({x, kBlack});
    std::vector<std::pair<double, Colour>> inner;
    for (double x : {6.1, 7.1, 9.1, 10.1, 11.1, 12.1, 14.1, 15.1, 16.1, 17.1, 19.1, 21.1, 23.1, 25.1, 26.1, 28.1, 29.1})
        inner.push_back({x, kRuleGrey});
    // Digit 4 is centred at 12.6 and digit 5 at 13.6, so this rule parts the small digits from the
    // big ones.
    inner.push_back({13.1, rgb(200, 100, 100)});
    l.rules = discRules(30.1, kTailBottom, full, inner);

    // The group order is a contract with blueTailTable, whose `hits` hold one column index per
    // group in this order. Within the heat group the columns must follow the values of heatOf: 0
    // cold, 1 warm, 2 hot.
    l.groups = {
        remainderGroup(),
        digitGroup(QStringLiteral("蓝球尾数")),
        oddEvenGroup(),
        bigSmallGroup(),
        primeCompositeGroup(),
        {QStringLiteral("冷温热"), 25,
         {characterColumn("冷", 24.6, kBlue), characterColumn("温", 25.6, kMagenta), characterColumn("热", 26.6, kRed)}},
        {QStringLiteral("大中小"), 28,
         {characterColumn("大", 27.6, kBlue), characterColumn("中", 28.6, kMagenta), characterColumn("小", 29.6, kRed)}},
    };
    l.leadTitles = {{QStringLiteral("期号"), 1}, {QStringLiteral("开奖号码"), 3.1}};
    l.valueTextX = 3.5;
    return l;
}

// Heat from the count of the blue among 13 draws (the draw itself included).
int heatOf(int count) { return count > 2 ? 2 : count == 2 ? 1 : 0; }

}  // namespace

std::vector<BlueGridRow> blueDistributionGrid(const SharedState& s)
{
    std::vector<BlueGridRow> rows;
    // Indexed like the cells of a row; entry 0 stays unused because column 0 holds the draw
    // number. The counters live outside the loop so that a run of misses carries over from row to
    // row.
    std::array<int, 25> counter{};
    for (int d = std::max(s.first_draw_index, 1); d <= s.last_draw_index; ++d) {
        BlueGridRow row;
        row.draw = d;
        row.cells[0].text = s.drawNumberText(d).isEmpty() ? QString() : QString::number(s.draw_table.number(0, d));
        const int b = s.blue(d);
        for (int n = 1; n <= 16; ++n) {
            GridCellFace& cell = row.cells[size_t(n)];
            if (n == b) {
                cell = {QString::number(n), kBlue, kWhite, false};
                counter[size_t(n)] = 0;
            } else {
                // The counter is raised before it is shown, so the first miss after a hit reads 1.
                // If 5 is drawn and then 7, column 5 shows 1 in the second row.
                cell = {QString::number(++counter[size_t(n)]), blueZoneBack(n), kMissGrey, false};
            }
        }
        for (int k = 0; k < 8; ++k) {
            const size_t c = size_t(17 + k);
            if (kClassColumns[size_t(k)].holds(b)) {
                row.cells[c] = kClassColumns[size_t(k)].hit;
                counter[c] = 0;
            } else {
                row.cells[c] = {QString::number(++counter[c]), 0, kMissGrey, false};
            }
        }
        rows.push_back(row);
    }
    return rows;
}

int blueChartWindow(const SharedState& s) { return loadChartWindow(s, 40); }

BlueLineChart blueLineChart(const SharedState& s)
{
    BlueLineChart c;
    // The held window is at most last_draw_index - 1, so the loop below starts at draw 1 or later.
    // A window of 0 leaves just the frame and the zone lines.
    const int span = heldChartWindow(s);
    c.plan = stepFrame(span, 17, 0, 1, 16, 16, 1);
    PicturePlan& plan = c.plan;
    for (int y : {4, 8, 12}) plan.line(1, y, plan.right, y, kBlue, 1);
    double x = 0;
    // Each step covers the pair d and d + 1: it marks the blue of d, but labels the blue of d + 1
    // and draws the line to it. That is why the first point has no label.
    for (int d = s.last_draw_index - span; d <= s.last_draw_index - 1; ++d) {
        // An empty blue is neither marked nor joined.
        const int b = s.blue(d), next = s.blue(d + 1);
        if (b) plan.circle(x, b, 0.5, rgb(0, 100, 255), 2);
        if (next && d >= s.last_draw_index - 100) c.labels.push_back({d, x + 4, next + 0.4, QString::number(next)});
        if (b && next) plan.line(x, b, x + 5, next, kRed, 2);
        x += 5;
    }
    return c;
}

int blueHeat(const SharedState& s, int draw)
{
    // Twelve earlier draws must lie inside the analysis window, otherwise the count below would
    // reach back before first_draw_index.
    if (draw < s.first_draw_index + 12 || draw > s.last_draw_index) return 0;
    const int blue = s.blue(draw);
    if (!blue) return 0;
    int count = 0;
    // The draw counts itself, so the count is at least 1: a blue with no other hit in the 13 draws
    // is cold, one with a single other hit is warm.
    for (int d = draw - 12; d <= draw; ++d) count += s.blue(d) == blue;
    return heatOf(count);
}

std::array<QString, 10> blueTailForecast(const SharedState& s)
{
    std::array<int, 17> counts{};
    for (int d = std::max(s.last_draw_index - 12, 1); d <= s.last_draw_index; ++d) {
        const int b = s.blue(d);
        if (b >= 1 && b <= 16) ++counts[size_t(b)];
    }
    std::array<QString, 10> words;
    const QString names[3] = {QStringLiteral("冷"), QStringLiteral("温"), QStringLiteral("热")};
    // The added 1 treats the number as if it came next: unseen so far gives 1 and 冷, seen once
    // gives 2 and 温, seen twice gives 3 and 热.
    for (int t = 1; t <= 9; ++t) words[size_t(t)] = names[heatOf(counts[size_t(t)] + 1)];
    return words;
}

DiscTable blueTailTable(const SharedState& s)
{
    std::vector<DiscRow> rows;
    for (int d = std::max(s.last_draw_index - (kTailRows - 1), 1); d <= s.last_draw_index; ++d) {
        const int b = s.blue(d);
        const int t = b % 10;
        DiscRow row;
        row.draw = d;
        row.drawText = blankText(s.draw_table.number(0, d));
        // An empty blue marks no column.
        row.valueText = b ? blankText(b) : QString();
        // For blue 13 the digit is 3, which gives remainder column 0, digit column 3, odd 0, small
        // 1, prime 0, the heat, and middle 1. Without a blue `hits` stays empty, so each column of
        // the row counts a miss.
        if (b)
            row.hits = {t % 3, t, oddEvenColumn(t), bigSmallColumn(t), isPrime(t) ? 0 : 1, blueHeat(s, d),
                        t >= 7 ? 0 : t >= 3 ? 1 : 2};
        rows.push_back(row);
    }
    DiscTable table = makeDiscTable(blueTailLayout(), std::move(rows));
    const std::array<QString, 10> words = blueTailForecast(s);
    // Digit t is centred at 8.6 + t, so each word stands in its digit's column. The height is
    // fixed and does not move up when fewer than 124 rows are listed.
    for (int t = 1; t <= 9; ++t) table.extraTexts.push_back({8.5 + t, 126.2, words[size_t(t)], kMagenta, 12, true});
    return table;
}

}  // namespace xylp
