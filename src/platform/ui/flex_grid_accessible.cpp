// FlexGrid as a screen reader reads it: a table of the data cells whose column headers are the
// cells of the header rows above them and whose row headers are the cells of the header columns
// beside them. Qt's own table would give the grid its hidden header sections ("1", "2" …) as
// headers and read the header rows again as the table's first data rows. Every cell of the grid,
// header cells included, is a child of the grid (in the order of the grid's cells, row by row), so
// a review of the children still reads every text; the table's rows and columns are the data
// cells only.
#include "platform/ui/flex_grid.h"
#include "platform/ui/flex_grid_parts.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace xylp {

namespace {

class FlexGridCellAccessible;

// Two numberings meet here. child(), indexOfChild() and the cells_ cache count every grid cell,
// while the table functions count data cells and add FixedRows and FixedCols to reach the grid.
// With 5 rows, 4 columns and one fixed row and column there are 20 children but a 4 by 3 table,
// and cellAt(0, 0) is grid cell (1, 1), child 5.
class FlexGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit FlexGridAccessible(FlexGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}
    // The cell interfaces are registered with QAccessible, which keeps them until they are deleted
    // by id, so they have to go together with the grid's interface.
    ~FlexGridAccessible() override
    {
        for (QAccessible::Id id : std::as_const(cells_)) QAccessible::deleteAccessibleInterface(id);
    }

    // The cast holds because the constructor accepts nothing but a FlexGrid.
    FlexGrid* grid() const { return static_cast<FlexGrid*>(widget()); }
    // The interface of the grid's cell (row, col), made on first use; nullptr outside the grid.
    QAccessibleInterface* cell(int row, int col) const;

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // The cast to the table base has to come before the conversion to void*: with two base
        // classes that base lies at another address than the object itself.
        if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    int childCount() const override { return grid()->Rows() * grid()->Cols(); }
    QAccessibleInterface* child(int index) const override
    {
        const int cols = grid()->Cols();
        // Row by row: with 4 columns, index 6 is row 1, column 2. The test for no columns guards
        // the division, and an index past the last cell gives a row that cell() answers with
        // nullptr.
        return index < 0 || cols == 0 ? nullptr : cell(index / cols, index % cols);
    }
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QModelIndex at = grid()->cellAtGlobal(QPoint(x, y));
        return at.isValid() ? cell(at.row(), at.column()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        // Gives the current cell whether or not the grid has the keyboard focus; the cell's
        // state() is where the focus is tested.
        const QModelIndex current = grid()->currentIndex();
        return current.isValid() ? cell(current.row(), current.column()) : nullptr;
    }

