// The pieces FlexGrid is built from: its store of cells, its cell painter and the panes that keep
// the header rows and columns in place while the grid scrolls. Only the grid's own files use them.
#pragma once

#include "platform/ui/cell_table_model.h"
#include "platform/ui/flex_grid.h"

#include <QSet>
#include <QStyledItemDelegate>
#include <QTableView>
#include <vector>

namespace xylp {

constexpr int kFlexAlignRole = Qt::UserRole + 7;  // a cell's own alignment code, when it has one
constexpr int kFlexDefaultColWidthPx = 64;
constexpr int kFlexDefaultRowHeightPx = 16;  // 240 twips
constexpr int kFlexCellMarginPx = 1;         // blank on each side of a cell's text
constexpr int kFlexGridLinePx = 1;           // the line on a cell's right and bottom edge

// Makes every FlexGrid a table of its data cells for a screen reader, its header rows and columns
// the table's headers (once for the program; each grid calls it).
void installFlexGridAccessibility();

// The grid's cells: one flat store of texts (row * Cols() + col) and one of formats, made on the
// first format a window sets. The views ask it for a cell's text and formats only when they draw
// or read that cell; a window's fill writes straight into the store (FlexGrid tells the views).
struct FlexCellFormat {
    Colour back = 0;
    Colour fore = 0;
    qint8 align = -1;  // the cell's own alignment code, -1 when it has none
    bool bold = false;
};

class FlexGridModel : public CellTableModel {
public:
    explicit FlexGridModel(QObject* parent) : CellTableModel(parent) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : cols_; }
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // New rows and columns are empty; cells keep their place, those outside the new size go.
    void setRowCount(int rows);
    void setColumnCount(int cols);

    bool inGrid(int row, int col) const { return row >= 0 && col >= 0 && row < rows_ && col < cols_; }
    // Cells by position, inside the grid only.
    const QString& text(int row, int col) const { return texts_[at(row, col)]; }
    void setText(int row, int col, const QString& text);
    const FlexCellFormat& format(int row, int col) const;
    FlexCellFormat& format(int row, int col);  // makes the store of formats on first use

    // Empties every cell, its text and formats.
    void clearCells();
    // Puts the rows first..first+n-1 in the order given (order[i]: the row, counted from first, that
    // goes to first + i), texts and formats together.
    void reorderRows(int first, const std::vector<int>& order);
    // Tells the views that the block of cells changed (columns x, rows y).
    void cellsChanged(const QRect& block);

private:
    size_t at(int row, int col) const { return size_t(row) * size_t(cols_) + size_t(col); }

    int rows_ = 0;
    int cols_ = 0;
    std::vector<QString> texts_;
    std::vector<FlexCellFormat> formats_;  // empty while no cell has a format
    QSet<QString> shortTexts_;  // one shared copy of each short text the cells hold
};

// Paints a cell: its back colour (header cells in the button colour, never as selected), its text
// with the alignment rules, clipped at the cell's edge and never shortened with "…". Only a range
// of more than one cell shows the selection colour; the current cell gets a focus frame while the
// grid has the focus and keeps the colours the window gave it.
class FlexGridDelegate : public QStyledItemDelegate {
public:
    explicit FlexGridDelegate(FlexGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    FlexGrid* grid_;
};

// Laid over the whole grid while it has the focus and no current cell: the focus frame on its rim.
// The mouse passes through it.
class FlexGridFocusRim : public QWidget {
public:
    explicit FlexGridFocusRim(FlexGrid* grid);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A view of the grid's own cells laid over one edge of it: the header rows (scrolling sideways
// with the grid), the header columns (scrolling up and down with it) or the corner where they
// meet. Mouse presses on it count as presses on the grid's cells.
class FlexGridPane : public QTableView {
public:
    enum class Area { Top, Left, Corner };
    FlexGridPane(FlexGrid* grid, Area area);

    Area area() const { return area_; }
    void scrollTo(const QModelIndex&, ScrollHint) override {}  // follows the grid only

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void updateGeometries() override;
    // A pane only shows what the grid holds: a screen reader hears of the grid's cells from the
    // grid alone.
    void dataChanged(const QModelIndex&, const QModelIndex&, const QList<int>& = {}) override { viewport()->update(); }
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override
    {
        QAbstractItemView::currentChanged(current, previous);
    }
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override
    {
        QAbstractItemView::selectionChanged(selected, deselected);
    }

private:
    void followGrid();  // takes the grid's scroll position along its own edge

    FlexGrid* grid_;
    Area area_;
};

}  // namespace xylp
