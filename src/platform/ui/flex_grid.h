// FlexGrid: the table every chart window fills. Rows and columns are addressed from 0; the first
// FixedRows rows and FixedCols columns are ordinary cells drawn as header cells. Sizes are in twips.
// The current selection runs from (Row, Col) to (RowSel, ColSel); a click on a header cell selects
// the whole column (or row) below it, so Sort then orders all data rows by that column. A single
// current cell is no selection, however it became current (a click, the keys, the program): it
// keeps its colours under a focus frame (a grid with the focus and no current cell shows the frame
// on its rim). A grid the program fills (or fills again) shows no current
// cell until the user picks one with the mouse or the arrow keys (the first key picks the first data
// cell); Row and Col go on addressing cells for the program meanwhile. Tab and Shift+Tab leave the grid for the next or previous control; the
// arrow keys move inside it. A screen reader reads the grid as a table of its data cells whose
// column headers are the header rows and row headers the header columns (flex_grid_accessible.cpp).
#pragma once

#include "platform/conventions.h"

#include <QFont>
#include <QRect>
#include <QTableView>
#include <optional>
#include <vector>

namespace xylp {

struct FlexCellFormat;
class FlexGridModel;
class FlexGridFocusRim;
class FlexGridPane;

// Alignment codes of grid cells: horizontal left/centre/right times vertical top/centre/bottom,
// and General (text to the left, numbers to the right, both vertically centred).
enum class CellAlign {
    LeftTop = 0, LeftCenter = 1, LeftBottom = 2,
    CenterTop = 3, CenterCenter = 4, CenterBottom = 5,
    RightTop = 6, RightCenter = 7, RightBottom = 8,
    General = 9,
};

// Sort orders of the selected rows. Generic orders compare two cells as numbers when both hold a
// number and as text otherwise; numeric orders read every cell as a number (no number reads as 0).
enum class GridSort {
    GenericAscending = 1,
    GenericDescending = 2,
    NumericAscending = 3,
    NumericDescending = 4,
};

class FlexGrid : public QTableView {
    Q_OBJECT

public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;
    // The face every grid starts with.
    static QFont defaultFont();
    // The column width in pixels a cell needs to show `text` whole in `font`: the text, the margin
    // on each side and the grid line.
    static int textRoomPixels(const QString& text, const QFont& font);
    // The same in twips, in the grid's face.
    int textWidthTwips(const QString& text) const;

    int Rows() const;
    void setRows(int rows);
    int Cols() const;
    void setCols(int cols);
    int FixedRows() const { return fixedRows_; }
    void setFixedRows(int rows);
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int cols);

    // Cell text by position; reads outside the grid give "", writes outside it are ignored.
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);

    // Widths and heights in twips; -1 as the column (row) sets every column (row).
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    // Widens the column so that every text in it shows whole in the grid's face (a bold cell's in
    // bold); a column wide enough already keeps its width.
    void widenColToTexts(int col);
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);

    // The current cell and the far corner of the selection. Setting Row (Col) also moves RowSel
    // (ColSel) there; values are clamped into the grid.
    int Row() const { return row_; }
    void setRow(int row);
    int Col() const { return col_; }
    void setCol(int col);
    int RowSel() const { return rowSel_; }
    void setRowSel(int row);
    int ColSel() const { return colSel_; }
    void setColSel(int col);

    // Text of the current cell.
    QString Text() const { return TextMatrix(row_, col_); }
    void setText(const QString& text) { setTextMatrix(row_, col_, text); }

    // Cell formats. Colour 0 means the grid's own colour (reading gives 0 for a cell that has none).
    // The forms without a position act on the current cell.
    Colour CellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, Colour colour);
    Colour CellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, Colour colour);
    bool CellFontBold(int row, int col) const;
    void setCellFontBold(int row, int col, bool bold);
    CellAlign CellAlignment(int row, int col) const;
    void setCellAlignment(int row, int col, CellAlign align);

    Colour CellBackColor() const { return CellBackColor(row_, col_); }
    void setCellBackColor(Colour colour) { setCellBackColor(row_, col_, colour); }
    Colour CellForeColor() const { return CellForeColor(row_, col_); }
    void setCellForeColor(Colour colour) { setCellForeColor(row_, col_, colour); }
    bool CellFontBold() const { return CellFontBold(row_, col_); }
    void setCellFontBold(bool bold) { setCellFontBold(row_, col_, bold); }
    CellAlign CellAlignment() const { return CellAlignment(row_, col_); }
    void setCellAlignment(CellAlign align) { setCellAlignment(row_, col_, align); }

    // Alignment of a column's cells that have none of their own (-1: every column).
    CellAlign ColAlignment(int col) const;
    void setColAlignment(int col, CellAlign align);

    // Empties every cell, its text and its formats; rows, columns and sizes stay. The selection
    // shrinks to the current cell.
    void Clear();

    // Off while a window fills the grid: nothing is repainted until it is turned on again. Turning
    // it off starts a fill, so the selection shrinks to the current cell: a refilled grid shows the
    // colours the window gives its cells, not a selection made on its earlier contents.
    bool Redraw() const { return redraw_; }
    void setRedraw(bool on);

    // The border round the grid: 0 none, 1 a frame.
    int BorderStyle() const { return frameShape() == QFrame::NoFrame ? 0 : 1; }
    void setBorderStyle(int style);

    // Scroll bars: 0 none, 1 horizontal, 2 vertical, 3 both.
    int ScrollBars() const { return scrollBars_; }
    void setScrollBars(int bars);

    // Orders the rows Row..RowSel by the columns Col..ColSel (left to right); whole rows move,
    // with their formats. Equal rows keep their order.
    void Sort(GridSort order);

    // Dragging the edges of header cells resizes: 0 nothing, 1 columns, 2 rows, 3 both.
    int AllowUserResizing() const { return allowUserResizing_; }
    void setAllowUserResizing(int mode);

    // The cell under the pointer (-1 outside the cells).
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }

    bool isFixedCell(int row, int col) const { return row < fixedRows_ || col < fixedCols_; }

    // For a screen reader. The texts of the header cells of a column (the header rows' cells in it)
    // or of a row (the header columns' cells in it), those with text, joined by spaces.
    QString headerText(Qt::Orientation orientation, int section) const;
    // Where the cell shows on the screen, and the cell at a point of the screen.
    QRect cellScreenRect(int row, int col) const;
    QModelIndex cellAtGlobal(const QPoint& global) const;

