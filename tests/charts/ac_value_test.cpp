// The AC value of single draws and of a loaded history.
#include "chart_history.h"
#include "charts/attributes1/ac_value.h"

#include <gtest/gtest.h>

namespace xylp {
namespace {

TEST(AcValueTest, DistinctDifferencesLessFive)
{
    struct Case {
        std::array<int, 6> reds;
        int ac;
    };
    const Case cases[] = {
        {{1, 2, 3, 4, 5, 6}, 0},       // differences 1..5 only
        {{1, 2, 4, 8, 13, 21}, 10},    // fifteen distinct differences
        {{5, 10, 15, 20, 25, 30}, 0},
        {{1, 2, 3, 4, 5, 7}, 1},
        {{1, 2, 3, 5, 8, 13}, 6},
        {{13, 8, 5, 3, 2, 1}, 6},      // order does not matter
        {{1, 1, 2, 3, 4, 5}, -1},      // an equal pair adds no difference
    };
    for (const Case& c : cases) EXPECT_EQ(acValue(c.reds), c.ac);
}

TEST(AcValueTest, SeriesAndCountsCoverTheAnalysisWindowOnly)
{
    test::TempProgramFolder folder;
    SharedState s;
    test::loadHistory(s, folder,
                      test::drawLines({{1, 2, 3, 4, 5, 6}, {1, 2, 4, 8, 13, 21}, {1, 2, 3, 5, 8, 13}, {1, 2, 3, 4, 5, 6}}));
    s.last_draw_index = 3;
    const auto ac = acvalue(s);
    EXPECT_EQ(ac.values, (Series{0, 0, 10, 6, 0}));
    EXPECT_EQ(ac.counts[0], 1);
    EXPECT_EQ(ac.counts[10], 1);
    EXPECT_EQ(ac.counts[6], 1);
}

}  // namespace
}  // namespace xylp
