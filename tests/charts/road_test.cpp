// The "201" roads: the road of a number, the compositions and their letters, the letter columns of
// the data list and the road columns of the distribution table.
#include "charts/attributes2/road.h"

#include <gtest/gtest.h>

namespace xylp {
namespace {

TEST(Roads, RoadOfANumberIsItsLastDigitModuloThree)
{
    const struct {
        int number, road;
    } cases[] = {{10, 0}, {20, 0}, {30, 0}, {11, 1}, {21, 1}, {31, 1}, {12, 2}, {22, 2}, {32, 2},
                 {3, 0},  {33, 0}, {1, 1},  {2, 2},  {5, 2},  {19, 0}, {27, 1}};
    for (const auto& c : cases) EXPECT_EQ(roadOf(c.number), c.road) << c.number;
}

TEST(Roads, EighteenCompositionsCarryALetter)
{
    EXPECT_EQ(compositionCode(2, 3, 1), 1);
    EXPECT_EQ(compositionLetter(1), u'A');
    EXPECT_EQ(compositionCode(1, 5, 0), 18);
    EXPECT_EQ(compositionLetter(18), u'R');
    int lettered = 0;
    for (int a = 0; a <= 6; ++a)
        for (int b = 0; a + b <= 6; ++b) lettered += compositionCode(a, b, 6 - a - b) != 0;
    EXPECT_EQ(lettered, 18);
    for (auto [a, b, c] : {std::array{0, 6, 0}, {6, 0, 0}, {0, 0, 6}, {5, 1, 0}, {4, 2, 0}})
        EXPECT_EQ(compositionCode(a, b, c), 0);
}

TEST(Roads, LetterColumnsCountMissesAndHits)
{
    // Codes of ten draws: A in draws 5, 9 and 10, B in 4 and 6, none in 1, 3 and 8.
    const Series codes = {0, 0, 6, 0, 2, 1, 2, 6, 0, 1, 1};
    const LetterColumns t = letterColumns(codes, 1, 10);
    const QStringList a = {"1", "2", "3", "4", "A", "1", "2", "3", "A", "A"};
    for (int d = 1; d <= 10; ++d) EXPECT_EQ(t.text(d, 0), a[d - 1]) << d;
    for (int d = 1; d <= 10; ++d) EXPECT_EQ(t.text(d, 2), QString::number(d)) << d;  // C never comes
    EXPECT_EQ(t.totalText(0), "3");
    EXPECT_EQ(t.totalText(1), "2");
    EXPECT_EQ(t.totalText(2), "");
    EXPECT_EQ(t.text(11, 0), "");
    EXPECT_EQ(t.text(0, 0), "");
}

TEST(Roads, RoadColumnsGroupTheNumbersByRoad)
{
    const auto& cols = roadColumns();
    EXPECT_EQ(cols[0].number, 2);
    EXPECT_EQ(cols[9].number, 32);
    EXPECT_EQ(cols[10].number, 3);
    EXPECT_EQ(cols[22].number, 33);
    EXPECT_EQ(cols[23].number, 1);
    EXPECT_EQ(cols[32].number, 31);
    for (const RoadColumn& c : cols) {
        EXPECT_EQ(c.road, roadOf(c.number));
        EXPECT_EQ(c.roadText, QString::number(c.road) + QStringLiteral("路"));
        EXPECT_EQ(c.hitColour, c.road == 2 ? rgb(255, 0, 0) : c.road == 0 ? rgb(255, 0, 255) : rgb(0, 0, 255));
    }
}

TEST(Roads, SumGuidesLieHalfWayToEachBound)
{
    const auto g = roadSumGuides({41, 0});
    EXPECT_DOUBLE_EQ(g[0], 20);
    EXPECT_DOUBLE_EQ(g[1], 10);
    EXPECT_DOUBLE_EQ(g[2], 30.5);
}

}  // namespace
}  // namespace xylp
