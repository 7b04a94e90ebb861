// A grid as a screen reader's table review reads it: the header rows are the column headers of the
// table of data cells and the header columns its row headers, so that a listener moving along a
// row hears each cell with its column's caption (期数, 开奖号码 …) and no header is read again as a
// row of data; every text of the grid stays among the grid's children. A new current cell is told
// once, by the grid, as the cell the listener lands on.
#include "platform/ui/flex_grid.h"
#include "support/accessibility_events.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>

namespace xylp::test {
namespace {

// A draw table as the chart windows fill it: header rows on top (a caption row under a group
// row when there are two), the draw numbers in the header column.
void fillDraws(FlexGrid& grid, int fixedRows, int fixedCols)
{
    const QStringList groups = {QString(), QStringLiteral("红球"), QStringLiteral("红球"), QString()};
    const QStringList captions = {QStringLiteral("期数"), QStringLiteral("开奖号码"), QStringLiteral("和值"), QStringLiteral("跨度")};
    const std::vector<QStringList> draws = {{QStringLiteral("2024001"), QStringLiteral("01 05 12 20 28 33"), QStringLiteral("99"), QStringLiteral("32")},
                                            {QStringLiteral("2024002"), QStringLiteral("03 07 09 15 22 30"), QStringLiteral("86"), QStringLiteral("27")},
                                            {QStringLiteral("2024003"), QStringLiteral("02 04 11 19 25 31"), QStringLiteral("92"), QStringLiteral("29")}};
    std::vector<QStringList> rows;
    if (fixedRows == 2) rows.push_back(groups);
    if (fixedRows >= 1) rows.push_back(captions);
    rows.insert(rows.end(), draws.begin(), draws.end());
    grid.setRedraw(false);
    grid.setFixedRows(fixedRows);
    grid.setFixedCols(fixedCols);
    grid.setCols(int(captions.size()));
    grid.setRows(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < grid.Cols(); ++c) grid.setTextMatrix(r, c, rows[size_t(r)][c]);
    grid.setRedraw(true);
}

QStringList names(const QList<QAccessibleInterface*>& cells)
{
    QStringList out;
    for (QAccessibleInterface* cell : cells) out << cell->text(QAccessible::Name);
    return out;
}

bool allOfRole(const QList<QAccessibleInterface*>& cells, QAccessible::Role role)
{
    return std::all_of(cells.begin(), cells.end(), [role](QAccessibleInterface* c) { return c->role() == role; });
}

TEST(GridHeaders, HeaderRowsAndColumnsAreTheTablesHeaders)
{
    const struct {
        int fixedRows, fixedCols;
    } cases[] = {{1, 1}, {1, 0}, {2, 1}, {0, 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.fixedRows << " header rows, " << k.fixedCols << " header columns");
        FlexGrid grid;
        fillDraws(grid, k.fixedRows, k.fixedCols);
        grid.resize(600, 200);
        grid.show();
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&grid);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::Table);
        QAccessibleTableInterface* table = iface->tableInterface();
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->rowCount(), 3);  // the draws, not the header rows
        ASSERT_EQ(table->columnCount(), grid.Cols() - k.fixedCols);

        QStringList headerTexts;
        for (int r = 0; r < grid.Rows(); ++r)
            for (int c = 0; c < grid.Cols(); ++c)
                if (grid.isFixedCell(r, c) && !grid.TextMatrix(r, c).isEmpty()) headerTexts << grid.TextMatrix(r, c);
        for (int r = 0; r < table->rowCount(); ++r) {
            for (int c = 0; c < table->columnCount(); ++c) {
                SCOPED_TRACE(testing::Message() << "cell " << r << "," << c);
                const int row = r + k.fixedRows, col = c + k.fixedCols;
                QAccessibleInterface* cell = table->cellAt(r, c);
                ASSERT_NE(cell, nullptr);
                EXPECT_EQ(cell->text(QAccessible::Name), grid.TextMatrix(row, col));
                EXPECT_EQ(cell->role(), QAccessible::Cell);
                EXPECT_FALSE(headerTexts.contains(cell->text(QAccessible::Name)));  // no header read as data
                QAccessibleTableCellInterface* at = cell->tableCellInterface();
                ASSERT_NE(at, nullptr);
                EXPECT_EQ(at->rowIndex(), r);
                EXPECT_EQ(at->columnIndex(), c);
                QStringList columnHeaders, rowHeaders;
                for (int h = 0; h < k.fixedRows; ++h)
                    if (!grid.TextMatrix(h, col).isEmpty()) columnHeaders << grid.TextMatrix(h, col);
                for (int h = 0; h < k.fixedCols; ++h) rowHeaders << grid.TextMatrix(row, h);
                EXPECT_EQ(names(at->columnHeaderCells()), columnHeaders);
                EXPECT_TRUE(allOfRole(at->columnHeaderCells(), QAccessible::ColumnHeader));
                EXPECT_EQ(names(at->rowHeaderCells()), rowHeaders);
                EXPECT_TRUE(allOfRole(at->rowHeaderCells(), QAccessible::RowHeader));
                EXPECT_EQ(table->columnDescription(c), columnHeaders.join(u' '));
                EXPECT_EQ(at->table(), iface);
            }
        }
        if (k.fixedRows == 1 && k.fixedCols == 1) {
            // Along the first draw's row: 开奖号码, 和值, 跨度, never "1", "2".
            EXPECT_EQ(names(table->cellAt(0, 1)->tableCellInterface()->columnHeaderCells()), QStringList{QStringLiteral("和值")});
            EXPECT_EQ(names(table->cellAt(0, 1)->tableCellInterface()->rowHeaderCells()), QStringList{QStringLiteral("2024001")});
        }

