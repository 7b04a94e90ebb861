// The combined class chart plan: band geometry, count labels and their numbering.
#include "charts/template/combined_class_chart.h"

#include <gtest/gtest.h>

namespace xylp {
namespace {

CombinedChartInput eleven(std::vector<std::vector<int>> counts)
{
    CombinedChartInput in;
    in.classes = 11;
    in.bandHeight = 3;
    in.counts = std::move(counts);
    for (int k = 0; k < 11; ++k) in.bandNames << QStringLiteral(" %1").arg(k);
    return in;
}

TEST(CombinedClassChart, PlacesOneCountLabelPerColumnAndClass)
{
    std::vector<std::vector<int>> counts(11, std::vector<int>(11, 0));
    counts[0][0] = 6;  // six numbers of class 0 in the first column
    counts[10][2] = 1;
    const CombinedChartPlan p = planCombinedChart(eleven(counts));
    ASSERT_EQ(p.countLabels.size(), 121u);
    // Numbered 1..110 column by column, the newest column 111..121.
    EXPECT_EQ(p.countLabels[0].index, 1);
    EXPECT_EQ(p.countLabels[109].index, 110);
    EXPECT_EQ(p.countLabels[110].index, 111);
    EXPECT_EQ(p.countLabels[120].index, 121);
    // Six of class 0 stand two bands higher: 1 + 0 + 6 = 7, the base of class 2.
    EXPECT_DOUBLE_EQ(p.points[0].y, 7);
    EXPECT_EQ(p.countLabels[0].text, QStringLiteral("6"));
    EXPECT_DOUBLE_EQ(p.countLabels[0].x, 4.5);
    EXPECT_DOUBLE_EQ(p.countLabels[0].y, 7.5);
    // A class without a number sits on its band's base line with the label 0.
    EXPECT_DOUBLE_EQ(p.points[5].y, 1 + 3 * 5);
    EXPECT_EQ(p.countLabels[5].text, QStringLiteral("0"));
    // The newest column at x 105, labels at 104; its class-2 point one unit up.
    EXPECT_DOUBLE_EQ(p.points[112].x, 105);
    EXPECT_DOUBLE_EQ(p.points[112].y, 1 + 6 + 1);
    EXPECT_DOUBLE_EQ(p.countLabels[112].x, 104);
    // Links join each column's point to the next column's, in the class's palette colour.
    ASSERT_EQ(p.links.size(), 110u);
    EXPECT_DOUBLE_EQ(p.links[0].line.x2, 15);
    EXPECT_DOUBLE_EQ(p.links[0].line.y2, 1);
    EXPECT_EQ(p.links[3].colour, paletteColour(3));
}

TEST(CombinedClassChart, FollowsTheBandHeightAndNames)
{
    CombinedChartInput in;
    in.classes = 9;
    in.bandHeight = 5;
    in.scaleTop = 47;
    in.topLine = 45;
    in.bandNameLeft = 2;
    in.bandNameDy = 0;
    for (int k = 0; k < 9; ++k) in.bandNames << QStringLiteral("余 %1").arg(k);
    in.counts.assign(11, std::vector<int>(9, 0));
    in.counts[4][3] = 6;
    const CombinedChartPlan p = planCombinedChart(in);
    EXPECT_EQ(p.countLabels.size(), 99u);
    EXPECT_EQ(p.countLabels.back().index, 99);
    // A count of 6 lies one unit into the band above: 1 + 5·3 + 6 = 22 > 21.
    EXPECT_DOUBLE_EQ(p.points[4 * 9 + 3].y, 22);
    ASSERT_EQ(p.texts.size(), 9u);
    EXPECT_EQ(p.texts[0].text, QStringLiteral("余 0"));
    EXPECT_DOUBLE_EQ(p.texts[0].x, 2);
    EXPECT_DOUBLE_EQ(p.texts[8].y, 45);
    // Band borders at 1, 6, .. 41, the axis and the top line at 45.
    EXPECT_DOUBLE_EQ(p.frame[1].y1, 1);
    EXPECT_DOUBLE_EQ(p.frame[9].y1, 41);
    EXPECT_DOUBLE_EQ(p.frame.back().y1, 45);
}

}  // namespace
}  // namespace xylp