    // The table of data cells.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    int rowCount() const override { return std::max(grid()->Rows() - grid()->FixedRows(), 0); }
    int columnCount() const override { return std::max(grid()->Cols() - grid()->FixedCols(), 0); }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        // The range is tested before the header counts are added. Otherwise row -1 in a grid with
        // one header row would turn into grid row 0 and pass a header cell off as data.
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return nullptr;
        return cell(row + grid()->FixedRows(), column + grid()->FixedCols());
    }
    QString columnDescription(int column) const override
    {
        // A column past the last one gives an empty string, as TextMatrix reads "" outside the
        // grid.
        return grid()->headerText(Qt::Horizontal, column + grid()->FixedCols());
    }
    QString rowDescription(int row) const override { return grid()->headerText(Qt::Vertical, row + grid()->FixedRows()); }

    int selectedCellCount() const override { return int(selectedDataCells().size()); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& i : selectedDataCells()) cells << cell(i.row(), i.column());
        return cells;
    }
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    QList<int> selectedColumns() const override
    {
        QList<int> columns;
        for (int c = 0; c < columnCount(); ++c)
            if (isColumnSelected(c)) columns << c;
        return columns;
    }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        for (int r = 0; r < rowCount(); ++r)
            if (isRowSelected(r)) rows << r;
        return rows;
    }
    bool isColumnSelected(int column) const override
    {
        // Without data rows the loop below would find nothing unselected and call every column
        // selected. isRowSelected() has the same guard for a grid without data columns.
        if (rowCount() == 0) return false;
        for (int r = 0; r < rowCount(); ++r)
            if (!isDataCellSelected(r, column)) return false;
        return true;
    }
    bool isRowSelected(int row) const override
    {
        if (columnCount() == 0) return false;
        for (int c = 0; c < columnCount(); ++c)
            if (!isDataCellSelected(row, c)) return false;
        return true;
    }
    // The grid makes its selections itself, from the mouse and the program.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    // Cells are known by their place: those the grid no longer has go.
    void modelChange(QAccessibleTableModelChangeEvent* event) override
    {
        // A change of contents moves no cell, and the interfaces read their text from the grid
        // when asked, so nothing kept here goes stale.
        if (event->modelChangeType() == QAccessibleTableModelChangeEvent::DataChanged) return;
        for (auto it = cells_.begin(); it != cells_.end();) {
            // Undoes the packing done in cell(): the row is in the upper 32 bits, the column in
            // the lower.
            const int row = int(it.key() >> 32), col = int(it.key() & 0xffffffffu);
            // Measured against the size the grid reports now, so the event has to arrive after the
            // grid has taken its new size. An interface that stays speaks for whatever cell now
            // stands at its place.
            if (row < grid()->Rows() && col < grid()->Cols()) {
                ++it;
            } else {
                QAccessible::deleteAccessibleInterface(it.value());
                // erase() returns the next entry, which is why the iterator is advanced only in
                // the other branch.
                it = cells_.erase(it);
            }
        }
    }

private:
    // Takes a position among the data cells, unlike isSelected() of a cell interface, which works
    // with grid positions.
    bool isDataCellSelected(int row, int col) const
    {
        const QItemSelectionModel* sel = grid()->selectionModel();
        return sel && sel->isSelected(grid()->model()->index(row + grid()->FixedRows(), col + grid()->FixedCols()));
    }
    QModelIndexList selectedDataCells() const
    {
        QModelIndexList cells;
        if (const QItemSelectionModel* sel = grid()->selectionModel())
            for (const QModelIndex& i : sel->selectedIndexes())
                if (!grid()->isFixedCell(i.row(), i.column())) cells << i;
        return cells;
    }

    // Interfaces made so far, by packed grid position; mutable because the const lookups fill it.
    // It holds ids rather than pointers, so an interface that has been deleted elsewhere is
    // noticed in cell() and made again.
    mutable QHash<quint64, QAccessible::Id> cells_;
};

