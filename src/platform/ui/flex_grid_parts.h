// The pieces FlexGrid is built from: its cell item, its cell painter and the panes that keep the
// header rows and columns in place while the grid scrolls. Only flex_grid.cpp uses them.
#pragma once

#include "platform/ui/flex_grid.h"

#include <QStyledItemDelegate>
#include <QTableView>

namespace xylp {

constexpr int kFlexAlignRole = Qt::UserRole + 7;  // a cell's own alignment code, when it has one
constexpr int kFlexDefaultColWidthPx = 64;
constexpr int kFlexDefaultRowHeightPx = 16;  // 240 twips
constexpr int kFlexCellMarginPx = 1;         // blank on each side of a cell's text
constexpr int kFlexGridLinePx = 1;           // the line on a cell's right and bottom edge

// One cell's text and formats, kept in plain fields: a grid fill touches every cell several times,
// and this keeps it to one allocation per cell without a model signal per change.
class FlexCell : public QTableWidgetItem {
public:
    FlexCell() : QTableWidgetItem(QTableWidgetItem::UserType) {}

    QTableWidgetItem* clone() const override { return new FlexCell(*this); }
    QVariant data(int role) const override;
    // Writes through the item interface (not the grid's) land in the same fields.
    void setData(int role, const QVariant& value) override;

    QString text_;
    Colour back_ = 0;
    Colour fore_ = 0;
    qint8 align_ = -1;
    bool bold_ = false;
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

private:
    void followGrid();  // takes the grid's scroll position along its own edge

    FlexGrid* grid_;
    Area area_;
};

}  // namespace xylp
