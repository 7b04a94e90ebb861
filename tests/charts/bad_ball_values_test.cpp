// A draw file edited by hand may hold balls outside their range (0, 34, 99, -5, a blue of 17, a
// value no int holds, a fraction). The loader keeps such lines; the ball reader of the shared state
// gives the empty value (0) for them, and the engines that count, index or draw by ball skip them:
// no read outside an array, and the figures of the good draws stay as they were. A draw with a red
// out of range has no figure made from its reds at all.
#include "chart_history.h"
#include "charts/attributes2/omission_stats.h"
#include "charts/attributes2/remainder_series.h"
#include "charts/distribution/blue_distribution.h"
#include "charts/distribution/number_distribution.h"
#include "charts/distribution/tail_data.h"
#include "charts/distribution/tail_tables.h"
#include "charts/distribution/tail_tools.h"
#include "core/current_omission.h"
#include "numbers/draw_hits.h"
#include "numbers/number_counts.h"
#include "numbers/number_ranking.h"

#include <gtest/gtest.h>

namespace xylp::test {
namespace {

constexpr int kGood = 30;  // draws 1..30 are good, the bad lines follow

// A line of the draw file after the good draws, and the balls the reader gives for it.
struct BadLine {
    const char* line;
    std::array<int, 6> reds;
    int blue;
};
const BadLine kBadLines[] = {
    {"2010031 -5 02 03 04 05 06 07", {0, 2, 3, 4, 5, 6}, 7},
    {"2010032 01 02 03 04 05 06 -3", {1, 2, 3, 4, 5, 6}, 0},
    {"2010033 00 02 03 04 05 06 07", {0, 2, 3, 4, 5, 6}, 7},
    {"2010034 34 02 03 04 05 06 07", {0, 2, 3, 4, 5, 6}, 7},
    {"2010035 99 02 03 04 05 06 17", {0, 2, 3, 4, 5, 6}, 0},
    {"2010036 +07 02 03 04 05 06 007", {7, 2, 3, 4, 5, 6}, 7},
    {"2010037 01 01 03 04 05 06 16", {1, 1, 3, 4, 5, 6}, 16},     // a duplicate red is in range
    {"2010038 01 02 03 04 05 07", {1, 2, 3, 4, 5, 7}, 0},         // five reds: the blue reads as a red
    {"2010039 -2147483649 33 -33 31 -2147483648 29 1.5", {0, 33, 0, 31, 0, 29}, 0},
    {"2010040 -1 0 -7 -9 -10 -11 -16", {0, 0, 0, 0, 0, 0}, 0},
};
constexpr int kBad = int(std::size(kBadLines));

class BadBallValuesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QStringList lines = drawLines(sampleReds(kGood, 11));
        loadHistory(good, goodFolder, lines);
        QStringList withBad = lines;
        for (const BadLine& b : kBadLines) withBad << QString::fromLatin1(b.line);
        loadHistory(bad, badFolder, withBad);
        ASSERT_EQ(bad.draw_count, kGood + kBad);
    }
    TempProgramFolder goodFolder, badFolder;
    SharedState good, bad;
};

TEST_F(BadBallValuesTest, TheReaderGivesTheEmptyValueOutsideTheRange)
{
    for (int i = 0; i < kBad; ++i) {
        const int d = kGood + 1 + i;
        SCOPED_TRACE(kBadLines[i].line);
        for (int p = 1; p <= 6; ++p) EXPECT_EQ(bad.red(d, p), kBadLines[i].reds[size_t(p - 1)]) << "position " << p;
        EXPECT_EQ(bad.blue(d), kBadLines[i].blue);
    }
    // The text of the file stays what it was, for the windows that echo it.
    EXPECT_EQ(bad.draw_table.text(1, kGood + 1), QStringLiteral("-5"));
    EXPECT_EQ(bad.draw_table.text(1, kGood + 6), QStringLiteral("+07"));
    // Positions, fields and draws outside the table are empty too.
    for (const auto& [d, p] : {std::pair{1, 0}, {1, 7}, {0, 1}, {-1, 1}, {kGood + kBad + 5, 1}})
        EXPECT_EQ(bad.red(d, p), 0) << d << ' ' << p;
    for (int d : {0, -1, kGood + kBad + 5}) EXPECT_EQ(bad.blue(d), 0) << d;
    for (int field : {-1, 0, 8}) EXPECT_EQ(bad.ball(field, 1), 0) << field;
    for (int d = 1; d <= kGood; ++d) {
        for (int p = 1; p <= 6; ++p) EXPECT_EQ(bad.red(d, p), bad.draw_table.number(p, d));
        EXPECT_EQ(bad.blue(d), 7);
    }
}