signals:
    // A mouse click, after the selection has been set by it.
    void Click();
    // A click on a header cell of a column (a fixed row, not a fixed column).
    void headerClicked(int col);
    // A double click, after the selection has been set by its first click.
    void DblClick();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;
    void updateGeometries() override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    friend class FlexGridPane;
    // Mouse events on the grid or one of its header panes (`view`, in its viewport's coordinates).
    void mouseIn(QTableView* view, QMouseEvent* event);
    bool resizeDrag(QTableView* view, QMouseEvent* event);  // true when the event went to a resize
    void placePanes();
    QTableView* viewShowing(int row, int col) const;  // the grid or the pane that shows the cell
    int accessibleChild(const QModelIndex& cell) const;  // the cell's place among the grid's accessible children
    void announceCurrent(const QModelIndex& current);     // tells a screen reader of the new current cell
    void showFocusRim();  // the focus frame on the grid's rim, while it has the focus and no current cell
    int fixedHeight() const;
    int fixedWidth() const;

    bool inGrid(int row, int col) const;
    const FlexCellFormat* formatAt(int row, int col) const;  // nullptr outside the grid
    void notifyCell(int row, int col);            // repaints a changed cell (not while Redraw is off)
    void notifyAll();                             // repaints every cell (not while Redraw is off)
    void flushChangedCells();                     // tells the views of the cells changed since the last call
    void setCellColour(int row, int col, Colour FlexCellFormat::*field, Colour colour);
    void clampSelection();
    void dropSelection();      // the current cell alone
    void showSelection();      // hands the selection to the view (deferred while Redraw is off)
    void applySelection();

    int fixedRows_ = 1;  // in effect: the wanted count, at most the grid's size
    int fixedCols_ = 1;
    int fixedRowsWanted_ = 1;
    int fixedColsWanted_ = 1;
    int row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1;
    int mouseRow_ = -1, mouseCol_ = -1;
    int scrollBars_ = 3;
    bool redraw_ = true;
    std::optional<QRect> changed_;  // the block of cells changed and not yet repainted (columns x, rows y)
    bool selectionPending_ = false;
    bool settingSelection_ = false;
    bool userPicked_ = false;  // the user made a cell current since the grid was last filled
    bool pressed_ = false;
    bool pressOnData_ = false;
    int pressedHeaderCol_ = -1;
    std::vector<CellAlign> colAlign_;
    int allowUserResizing_ = 0;
    struct Resizing {
        bool columns = true;
        int section = -1;  // the column or row being resized, -1 when none
        int startPos = 0;
        int startSize = 0;
    } resizing_;
    FlexGridModel* cells_ = nullptr;
    FlexGridPane* topPane_ = nullptr;
    FlexGridPane* leftPane_ = nullptr;
    FlexGridPane* cornerPane_ = nullptr;
    FlexGridFocusRim* focusRim_ = nullptr;  // made when the grid first has the focus
};

}  // namespace xylp
