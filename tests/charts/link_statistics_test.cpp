// Links within a draw: the worked rows of the consecutive-number and interval-pair data lists, the
// grid marks, the pair query's partner box and the bounds of the link charts.
#include "charts/attributes2/link_statistics.h"

#include <gtest/gtest.h>

namespace xylp {
namespace {

// Two tables of worked draws drive linkStatistics, once with difference 1 for consecutive numbers
// and once with 2 for interval pairs; the partner box and the chart bounds are then checked by
// themselves. Both tables share this row type, but the interval rows leave the run texts as null
// pointers, so only the consecutive test may read them.
struct Row {
    std::array<int, 7> draw;  // six reds and the blue
    const char* runs[4];      // 二连 .. 五连
    const char* numbers;
    int total, count;
};

// Shifts the draw to positions counted from 1, with slot 0 as padding: the reds take 1 to 6 and
// the blue 7.
LinkStatistics statsOf(const std::array<int, 7>& d, int difference)
{
    const std::array<int, 8> f = {0, d[0], d[1], d[2], d[3], d[4], d[5], d[6]};
    return linkStatistics(f, 6, difference);
}

TEST(LinkStatistics, ConsecutiveNumbersAsTheDataListShowsThem)
{
    // The link count is the number of neighbouring pairs that link: 1 2 3 has 1-2 and 2-3, so 2.
    // The total is a figure of its own and not the length of the list: 1 2 3 5 6 lists five
    // numbers with a total of 6, while 1 2 4 5 6 has 5. The blue can extend the last red, as in 31
    // 32.
    const Row rows[] = {
        {{3, 9, 15, 22, 28, 31, 33}, {"", "", "", ""}, "", 0, 0},
        {{1, 2, 9, 15, 22, 28, 16}, {"1", "", "", ""}, " 1 2", 2, 1},
        {{1, 2, 3, 10, 20, 30, 16}, {"", "1", "", ""}, " 1 2 3", 3, 2},
        {{1, 2, 5, 6, 10, 20, 16}, {"2", "", "", ""}, " 1 2 5 6", 4, 2},
        {{1, 2, 4, 5, 7, 8, 16}, {"3", "", "", ""}, " 1 2 4 5 7 8", 6, 3},
        {{1, 2, 3, 5, 6, 10, 16}, {"3", "", "", ""}, " 1 2 3 5 6", 6, 3},
        {{1, 2, 4, 5, 6, 10, 16}, {"2", "", "", ""}, " 1 2 4 5 6", 5, 3},
        {{10, 11, 12, 13, 20, 30, 16}, {"", "", "1", ""}, " 10 11 12 13", 4, 3},
        {{1, 2, 3, 4, 6, 7, 16}, {"", "", "", "1"}, " 1 2 3 4 6 7", 5, 4},
        {{1, 2, 3, 4, 5, 6, 16}, {"", "", "", ""}, " 1 2 3 4 5 6", 6, 5},
        {{3, 9, 15, 22, 28, 31, 32}, {"1", "", "", ""}, " 31 32", 2, 1},
        {{1, 2, 10, 20, 30, 31, 32}, {"2", "", "", ""}, " 1 2 30 31 32", 4, 3},
        {{1, 5, 10, 20, 30, 33, 16}, {"", "", "", ""}, "", 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.numbers);
        const LinkStatistics l = statsOf(r.draw, 1);
        // Index k stands for the run length k + 2. A run of six has no column, so its row expects
        // four blanks.
        for (int k = 0; k < 4; ++k) EXPECT_EQ(runText(l, k + 2), QString::fromUtf8(r.runs[k])) << k + 2;
        EXPECT_EQ(l.linkedNumbers, QString::fromUtf8(r.numbers));
        EXPECT_EQ(l.linkedTotal, r.total);
        EXPECT_EQ(l.linkCount, r.count);
    }
}

TEST(LinkStatistics, IntervalPairsAsTheDataListShowsThem)
{
    // Only neighbours in the draw are compared: in 1 2 3 the 2 stands between 1 and 3, so no pair
    // is found. The blue takes part here too, as 31 with 33 shows.
    const Row rows[] = {
        {{1, 3, 5, 10, 20, 30, 16}, {}, " 1 3 5", 3, 2},
        {{1, 3, 10, 12, 20, 30, 16}, {}, " 1 3 10 12", 4, 2},
        {{1, 2, 3, 10, 20, 30, 16}, {}, "", 0, 0},
        {{1, 3, 5, 7, 20, 30, 16}, {}, " 1 3 5 7", 4, 3},
        {{1, 3, 6, 8, 11, 13, 16}, {}, " 1 3 6 8 11 13", 6, 3},
        {{1, 3, 5, 7, 9, 11, 16}, {}, " 1 3 5 7 9 11", 6, 5},
        {{3, 9, 15, 22, 28, 31, 33}, {}, " 31 33", 2, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.numbers);
        const LinkStatistics l = statsOf(r.draw, 2);
        EXPECT_EQ(l.linkedNumbers, QString::fromUtf8(r.numbers));
        EXPECT_EQ(l.linkedTotal, r.total);
        EXPECT_EQ(l.linkCount, r.count);
    }
}

TEST(LinkStatistics, PartnerBoxFollowsTheFirstBox)
{
    // The first box is read as a number, so 05 gives 6 without a leading zero; empty or
    // non-numeric text gives 1.
    const struct {
        const char* text;
        int difference;
        const char* partner;
    } cases[] = {{"1", 1, "2"}, {"05", 1, "6"}, {"", 1, "1"}, {"x", 1, "1"}, {"1", 2, "3"}, {"31", 2, "33"}};
    for (const auto& c : cases)
        EXPECT_EQ(partnerText(QString::fromUtf8(c.text), c.difference), QString::fromUtf8(c.partner)) << c.text;
}

TEST(LinkStatistics, BoundsStartFromThePresetAndAnEmptySpanKeepsIt)
{
    // Slot 0 is no draw; draws 1 to 5 hold 0, 3, 1, 2, 0. A span of n reaches from draw 5 - n to
    // draw 5, so 4 covers all five. With span 0 both bounds stay at the preset 1.
    const Series s = {0, 0, 3, 1, 2, 0};
    EXPECT_EQ(linkBounds(s, 5, 4, 1).max, 3);
    EXPECT_EQ(linkBounds(s, 5, 4, 1).min, 0);
    EXPECT_EQ(linkBounds(s, 5, 1, 1).max, 2);  // draws 4 and 5
    EXPECT_EQ(linkBounds(s, 5, 1, 1).min, 0);
    EXPECT_EQ(linkBounds(s, 5, 0, 1).max, 1);
    EXPECT_EQ(linkBounds(s, 5, 0, 1).min, 1);
    EXPECT_EQ(linkBounds(s, 5, 99, 1).max, 3);  // held to draw 1
}

}  // namespace
}  // namespace xylp