        // Every text of the grid is among its children, each once, in the grid's order.
        ASSERT_EQ(iface->childCount(), grid.Rows() * grid.Cols());
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface* child = iface->child(i);
            ASSERT_NE(child, nullptr);
            EXPECT_EQ(child->text(QAccessible::Name), grid.TextMatrix(i / grid.Cols(), i % grid.Cols())) << i;
            EXPECT_EQ(iface->indexOfChild(child), i);
            EXPECT_EQ(child->parent(), iface);
        }
    }
}

TEST(GridHeaders, ACellIsFoundWhereItShows)
{
    FlexGrid grid;
    fillDraws(grid, 1, 1);
    grid.resize(600, 200);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&grid);
    for (const auto& [row, col] : {std::pair(0, 0), std::pair(0, 2), std::pair(2, 0), std::pair(3, 3)}) {
        QAccessibleInterface* cell = iface->child(row * grid.Cols() + col);
        const QRect r = cell->rect();
        EXPECT_FALSE(r.isEmpty());
        EXPECT_EQ(iface->childAt(r.center().x(), r.center().y()), cell) << row << "," << col;
    }
}

// Each arrow key tells of the one new current cell, from the grid (not from the panes that show
// its header rows), as the child the listener lands on.
TEST(GridHeaders, AKeyTellsOnceOfTheCellItMovesTo)
{
    FlexGrid grid;
    fillDraws(grid, 1, 1);
    grid.resize(600, 200);
    grid.show();
    grid.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    grid.setFocus(Qt::TabFocusReason);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&grid);
    HeardEvents heard;
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_End}) {
        SCOPED_TRACE(key);
        heard.clear();
        QTest::keyClick(&grid, key);
        const std::vector<HeardEvent> focus = heard.of(QAccessible::Focus);
        ASSERT_EQ(focus.size(), 1u);
        EXPECT_EQ(focus[0].object, &grid);
        EXPECT_EQ(focus[0].name, grid.TextMatrix(grid.Row(), grid.Col()));
        QAccessibleInterface* cell = iface->child(focus[0].child);
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->state().focused);
        EXPECT_EQ(iface->focusChild(), cell);
        EXPECT_EQ(cell->tableCellInterface()->rowIndex(), grid.Row() - 1);
        EXPECT_EQ(cell->tableCellInterface()->columnIndex(), grid.Col() - 1);
    }
}

// The listener is a running screen reader to Qt: what Qt and the grid tell only while one listens
// is heard. A range the program selects (rows 1-2 of the draws) is told as cells added to the
// grid's selection, each the child a reader finds under its number.
TEST(GridHeaders, ASelectionIsToldAsAReaderHearsIt)
{
    EXPECT_TRUE(QAccessible::isActive());
    FlexGrid grid;
    fillDraws(grid, 1, 1);
    grid.resize(600, 200);
    grid.show();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&grid);
    HeardEvents heard;
    grid.setRow(1);
    grid.setCol(1);
    grid.setRowSel(2);
    grid.setColSel(2);
    QApplication::processEvents();  // the grid shows a selection made from code once
    const std::vector<HeardEvent> added = heard.of(QAccessible::SelectionAdd, &grid);
    ASSERT_FALSE(added.empty());
    QAccessibleInterface* cell = iface->child(added[0].child);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->state().selected);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
}

}  // namespace
}  // namespace xylp::test