// One grid cell, known by its place alone. Text, role, state and rectangle are read from the grid
// at each call, so no copy has to be kept in step, and the QPointer lets the object outlast the
// grid and then report itself invalid.
class FlexGridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    FlexGridCellAccessible(FlexGrid* grid, int row, int col) : grid_(grid), row_(row), col_(col) {}

    // Only the upper bounds need testing, since cell() makes no interface for a negative position.
    // The answer can change as the grid shrinks or grows, so the other functions ask again each
    // time.
    bool isValid() const override { return grid_ && row_ < grid_->Rows() && col_ < grid_->Cols(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(grid_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? grid_->TextMatrix(row_, col_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return isValid() ? grid_->cellScreenRect(row_, col_) : QRect(); }

    QAccessible::Role role() const override
    {
        // Header rows are tested first, so a corner cell, which is in both a header row and a
        // header column, counts as a column header.
        if (isValid() && row_ < grid_->FixedRows()) return QAccessible::ColumnHeader;
        if (isValid() && col_ < grid_->FixedCols()) return QAccessible::RowHeader;
        return QAccessible::Cell;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const QRect shown(grid_->mapToGlobal(QPoint(0, 0)), grid_->size());
        // cellScreenRect() is not cut to the visible area, so a cell scrolled out of view has a
        // rectangle outside the grid's and is reported as off screen.
        if (!grid_->isVisible() || !shown.intersects(rect())) s.offscreen = s.invisible = true;
        if (!grid_->isEnabled()) s.disabled = true;
        // Header cells end here: they can be neither selected nor focused as far as a screen
        // reader is told.
        if (!isData()) return s;
        s.selectable = s.focusable = true;
        s.selected = isSelected();
        s.focused = grid_->hasFocus() && grid_->currentIndex() == grid_->model()->index(row_, col_);
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // Header cells offer no table cell interface, because they have no place in the table:
        // with one fixed column, columnIndex() of a cell in column 0 would be -1.
        return t == QAccessible::TableCellInterface && isData() ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    // Its place among the data cells, and the header cells of its column and row (those with text).
    bool isSelected() const override
    {
        const QItemSelectionModel* sel = grid_ ? grid_->selectionModel() : nullptr;
        return sel && sel->isSelected(grid_->model()->index(row_, col_));
    }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    int columnIndex() const override { return col_ - grid_->FixedCols(); }
    int rowIndex() const override { return row_ - grid_->FixedRows(); }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return headerCells(Qt::Horizontal); }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return headerCells(Qt::Vertical); }
    QAccessibleInterface* table() const override { return parent(); }

    const FlexGrid* grid() const { return grid_.data(); }
    int row() const { return row_; }
    int col() const { return col_; }

private:
    bool isData() const { return isValid() && !grid_->isFixedCell(row_, col_); }
    // Relies on flexGridAccessibleFactory having made the grid's interface, and on the grid still
    // existing; headerCells() tests isValid() before it comes here.
    FlexGridAccessible* gridTable() const { return static_cast<FlexGridAccessible*>(parent()); }
    // The header cells with text above the cell (Horizontal) or before it on its row (Vertical).
    QList<QAccessibleInterface*> headerCells(Qt::Orientation orientation) const
    {
        QList<QAccessibleInterface*> headers;
        if (!isValid()) return headers;
        const bool above = orientation == Qt::Horizontal;
        for (int h = 0; h < (above ? grid_->FixedRows() : grid_->FixedCols()); ++h) {
            // With two header rows, the data cell (5, 3) looks at (0, 3) and (1, 3) for its column
            // and, with one header column, at (5, 0) for its row.
            const int row = above ? h : row_, col = above ? col_ : h;
            if (!grid_->TextMatrix(row, col).isEmpty()) headers << gridTable()->cell(row, col);
        }
        return headers;
    }

    QPointer<FlexGrid> grid_;
    int row_, col_;
};

QAccessibleInterface* FlexGridAccessible::cell(int row, int col) const
{
    if (row < 0 || col < 0 || row >= grid()->Rows() || col >= grid()->Cols()) return nullptr;
    // The row fills the upper half and the column the lower, so no two cells share a key: (2, 3)
    // gives 2 * 4294967296 + 3 = 8589934595.
    const quint64 key = (quint64(quint32(row)) << 32) | quint32(col);
    // A stored id may no longer lead to an interface; the lookup then gives nullptr and a new one
    // is made below, its id replacing the old.
    if (const auto it = cells_.constFind(key); it != cells_.constEnd())
        if (QAccessibleInterface* known = QAccessible::accessibleInterface(it.value())) return known;
    auto* made = new FlexGridCellAccessible(grid(), row, col);
    // Registering hands the interface to QAccessible, so it must be released by id with
    // deleteAccessibleInterface() and not with delete.
    cells_.insert(key, QAccessible::registerAccessibleInterface(made));
    return made;
}

// The inverse of child(): with 4 columns, the cell (1, 2) gives 6. Interfaces of another kind or
// another grid, and cells the grid has lost, give -1.
int FlexGridAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* c = dynamic_cast<const FlexGridCellAccessible*>(child);
    if (!c || c->grid() != grid() || !c->isValid()) return -1;
    return c->row() * grid()->Cols() + c->col();
}

// Goes by the object and not by the class name, so classes derived from FlexGrid are served too.
// Returning nullptr leaves other objects to Qt's remaining factories.
QAccessibleInterface* flexGridAccessibleFactory(const QString&, QObject* object)
{
    if (auto* grid = qobject_cast<FlexGrid*>(object)) return new FlexGridAccessible(grid);
    return nullptr;
}

}  // namespace

