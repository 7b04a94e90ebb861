/*
 * Checks computeCurrentOmission, which counts for each number from 1 to 33 how many draws have
 * passed since it was last among the first six balls. The tests fill the draw table, set the
 * window's ends in the shared state, run the computation and read the counters. A number not found
 * in the examined draws has an empty counter, not a zero.
 */
#include "core/current_omission.h"

#include <gtest/gtest.h>

namespace xylp::test {
namespace {

void setDraw(SharedState& s, int d, std::array<int, 7> balls)
{
    s.draw_table.set(0, d, 2012000 + d, QString::number(2012000 + d));
    for (int p = 0; p < 7; ++p) s.draw_table.set(p + 1, d, balls[size_t(p)], QString::number(balls[size_t(p)]));
}

TEST(CurrentOmission, CountsDrawsSinceTheNewestOccurrence)
{
    SharedState s;
    s.draw_table.allocate(5);
    setDraw(s, 1, {30, 31, 32, 33, 29, 28, 1});  // first draw of the window: not examined
    setDraw(s, 2, {1, 2, 3, 4, 5, 6, 1});
    setDraw(s, 3, {1, 7, 8, 9, 10, 11, 1});
    setDraw(s, 4, {2, 12, 13, 14, 15, 16, 1});
    s.draw_count = 4;
    s.first_draw_index = 1;
    s.last_draw_index = 4;
    computeCurrentOmission(s);
    EXPECT_EQ(s.current_omission[2].value(), 0);
    // The seventh ball is 1 in every draw; counting it would make this 0 instead of 1.
    EXPECT_EQ(s.current_omission[1].value(), 1);
    EXPECT_EQ(s.current_omission[3].value(), 2);
    EXPECT_TRUE(s.current_omission[33].isEmpty());  // drawn only in the first draw
    EXPECT_TRUE(s.current_omission[20].isEmpty());

    // The window ending at draw 3 counts from there.
    s.last_draw_index = 3;
    computeCurrentOmission(s);
    EXPECT_EQ(s.current_omission[1].value(), 0);
    EXPECT_EQ(s.current_omission[2].value(), 1);
    EXPECT_TRUE(s.current_omission[12].isEmpty());
}

TEST(CurrentOmission, NoDrawsLeavesEveryNumberEmpty)
{
    SharedState s;
    // A leftover value must be cleared even when there are no draws.
    s.current_omission[5] = 3;
    computeCurrentOmission(s);
    for (int n = 1; n <= 33; ++n) EXPECT_TRUE(s.current_omission[size_t(n)].isEmpty());
}

}  // namespace
}  // namespace xylp::test
