/*
 * Adds chosen positions of each draw into sums and last digits, and builds means, counts, row
 * texts and side tables from them. sumSeries produces the per-draw series that the counting and
 * table functions take as arguments. sumRowTexts needs both the six-red series and the counts made
 * from it, because it looks up the count by the sum. A draw that cannot be read stays in place as
 * kNoFigure, so indexes keep matching draw numbers.
 */
#include "charts/attributes2/sum_series.h"

#include <algorithm>
#include <cmath>

namespace xylp {

namespace {

// The draw fields summed by a kind.
std::vector<int> fieldsOf(int kind)
{
    // Positions are 1-based, and kind 0 shares the default with every unlisted kind.
    switch (kind) {
    case 2: return {1, 2};
    case 3: return {3, 4};
    case 4: return {5, 6};
    case 6: return {1, 6};
    case 7: return {2, 5};
    default: return {1, 2, 3, 4, 5, 6};
    }
}

// The sum of the fields, kNoFigure for a draw whose reds cannot all be read.
int fieldSum(const SharedState& s, int d, const std::vector<int>& fields)
{
    if (!s.redsReadable(d)) return kNoFigure;
    int sum = 0;
    for (int p : fields) {
        // Positions beyond the draw's size are left out, so with five numbers per draw kind 4
        // would add position 5 alone.
        if (p <= s.numbers_per_draw) sum += s.red(d, p);
    }
    return sum;
}

int sumLastDraw(const SharedState& s) { return std::min(s.last_draw_index, s.draw_count); }

}  // namespace

QString sumKindCaption(int kind)
{
    switch (kind) {
    case 0: return QStringLiteral("红球6位和值");
    case 2: return QStringLiteral("1-2位和");
    case 3: return QStringLiteral("3-4位和");
    case 4: return QStringLiteral("5-6位和");
    case 6: return QStringLiteral("1-6位和");
    case 7: return QStringLiteral("2-5位和");
    default: return {};
    }
}

SumSeries sumSeries(const SharedState& s, int kind)
{
    SumSeries r;
    // The corrected kind is stored, so that the fields chosen here and the choice of mean further
    // down agree; 1 and 5, for instance, become 0.
    r.kind = std::find(kSumKinds.begin(), kSumKinds.end(), kind) != kSumKinds.end() ? kind : 0;
    const size_t size = size_t(std::max(s.draw_count, 0)) + 1;
    r.sums.assign(size, 0);
    r.tails.assign(size, 0);
    const auto fields = fieldsOf(r.kind);
    long long total = 0, recent = 0;
    int withSum = 0;  // draws up to last_draw_index that have a sum
    for (int d = std::max(s.first_draw_index, 1); d <= sumLastDraw(s); ++d) {
        const int sum = fieldSum(s, d, fields);
        r.sums[size_t(d)] = sum;
        r.tails[size_t(d)] = isFigure(sum) ? sum % 10 : kNoFigure;
        if (!isFigure(sum)) continue;
        total += sum;
        ++withSum;
        // The last ten draw indexes: with last_draw_index 100 these are 91..100.
        if (d > s.last_draw_index - 10) recent += sum;
    }
    // The six reds' green line is the middle of all sums, (33 + 1) x 6 / 2; a pair's is its mean
    // (over the draws that have one: with every draw whole, all of last_draw_index).
    const int meanOver = withSum + std::max(std::max(s.first_draw_index, 1) - 1, 0);
    // The six-red value comes from the game's settings alone and does not move with the draws.
    if (r.kind == 0) r.overallMean = (s.number_space_size + 1) * s.numbers_per_draw / 2;
    else r.overallMean = meanOver > 0 ? int(std::floor(double(total) / meanOver)) : 0;
    r.recentMean = int(std::floor(double(recent) / 10.0));
    return r;
}

std::vector<int> sumCounts(const Series& sums, int first, int last)
{
    // The sum itself is the index, hence 201 slots for 0..200; values outside that range are
    // skipped.
    std::vector<int> counts(201, 0);
    for (int d = std::max(first, 1); d <= last && d < int(sums.size()); ++d) {
        const int v = sums[size_t(d)];
        if (v >= 0 && v <= 200) ++counts[size_t(v)];
    }
    return counts;
}

QStringList sumRowTexts(const SharedState& s, const SumSeries& six, const std::vector<int>& counts, int d)
{
    const int sum = seriesAt(six.sums, d);
    if (!isFigure(sum)) {  // the draw and its balls, and eight empty cells
        QStringList row = {drawNumberLabel(s, d), drawBallsText(s, d, BallsText::RedsPlusBlue)};
        for (int c = 0; c < 8; ++c) row << QString();
        return row;
    }
    // Ten cells, as in the branch above, so the columns line up. For 01 05 12 20 28 33 the sum is
    // 99 and the tail 9.
    QStringList row = {drawNumberLabel(s, d), drawBallsText(s, d, BallsText::RedsPlusBlue), QString::number(sum),
                       QString::number(sum >= 0 && sum <= 200 ? counts[size_t(sum)] : 0), QString::number(sum % 10)};
    // The pair sums are worked out afresh from the draw, since only the six-red series is passed
    // in. The same example gives 6, 32, 61, 34 and 33; the order of kinds fixes the column order.
    for (int kind : {2, 3, 4, 6, 7}) row << QString::number(fieldSum(s, d, fieldsOf(kind)));
    return row;
}

TextTable sumCountTable(const std::vector<int>& counts)
{
    TextTable t;
    t.header = {QStringLiteral("和值"), QStringLiteral("出现次数")};
    t.widths = {1000, 1500};
    for (int v = 50; v <= 149; ++v) {
        // A counts vector that is too short reads as zero, and zero is shown as a blank cell.
        const int n = v < int(counts.size()) ? counts[size_t(v)] : 0;
        t.rows.push_back({QString::number(v), n ? QString::number(n) : QString()});
    }
    return t;
}

TextTable tailNextTable(const Series& tails, int first, int last)
{
    TextTable t = nextDrawTable(nextDrawCounts(tails, first, last), QStringLiteral("以往和数尾出现种类"));
    t.widths = {1700, 1000};
    return t;
}

QString sumBandHeader(int band)
{
    static const char* const headers[kSumBands] = {"50以下", "51-61", "62-72", "73-83", "84-94", "95-105",
                                                   "106-116", "117-127", "128-147", "148以上"};
    return band >= 0 && band < kSumBands ? QString::fromUtf8(headers[band]) : QString();
}

// The open-ended and wider bands are settled first, so the formula sees only 51..127, where each
// band spans eleven sums: 61 gives 10 / 11 + 1 = 1, 62 gives 2 and 127 gives 76 / 11 + 1 = 7.
int sumBand(int sum)
{
    if (sum <= 50) return 0;
    if (sum >= 148) return 9;
    if (sum >= 128) return 8;
    return (sum - 51) / 11 + 1;  // 51-61 .. 117-127
}

DistributionTable sumBandTable(const Series& sums, int first, int last)
{
    Series bands(sums.size(), 0);
    // sumBand puts every integer into some band, so kNoFigure has to be passed on before it is
    // called, or an unreadable draw would be counted.
    for (size_t d = 0; d < sums.size(); ++d) bands[d] = isFigure(sums[d]) ? sumBand(sums[d]) : kNoFigure;
    return distributionTable(bands, std::max(first, 1), std::min(last, int(sums.size()) - 1), 0, kSumBands - 1);
}

}  // namespace xylp
