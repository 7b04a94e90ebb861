/*
 * Checks the arithmetic and the moves of the result pager without a window. A list is started with
 * its record count, pages are then changed by steps or by a typed number, and each page is read as
 * its first record and its number of rows.
 */
#include "reduction/result_pager.h"

#include <gtest/gtest.h>

namespace xylp::test {
namespace {

struct Shown {
    long long first;
    int rows;
    bool operator==(const Shown&) const = default;
};

// Goes through a page display in order: the first record and the rows are read before the pager is
// told how many were shown.
Shown display(ResultPager& p, long long count)
{
    const Shown s{p.firstRecord(), p.rowsToShow(count)};
    p.shown(s.rows);
    return s;
}

TEST(ResultPager, PageCountIsCountOver1000PlusOne)
{
    // Whole-number division: 999 gives 0 + 1 pages, 1000 already 1 + 1.
    for (auto [count, pages] : std::vector<std::pair<long long, long long>>{
             {0, 1}, {999, 1}, {1000, 2}, {1999, 2}, {2500, 3}, {1107568, 1108}}) {
        EXPECT_EQ(resultPageCount(count), pages) << count;
    }
}

TEST(ResultPager, PagesShowTheirThousandRecords)
{
    ResultPager p;
    p.start(2500);
    EXPECT_EQ(display(p, 2500), (Shown{1, 1000}));
    ASSERT_TRUE(p.next());
    EXPECT_EQ(display(p, 2500), (Shown{1001, 1000}));
    ASSERT_TRUE(p.next());
    EXPECT_EQ(p.currentPage(), 3);
    EXPECT_EQ(display(p, 2500), (Shown{2001, 500}));
    // "下页>>" on the last of several pages changes nothing.
    EXPECT_FALSE(p.next());
    EXPECT_EQ(p.currentPage(), 3);
    ASSERT_TRUE(p.previous());
    EXPECT_EQ(display(p, 2500), (Shown{1001, 1000}));
    ASSERT_TRUE(p.previous());
    // Going back from page 1 still returns true and shows that page again.
    ASSERT_TRUE(p.previous());
    EXPECT_EQ(p.currentPage(), 1);
    EXPECT_EQ(display(p, 2500), (Shown{1, 1000}));
}

TEST(ResultPager, EmptyListAndMultiplesOf1000)
{
    ResultPager p;
    p.start(0);
    EXPECT_EQ(p.pageCount(), 1);
    EXPECT_EQ(display(p, 0).rows, 0);
    EXPECT_TRUE(p.next());  // a single page is shown again
    EXPECT_EQ(p.currentPage(), 1);
    EXPECT_EQ(display(p, 0).rows, 0);

    p.start(1000);
    EXPECT_EQ(display(p, 1000), (Shown{1, 1000}));
    ASSERT_TRUE(p.next());
    // The second page of exactly 1000 records exists but is empty.
    EXPECT_EQ(display(p, 1000), (Shown{1001, 0}));
}

TEST(ResultPager, JumpTakesOnlyPagesThatExist)
{
    ResultPager p;
    p.start(2500);
    // Starts from page 2, so a refused jump that moved to the first or last page would be noticed.
    p.next();
    for (const char* bad : {"0", "-1", "4", "", "abc", "2.5"}) {
        EXPECT_FALSE(p.jumpTo(QString::fromUtf8(bad), 2500)) << bad;
        EXPECT_EQ(p.currentPage(), 2) << bad;
    }
    ASSERT_TRUE(p.jumpTo(QStringLiteral("3"), 2500));
    EXPECT_EQ(display(p, 2500), (Shown{2001, 500}));
    ASSERT_TRUE(p.jumpTo(QStringLiteral(" 1"), 2500));
    EXPECT_EQ(display(p, 2500), (Shown{1, 1000}));
}

TEST(ResultPager, AListEmptiedBehindThePagerShowsNoRows)
{
    ResultPager p;
    p.start(2500);
    p.next();
    EXPECT_EQ(p.rowsToShow(0), 0);
}

}  // namespace
}  // namespace xylp::test
