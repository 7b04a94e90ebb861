// Every kind of grid read through the accessibility interface, as a screen reader's table review
// reads it: each cell's text, and closing the grid afterwards. A screen reader's cell holds a
// persistent index of the grid's model, which Qt files in a hash of QModelIndex keys; filing and
// dropping one must cost the same in a big grid as in a small one, so that reading stays linear and
// closing a grid that was read takes as long as closing it unread (bench/bench_window_read_close.cpp
// times that on real windows).
#include "support/filled_grids.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QHash>
#include <QPointer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace xylp::test {
namespace {

// The work a QHash does with QModelIndex keys, counted: every key it hashes and every two keys it
// compares while it looks for a place or closes a gap.
struct Work {
    long long hashes = 0;
    long long comparisons = 0;
};
Work* counting = nullptr;

struct CountedIndex {
    QModelIndex index;
    friend bool operator==(const CountedIndex& a, const CountedIndex& b)
    {
        if (counting) ++counting->comparisons;
        return a.index == b.index;
    }
};
size_t qHash(const CountedIndex& key, size_t seed)
{
    if (counting) ++counting->hashes;
    return qHash(key.index, seed);  // the hash Qt files persistent indexes by
}

// A grid of every kind, `rows` data rows by `cols` columns, each cell holding its own text.
struct GridKind {
    const char* what;
    std::function<std::unique_ptr<QAbstractItemView>(int rows, int cols)> make;
    std::function<QString(QAbstractItemView&, int row, int col)> text;  // as the grid's owner reads it
    int headerRows = 0, headerCols = 0;  // those of the grid's rows and columns that head the table
};

QString cellText(int row, int col) { return QStringLiteral("%1.%2").arg(row).arg(col); }

const GridKind kKinds[] = {
    // A FlexGrid's table is its data cells, below its header row and right of its header column.
    {"FlexGrid", [](int rows, int cols) -> std::unique_ptr<QAbstractItemView> { return filledFlexGrid(rows, cols, cellText); },
     [](QAbstractItemView& v, int row, int col) { return static_cast<FlexGrid&>(v).TextMatrix(row + 1, col + 1); }, 1, 1},
    {"the reduction window's result list (a FlexGrid of two columns)",
     [](int rows, int) -> std::unique_ptr<QAbstractItemView> { return filledFlexGrid(rows, 2, cellText); },
     [](QAbstractItemView& v, int row, int col) { return static_cast<FlexGrid&>(v).TextMatrix(row + 1, col + 1); }, 1, 1},
    {"VirtualGrid", [](int rows, int cols) -> std::unique_ptr<QAbstractItemView> { return filledVirtualGrid(rows, cols, cellText); },
     // Its accessible rows are the source's rows (row 0 of TextMatrix is the header).
     [](QAbstractItemView& v, int row, int col) { return static_cast<VirtualGrid&>(v).TextMatrix(row + 1, col); }},
};

// The work of filing the index of every cell of the grid (row by row, as a table review reads)
// and dropping them all again, per cell.
double workPerCell(QAbstractItemView& grid)
{
    const QAbstractItemModel& model = *grid.model();
    Work work;
    counting = &work;
    {
        QHash<CountedIndex, int> filed;
        for (int r = 0; r < model.rowCount(); ++r)
            for (int c = 0; c < model.columnCount(); ++c) filed.insert({model.index(r, c)}, 0);
        for (int r = 0; r < model.rowCount(); ++r)
            for (int c = 0; c < model.columnCount(); ++c) filed.remove({model.index(r, c)});
    }
    counting = nullptr;
    const double cells = double(model.rowCount()) * model.columnCount();
    return double(work.hashes + work.comparisons) / cells;
}

// The indexes of a grid's cells file as well in a big grid as in a small one: the work per cell
// does not grow with the grid. (Filed under Qt's own keys, row * 16 + column, the cells of a grid
// of 40 columns crowd together and the work per cell grows with the cells: a table review's
// thousands of cells then took minutes to drop when the window closed.)
TEST(GridAccessibility, CellIndexesFileAsQuicklyInABigGridAsInASmallOne)
{
    for (const GridKind& kind : kKinds) {
        SCOPED_TRACE(kind.what);
        const auto small = kind.make(40, 40), big = kind.make(160, 40);
        const double smallWork = workPerCell(*small), bigWork = workPerCell(*big);
        EXPECT_LT(bigWork, 1.5 * smallWork) << "work per cell: " << smallWork << " in the small grid, " << bigWork
                                            << " in the big one";
        EXPECT_LT(bigWork, 10.0);
    }
}

// A table review reads every cell's text through the interface; the grid then closes, its cells'
// interfaces going with it.
TEST(GridAccessibility, ATableReviewReadsEveryCellAndTheGridClosesAfterIt)
{
    constexpr int kRows = 60, kCols = 40;
    for (const GridKind& kind : kKinds) {
        SCOPED_TRACE(kind.what);
        std::unique_ptr<QAbstractItemView> grid = kind.make(kRows, kCols);
        grid->resize(400, 300);
        grid->show();
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(grid.get());
        ASSERT_NE(iface, nullptr);
        QAccessibleTableInterface* table = iface->tableInterface();
        ASSERT_NE(table, nullptr);
        const int rows = table->rowCount(), cols = table->columnCount();
        EXPECT_EQ(rows, kRows - kind.headerRows);
        EXPECT_EQ(cols, grid->model()->columnCount() - kind.headerCols);
        std::vector<QAccessible::Id> cells;
        int wrong = 0;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                QAccessibleInterface* cell = table->cellAt(r, c);
                ASSERT_NE(cell, nullptr) << r << "," << c;
                if (cell->text(QAccessible::Name) != kind.text(*grid, r, c)) ++wrong;
                cells.push_back(QAccessible::uniqueId(cell));
            }
        }
        EXPECT_EQ(wrong, 0);
        // The same cell read again is the same interface.
        EXPECT_EQ(QAccessible::uniqueId(table->cellAt(rows - 1, cols - 1)), cells.back());
        grid.reset();
        int left = 0;
        for (QAccessible::Id id : cells) left += QAccessible::accessibleInterface(id) != nullptr;
        EXPECT_EQ(left, 0) << "cell interfaces outlive their grid";
    }
}

}  // namespace
}  // namespace xylp::test