void installFlexGridAccessibility()
{
    // The static initialiser runs once, so repeated calls do not add the factory again. Qt keeps
    // the interface it first makes for an object, so this has to run before any grid is asked for
    // its own.
    static const bool installed = [] {
        QAccessible::installFactory(flexGridAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

// Must number the cells as FlexGridAccessible::child() does, header cells included, since the
// events sent below name a cell by this number alone.
int FlexGrid::accessibleChild(const QModelIndex& cell) const { return cell.row() * Cols() + cell.column(); }

// `section` is a grid position, header sections counted. Empty cells add no space: header rows
// "Price" and "" give "Price", while "Price" and "EUR" give "Price EUR".
QString FlexGrid::headerText(Qt::Orientation orientation, int section) const
{
    QStringList texts;
    const int headers = orientation == Qt::Horizontal ? fixedRows_ : fixedCols_;
    for (int h = 0; h < headers; ++h) {
        const QString text = orientation == Qt::Horizontal ? TextMatrix(h, section) : TextMatrix(section, h);
        if (!text.isEmpty()) texts << text;
    }
    return texts.join(u' ');
}

QTableView* FlexGrid::viewShowing(int row, int col) const
{
    const bool top = row < fixedRows_, left = col < fixedCols_;
    // The corner comes first because its cells also satisfy both tests that follow.
    if (top && left) return cornerPane_;
    if (top) return topPane_;
    if (left) return leftPane_;
    return const_cast<FlexGrid*>(this);
}

QRect FlexGrid::cellScreenRect(int row, int col) const
{
    const QTableView* view = viewShowing(row, col);
    // visualRect() depends on the scroll position of the view asked and is given in its viewport's
    // coordinates, so the view that shows the cell must supply both the rectangle and the origin
    // added to it.
    const QRect r = view->visualRect(model()->index(row, col));
    return r.translated(view->viewport()->mapToGlobal(QPoint(0, 0)));
}

QModelIndex FlexGrid::cellAtGlobal(const QPoint& global) const
{
    const QPoint at = mapFromGlobal(global);
    // The panes lie within the grid's own rectangle, so they are asked first; the grid's test
    // below would also accept a point on a header. A hidden pane is passed over.
    for (const QTableView* pane : {static_cast<const QTableView*>(cornerPane_), static_cast<const QTableView*>(topPane_),
                                   static_cast<const QTableView*>(leftPane_)}) {
        if (pane->isVisible() && pane->geometry().contains(at)) return pane->indexAt(pane->viewport()->mapFrom(this, at));
    }
    return rect().contains(at) ? indexAt(viewport()->mapFrom(this, at)) : QModelIndex();
}

void FlexGrid::announceCurrent(const QModelIndex& current)
{
    // Qt's table numbers its children as though the grid showed header sections of its own; the
    // grid's children are its cells alone, and only the grid with the focus tells of a new cell.
    if (!current.isValid() || !hasFocus()) return;
    QAccessibleEvent event(this, QAccessible::Focus);
    // The event names the grid and a child number, from which the cell's interface is found
    // through child().
    event.setChild(accessibleChild(current));
    QAccessible::updateAccessibility(&event);
}

void FlexGrid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    // Listing the indexes of a large selection costs time, so it is done only when something is
    // listening.
    if (QAccessible::isActive()) {
        for (const auto& [cells, type] : {std::pair(&selected, QAccessible::SelectionAdd), std::pair(&deselected, QAccessible::SelectionRemove)}) {
            // One event for each direction, carrying the first cell of the change, however many
            // cells it covers. An empty change gives an invalid index and is skipped.
            const QModelIndex first = cells->indexes().value(0);
            if (!first.isValid()) continue;
            QAccessibleEvent event(this, type);
            event.setChild(accessibleChild(first));
            QAccessible::updateAccessibility(&event);
        }
    }
    // Passes over QTableView's version on purpose: that one would send its own events, with
    // children numbered as if header sections were shown. The base version still repaints the
    // changed cells.
    QAbstractItemView::selectionChanged(selected, deselected);
}

}  // namespace xylp
