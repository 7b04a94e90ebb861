/*
 * Covers the list of all six-red combinations, the point value computed from a combination, and
 * the plot drawn from the points of past draws. The list is written to a file of fixed-length
 * records and paged like a result list, while points go to a text file that is read back by draw
 * index. Combinations are identified by a rank from 0 in ascending order, whereas file records and
 * draws count from 1. The folder has to be established before either file is written.
 */
#include "core/draw_loader.h"
#include "reduction/hologram.h"
#include "reduction/result_pager.h"
#include "reduction/ticket_file.h"
#include "ticket_test_support.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

struct HologramFixture : TicketFixture {
    QTemporaryDir settingsRoot;
    // Points the settings at a temporary directory, so that the folder path stored by the tests
    // stays out of the user's own settings.
    HologramFixture() { state.settings = SettingsStore(settingsRoot.path()); }
};

TEST(HologramList, EveryCombinationInOrderInRecordsOfFifty)
{
    HologramFixture f;
    const QString folder = establishHologramFolder(f.state);
    EXPECT_EQ(folder, QDir::cleanPath(f.folder.file(QStringLiteral("temp"))));
    EXPECT_EQ(f.state.settings.value(QStringLiteral("kest_dz"), QStringLiteral("CfgRoot"), QStringLiteral("path")), folder);
    const HologramListResult r = writeHologramList(f.state, folder);
    ASSERT_TRUE(r.written) << r.error.toStdString();
    // This is the number of ways to choose 6 of 33 reds.
    EXPECT_EQ(r.count, 1107568);
    EXPECT_EQ(storedHologramCount(f.state), 1107568);
    EXPECT_EQ(QFileInfo(hologramListPath(folder)).size(), 1107568LL * 50);
    TicketFileReader reader(kHologramRecordLength);
    ASSERT_TRUE(reader.open(hologramListPath(folder)));
    EXPECT_EQ(reader.record(1), QStringLiteral("01 02 03 04 05 06"));
    EXPECT_EQ(reader.record(2), QStringLiteral("01 02 03 04 05 07"));
    EXPECT_EQ(reader.record(1107568), QStringLiteral("28 29 30 31 32 33"));
    // Rank 1107567 is the same combination as record 1107568, one lower because ranks start at 0.
    // Record text pads numbers to two digits; entry text does not.
    EXPECT_EQ(hologramRecordText(1107567), QStringLiteral("28 29 30 31 32 33"));
    EXPECT_EQ(hologramEntryText(1), QStringLiteral("1 2 3 4 5 7"));
    // The reduction engine's own files are not touched.
    EXPECT_FALSE(QFileInfo::exists(tempTicketFilePath(f.state)));
    EXPECT_EQ(f.state.ticket_count, 0);
}

TEST(HologramList, PagesOfTheList)
{
    // A page holds 1,000 rows and the page count is the count divided by 1,000, plus one. The last
    // page here starts after 1,107,000 rows and has 568 left; an even 1,000 still gives 2 pages.
    EXPECT_EQ(resultPageCount(1107568), 1108);
    ResultPager pager;
    pager.start(1107568);
    ASSERT_TRUE(pager.jumpTo(QStringLiteral("1108"), 1107568));
    EXPECT_EQ(pager.rowsToShow(1107568), 568);
    EXPECT_EQ(resultPageCount(1000), 2);
}

TEST(HologramPoints, PointsLinesAndBands)
{
    // The values fit a sum of each red times its position: 1*1+2*2+3*3+4*4+5*5+6*6=91. These two
    // combinations give the lowest and the highest point.
    EXPECT_EQ(draw_point({1, 2, 3, 4, 5, 6}), 91);
    EXPECT_EQ(draw_point({28, 29, 30, 31, 32, 33}), 658);
    HologramFixture f;
    loadDrawLines(f.state, {QStringLiteral("2012001 03 07 12 19 25 31 09"), QStringLiteral("2012002 01 02 03 04 05 06 01")},
                  QStringLiteral("500"));
    // Worked out: 3+14+36+76+125+186=440.
    EXPECT_EQ(drawPointOf(f.state, 1), 440);
    EXPECT_EQ(pointListLine(f.state, 1, 440), QStringLiteral("2012001 3 7 12 19 25  位置：440"));
    const QStringList bands = pointBandLines({440, 91});
    // Bands are 1,000 wide and reach up to 27,000. Both points fall into the first, and a band
    // without points shows a blank instead of 0.
    ASSERT_EQ(bands.size(), 27);
    EXPECT_EQ(bands[0], QStringLiteral("    1- 1000: 2"));
    EXPECT_EQ(bands[1], QStringLiteral(" 1001- 2000: "));
    EXPECT_EQ(bands[26], QStringLiteral("26001-27000: "));

    const QString folder = establishHologramFolder(f.state);
    const PointFileResult r = writePointFile(f.state, folder);
    ASSERT_TRUE(r.written) << r.error.toStdString();
    EXPECT_EQ(r.lines.size(), 2 + 27);
    EXPECT_EQ(r.lines[1], QStringLiteral("2012002 1 2 3 4 5  位置：91"));
    // Asking for three draws gives four entries: index 0 is unused, and draw 3, which has no line
    // in the file, reads 0.
    EXPECT_EQ(readPointFile(folder, 3), (std::vector<int>{0, 440, 91, 0}));
}