// Whether the reader gives every red of a line: only then does the draw have figures made from its
// reds (a remainder count, the tails).
bool redsReadable(const BadLine& b)
{
    return std::find(b.reds.begin(), b.reds.end(), 0) == b.reds.end();
}

// The number of the reds of a bad line the engines count: those the reader gives.
int countedReds(const BadLine& b, int divisor = 1, int remainder = 0)
{
    int n = 0;
    for (int r : b.reds) n += r != 0 && r % divisor == remainder;
    return n;
}

TEST_F(BadBallValuesTest, RemaindersLeaveOutTheDrawsWithRedsOutOfRange)
{
    for (int divisor = kFirstDivisor; divisor <= kLastDivisor; ++divisor) {
        SCOPED_TRACE(divisor);
        for (int k = 0; k < divisor; ++k) {
            const RemainderSeries g = remainderSeries(good, divisor, k), b = remainderSeries(bad, divisor, k);
            for (int d = 1; d <= kGood; ++d) {
                EXPECT_EQ(b.count[size_t(d)], g.count[size_t(d)]);
                EXPECT_EQ(b.numbers[size_t(d)], g.numbers[size_t(d)]);
            }
            for (int i = 0; i < kBad; ++i) {
                const BadLine& line = kBadLines[i];
                EXPECT_EQ(b.count[size_t(kGood + 1 + i)], redsReadable(line) ? countedReds(line, divisor, k) : kNoFigure) << i;
            }
        }
        // The band counts of the last eleven draws (the newest good draw and the ten bad ones): one
        // per red of a draw whose reds are all in range.
        const auto bands = remainderBandCounts(bad, divisor);
        for (int c = 1; c < 11; ++c) {
            int sum = 0;
            for (int v : bands[size_t(c)]) sum += v;
            EXPECT_EQ(sum, redsReadable(kBadLines[c - 1]) ? countedReds(kBadLines[c - 1]) : 0) << c;
        }
        const RemainderGrid gg = remainderGrid(good, divisor), bg = remainderGrid(bad, divisor);
        for (int d = 1; d <= kGood; ++d) {
            EXPECT_EQ(bg.drawTexts[size_t(d)], gg.drawTexts[size_t(d)]);
            for (int k = 0; k < divisor; ++k) {
                EXPECT_EQ(bg.cells.at(d, k).number, gg.cells.at(d, k).number);
                EXPECT_EQ(bg.cells.at(d, k).hit, gg.cells.at(d, k).hit);
            }
        }
    }
}

TEST_F(BadBallValuesTest, TailsLeaveOutTheDrawsWithRedsOutOfRange)
{
    const TailData g = jsgc(good), b = jsgc(bad);
    for (int d = 1; d <= kGood; ++d) {
        EXPECT_EQ(b.tail_counts[size_t(d)], g.tail_counts[size_t(d)]) << d;
        EXPECT_EQ(b.group_text[size_t(d)], g.group_text[size_t(d)]) << d;
        EXPECT_EQ(b.distinct_text[size_t(d)], g.distinct_text[size_t(d)]) << d;
    }
    for (int i = 0; i < kBad; ++i) {
        int sum = 0;
        for (int c : b.tail_counts[size_t(kGood + 1 + i)]) sum += c;
        EXPECT_EQ(sum, redsReadable(kBadLines[i]) ? countedReds(kBadLines[i]) : 0) << kBadLines[i].line;
        EXPECT_EQ(b.distinct_count[size_t(kGood + 1 + i)] == kNoFigure, !redsReadable(kBadLines[i])) << kBadLines[i].line;
    }
    const auto goodQuery = tailQuery(good, 1, kGood);
    const auto badQuery = tailQuery(bad, 1, kGood + kBad);
    for (int digit = 0; digit <= 9; ++digit) {
        std::vector<int> firstPart;
        for (int d : badQuery[size_t(digit)])
            if (d <= kGood) firstPart.push_back(d);
        EXPECT_EQ(firstPart, goodQuery[size_t(digit)]) << digit;
    }
}

