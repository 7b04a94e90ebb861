// FlexGrid repaints what a window changes after the grid is shown. What is checked is what was
// painted into the window (the platform's copy of the window, not a fresh rendering of the widget),
// so a change the views were not told of stays invisible and fails the check.
#include "platform/ui/flex_grid.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

constexpr int kRow = 2, kCol = 3;  // the cell the cases watch (a header case watches row 0)

// Five by five cells, one header row and column, a text in every cell.
void setUp(FlexGrid& g)
{
    g.resize(360, 140);
    g.setRows(5);
    g.setCols(5);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) g.setTextMatrix(r, c, QStringLiteral("%1%2").arg(r).arg(c));
    for (int r = 1; r < 5; ++r) g.setTextMatrix(r, 2, QString::number(50 - 10 * r));  // falling: a sort reverses it
}

// The cell's place in its window, measured before any change (the cell may go).
QRect cellInWindow(FlexGrid& g, int row)
{
    const QRect cell = g.visualRect(g.model()->index(row, kCol));
    return QRect(g.viewport()->mapTo(&g, cell.topLeft()), cell.size());
}

// What the window shows there: the pixels last painted into it.
QImage shown(FlexGrid& g, const QRect& place)
{
    return g.screen()->grabWindow(g.winId(), place.x(), place.y(), place.width(), place.height()).toImage();
}

void showAndPaint(FlexGrid& g)
{
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    QApplication::processEvents();
}

struct Change {
    const char* name;
    int row;  // of the cell watched, in column kCol
    std::function<void(FlexGrid&)> prepare;  // before the grid is shown
    std::function<void(FlexGrid&)> change;   // after it is shown
};

TEST(FlexGridPaint, ACellChangedAfterTheGridIsShownIsRepainted)
{
    const auto nothing = [](FlexGrid&) {};
    const Change changes[] = {
        {"text", kRow, nothing, [](FlexGrid& g) { g.setTextMatrix(kRow, kCol, QStringLiteral("新值99")); }},
        {"back colour", kRow, nothing, [](FlexGrid& g) { g.setCellBackColor(kRow, kCol, rgb(255, 0, 0)); }},
        {"fore colour", kRow, nothing, [](FlexGrid& g) { g.setCellForeColor(kRow, kCol, rgb(0, 160, 0)); }},
        {"bold", kRow, nothing, [](FlexGrid& g) { g.setCellFontBold(kRow, kCol, true); }},
        {"alignment", kRow, nothing, [](FlexGrid& g) { g.setCellAlignment(kRow, kCol, CellAlign::LeftCenter); }},
        {"text with Redraw off", kRow, nothing, [](FlexGrid& g) {
             g.setRedraw(false);
             g.setTextMatrix(kRow, kCol, QStringLiteral("填充"));
             g.setRedraw(true);
         }},
        {"header text", 0, nothing, [](FlexGrid& g) { g.setTextMatrix(0, kCol, QStringLiteral("新表头")); }},
        {"Clear", kRow, nothing, [](FlexGrid& g) { g.Clear(); }},
        {"Sort", kRow,
         [](FlexGrid& g) {
             g.setRow(1);
             g.setRowSel(4);
             g.setCol(2);
             g.setColSel(2);
         },
         [](FlexGrid& g) { g.Sort(GridSort::GenericAscending); }},
        {"fewer rows", kRow, nothing, [](FlexGrid& g) { g.setRows(kRow); }},
        {"fewer columns", kRow, nothing, [](FlexGrid& g) { g.setCols(kCol); }},
        {"more columns, then a text in the new one", kRow, [](FlexGrid& g) { g.setCols(kCol); },
         [](FlexGrid& g) {
             g.setCols(5);
             g.setTextMatrix(kRow, kCol, QStringLiteral("新"));
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        // The grid the change is made on while it is shown.
        FlexGrid grid;
        setUp(grid);
        c.prepare(grid);
        showAndPaint(grid);
        const QRect place = cellInWindow(grid, c.row);
        const QImage before = shown(grid, place);

        // The same grid made in its final state before it was shown: what the cell must look like.
        FlexGrid expected;
        setUp(expected);
        c.prepare(expected);
        c.change(expected);
        showAndPaint(expected);
        const QImage wanted = shown(expected, place);
        ASSERT_FALSE(wanted == before) << "the change shows nothing";

        c.change(grid);
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown(grid, place) == wanted; }, 2000))
            << "the cell still shows " << (shown(grid, place) == before ? "what it showed before" : "something else");
    }
}

}  // namespace
}  // namespace xylp::test
