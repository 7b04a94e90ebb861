/*
 * Builds a table of up to 22 draws that classifies one number per draw. tailRowValue reduces the
 * number to a digit from 0 to 9, tailTable turns that digit into one hit in each of five column
 * groups, and tailTableLayout supplies the columns. Both table kinds share this path and differ in
 * the digit, the prime rule, one rule colour and a title.
 */
#include "charts/distribution/tail_tables.h"

#include "charts/attributes1/prime_composite.h"

#include <algorithm>

namespace xylp {

const QString kTailTableNote = QStringLiteral(
    "说明：可改变右上侧的箭头来移动图像,除3余数为0的尾数是0 3 6 9,余数为1的尾数是1 4 7,余数为2的尾数是2 5 8。");
const QString kDigitSumTableNote = QStringLiteral(
    "0:19 1:01,10 2:02,11,20 3:03,12,21 4:04,13,22 5:05,14 6:06,15 7:07,16 8:08,17 9:09,18 ");

namespace {

constexpr int kShownRows = 22;

// The digit-sum table counts 1 with the primes, as the prime/composite chart marks it.
bool isPrimeValue(TailTableKind kind, int v) { return kind == TailTableKind::DigitSum ? isPrimeMark(v) : isPrime(v); }

}  // namespace

int tailRowValue(TailTableKind kind, int n)
{
    // Adding 10 before the second mod keeps a negative n within 0 to 9. From 10 on there are two
    // digits to read: 29 gives 2 + 9 = 11, so 1.
    if (kind == TailTableKind::Tail || n < 10) return ((n % 10) + 10) % 10;
    const QString digits = QString::number(n);
    return (digits[0].digitValue() + digits[1].digitValue()) % 10;
}

DiscTableLayout tailTableLayout(TailTableKind kind)
{
    DiscTableLayout l;
    const Colour rule5 = kind == TailTableKind::Tail ? kBlack : kRuleGrey;
    std::vector<std::pair<double, Colour>> full;
    for (double x : {0.0, 3.0, 5.0, 5.1, 8.1, 8.2, 18.0, 18.1, 20.1, 22.1, 24.1}) full.push_back({x, x == 5.1 ? rule5 : kRuleGrey});
    std::vector<std::pair<double, Colour>> inner;
    for (double x : {6.1, 7.1, 9.1, 10.1, 11.1, 12.1, 13.1, 13.2, 14.1, 15.1, 16.1, 17.1, 19.1, 21.1, 23.1})
        inner.push_back({x, kRuleGrey});
    l.rules = discRules(24.1, 24, full, inner);

    const QString digits = kind == TailTableKind::Tail ? QStringLiteral("号 码 尾 数") : QStringLiteral("号 码 位 和");
    // The order of the groups must match row.hits in tailTable, which holds one column per group.
    l.groups = {remainderGroup(), digitGroup(digits), oddEvenGroup(), bigSmallGroup(), primeCompositeGroup()};
    l.leadTitles = {{QStringLiteral("期号"), 1}, {QStringLiteral("开奖号码"), 3.1}};
    return l;
}

// With last_draw_index 100 the offset may run from 21, which shows draws 79 to 100, up to 99,
// which shows draws 1 to 22.
int lastTableSpanOffset(const SharedState& s) { return std::max(s.last_draw_index - 1, 21); }

DiscTable tailTable(const SharedState& s, TailTableKind kind, int position, int tableSpanOffset)
{
    const int field = std::clamp(position, 0, 6);
    const int first = std::max(s.last_draw_index - tableSpanOffset, 1);
    const int last = std::min(first + kShownRows - 1, s.last_draw_index);
    std::vector<DiscRow> rows;
    for (int d = first; d <= last; ++d) {
        // Without a position the draw numbers themselves are classified; an empty ball marks no column.
        const int n = field == 0 ? s.draw_table.number(0, d) : s.ball(field, d);
        // Only a chosen position can be empty; a draw number of 0 is still classified.
        const bool empty = field != 0 && n == 0;
        const int v = tailRowValue(kind, n);
        DiscRow row;
        row.draw = d;
        row.drawText = blankText(s.draw_table.number(0, d));
        row.valueText = empty ? QString() : QString::number(n);
        if (!empty) row.hits = {v % 3, v, oddEvenColumn(v), bigSmallColumn(v), isPrimeValue(kind, v) ? 0 : 1};
        rows.push_back(row);
    }
    return makeDiscTable(tailTableLayout(kind), std::move(rows));
}

}  // namespace xylp