TEST(HologramPick, ShowdataListsEachValuesCombinationsInOrder)
{
    const std::vector<std::int32_t> lowest = showdata(90.5, 92.3);
    ASSERT_EQ(lowest.size(), 1u);
    EXPECT_EQ(hologramEntryText(lowest[0]), QStringLiteral("1 2 3 4 5 6"));
    // Raising the last red from 6 to 7 adds 6, so the next value after 91 is 97 and nothing lies
    // between them.
    EXPECT_TRUE(showdata(92, 96.9).empty());
    const std::vector<std::int32_t> next = showdata(97.2, 91.5);  // either order
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(hologramEntryText(next[0]), QStringLiteral("1 2 3 4 5 7"));

    const std::vector<std::int32_t> all = showdata(91, 658);
    // The full count together with the strict order below, by value and then by rank, rules out
    // duplicates. ASSERT stops at the first mismatch instead of reporting up to a million.
    ASSERT_EQ(all.size(), 1107568u);
    auto value = [](std::int32_t rank) { return draw_point(hologramCombination(rank)); };
    for (size_t i = 1; i < all.size(); ++i) {
        const int a = value(all[i - 1]), b = value(all[i]);
        ASSERT_TRUE(a < b || (a == b && all[i - 1] < all[i])) << i;
    }
}

TEST(HologramPlot, SegmentsLabelsAndCoordinates)
{
    // Index 0 is unused, so draws 1 to 500 sit at their own index.
    std::vector<int> points(501, 300);
    points[470] = 287;
    points[480] = 95;
    points[490] = 0;  // a draw without a point
    const HologramPlot plot = hologramPlot(points, 40, 500);
    // The span of 40 draws back from 500 starts at 460; the frame adds 2 on the left and 5 on the
    // right. Top and bottom are the lowest and highest possible point.
    EXPECT_EQ(plot.left, 458);
    EXPECT_EQ(plot.right, 505);
    EXPECT_EQ(plot.top, 91);
    EXPECT_EQ(plot.bottom, 658);
    ASSERT_EQ(plot.segments.size(), 40u);
    EXPECT_EQ(plot.segments.front().startX, 460);
    EXPECT_EQ(plot.segments.front().endX, 461);
    EXPECT_EQ(plot.segments.back().startX, 499);
    EXPECT_EQ(plot.segments.back().endX, 500);
    // Segment 0 ends at draw 461, so the segment ending at a draw has the index draw - 461. Its
    // label is the point at its end, padded to three digits.
    const PlotSegment& to470 = plot.segments[470 - 461];
    EXPECT_EQ(to470.label, QStringLiteral("287"));
    EXPECT_EQ(plot.segments[480 - 461].label, QStringLiteral("095"));
    // The segment that would start at draw 490 starts at draw 491 instead.
    const PlotSegment& from490 = plot.segments[491 - 461];
    EXPECT_EQ(from490.startX, 491);
    EXPECT_EQ(from490.startY, 300);
    // A span longer than the history is clamped.
    const HologramPlot shortHistory = hologramPlot(std::vector<int>(11, 200), 40, 10);
    // With 10 draws the span shrinks to 9, so the first segment starts at draw 1 and not at the
    // unused index 0.
    EXPECT_EQ(shortHistory.span, 9);
    EXPECT_EQ(shortHistory.segments.front().startX, 1);
}

}  // namespace
}  // namespace xylp::test