TEST_F(BadBallValuesTest, OmissionsAndCountsSkipTheRedsOutOfRange)
{
    computeCurrentOmission(bad);
    // Draw 40 holds no red in range; 29, 31 and 33 came in draw 39, 1 in draw 38.
    EXPECT_EQ(bad.current_omission[29].value(), 1);
    EXPECT_EQ(bad.current_omission[33].value(), 1);
    EXPECT_EQ(bad.current_omission[1].value(), 2);

    const OmissionStats g = omissionStats(good), b = omissionStats(bad);
    for (int d = 2; d <= kGood; ++d) {
        EXPECT_EQ(b.omissionText[size_t(d)], g.omissionText[size_t(d)]) << d;
        EXPECT_EQ(b.classCount[size_t(d)], g.classCount[size_t(d)]) << d;
    }

    const NumberCounts gc = NumberTimes(good, kGood), bc = NumberTimes(bad, bad.last_draw_index);
    for (int n = 1; n <= 33; ++n)
        for (int d = 1; d <= kGood; ++d) EXPECT_EQ(bc.cumulative_count(d, n), gc.cumulative_count(d, n));

    const DrawHits gr = DrawHits::reds(good, kGood), br = DrawHits::reds(bad, bad.last_draw_index);
    const DrawHits gb = DrawHits::blue(good, kGood), bb = DrawHits::blue(bad, bad.last_draw_index);
    for (int d = 1; d <= kGood + kBad; ++d) {
        for (int n = 0; n <= 63; ++n) {
            const BadLine* line = d > kGood ? &kBadLines[d - kGood - 1] : nullptr;
            const bool red = line ? n != 0 && std::find(line->reds.begin(), line->reds.end(), n) != line->reds.end()
                                  : gr.holds(d, n);
            const bool blue = line ? n != 0 && n == line->blue : gb.holds(d, n);
            EXPECT_EQ(br.holds(d, n), red) << d << ' ' << n;
            EXPECT_EQ(bb.holds(d, n), blue) << d << ' ' << n;
        }
    }
}

TEST_F(BadBallValuesTest, DistributionsCountOnlyTheBallsInRange)
{
    const DistributionSpan all{1, kGood + kBad};
    const auto counts = frequencyCounts(bad, all);
    const auto goodCounts = frequencyCounts(good, DistributionSpan{1, kGood});
    int extra = 0, total = 0, goodTotal = 0;
    for (const BadLine& b : kBadLines) extra += countedReds(b);
    for (int n = 1; n <= 33; ++n) total += counts[size_t(n)], goodTotal += goodCounts[size_t(n)];
    EXPECT_EQ(total, goodTotal + extra);

    const auto g = blueDistributionGrid(good), b = blueDistributionGrid(bad);
    ASSERT_GE(b.size(), g.size());
    for (size_t r = 0; r < g.size(); ++r)
        for (size_t c = 0; c < g[r].cells.size(); ++c) EXPECT_EQ(b[r].cells[c].text, g[r].cells[c].text) << r << ' ' << c;
}

TEST_F(BadBallValuesTest, EmptyBallsMarkNothingInTheTables)
{
    // The disc tables of the tails (red 1) and of the blue: a row of an empty ball marks no column.
    const DiscTable tails = tailTable(bad, TailTableKind::Tail, 1, kBad - 1);
    const std::vector<DiscRow> blues = blueTailTable(bad).rows;
    ASSERT_EQ(tails.rows.size(), size_t(kBad));
    ASSERT_GE(blues.size(), size_t(kBad));
    for (int i = 0; i < kBad; ++i) {
        SCOPED_TRACE(kBadLines[i].line);
        const DiscRow& tail = tails.rows[size_t(i)];
        const DiscRow& blue = blues[blues.size() - size_t(kBad) + size_t(i)];
        ASSERT_EQ(tail.draw, kGood + 1 + i);
        ASSERT_EQ(blue.draw, kGood + 1 + i);
        EXPECT_EQ(tail.hits.empty(), kBadLines[i].reds[0] == 0);
        EXPECT_EQ(blue.hits.empty(), kBadLines[i].blue == 0);
        if (!tail.hits.empty()) {
            EXPECT_EQ(tail.hits[1], kBadLines[i].reds[0] % 10);
        }
        if (!blue.hits.empty()) {
            EXPECT_EQ(blue.hits[1], kBadLines[i].blue % 10);
        }
    }
    // The residue classes of the per-number ranking count only the reds in range.
    for (const ResidueClass& c : residueClasses()) {
        for (int i = 0; i < kBad; ++i)
            EXPECT_EQ(classCount(bad, kGood + 1 + i, c), countedReds(kBadLines[i], c.modulus, c.remainder))
                << kBadLines[i].line << ' ' << c.modulus << ' ' << c.remainder;
        for (int d = 1; d <= kGood; ++d) EXPECT_EQ(classCount(bad, d, c), classCount(good, d, c));
    }
}

}  // namespace
}  // namespace xylp::test
