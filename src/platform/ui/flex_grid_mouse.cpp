// FlexGrid's mouse: selecting by clicks on cells and header cells, the Click and header signals,
// and dragging the edges of header cells to resize columns or rows where that is allowed.
#include "platform/ui/flex_grid.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <algorithm>
#include <cstdlib>

namespace xylp {

namespace {

constexpr int kEdgeGrip = 3;  // pixels either side of a cell edge that grab it for resizing

// The section whose far edge lies within the grip of `pos` along one axis, or -1.
template <typename Position, typename Size>
int edgeAt(int pos, int section, Position position, Size size)
{
    if (section < 0) return -1;
    const int start = position(section), end = start + size(section);
    if (std::abs(pos - end) <= kEdgeGrip) return section;
    if (std::abs(pos - start) <= kEdgeGrip && section > 0) return section - 1;
    return -1;
}

}  // namespace

void FlexGrid::mousePressEvent(QMouseEvent* event) { mouseIn(this, event); }
void FlexGrid::mouseMoveEvent(QMouseEvent* event) { mouseIn(this, event); }
void FlexGrid::mouseReleaseEvent(QMouseEvent* event) { mouseIn(this, event); }
// The second press of a double click selects like a press; no editor opens.
void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    mouseIn(this, event);
    if (event->button() == Qt::LeftButton) emit DblClick();
}

void FlexGrid::setAllowUserResizing(int mode) { allowUserResizing_ = std::clamp(mode, 0, 3); }

bool FlexGrid::resizeDrag(QTableView* view, QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const int r = view->rowAt(pos.y()), c = view->columnAt(pos.x());
    auto colEdge = [&] {
        if (!(allowUserResizing_ & 1) || r < 0 || r >= fixedRows_) return -1;
        return edgeAt(pos.x(), c, [view](int i) { return view->columnViewportPosition(i); },
                      [view](int i) { return view->columnWidth(i); });
    };
    auto rowEdge = [&] {
        if (!(allowUserResizing_ & 2) || c < 0 || c >= fixedCols_) return -1;
        return edgeAt(pos.y(), r, [view](int i) { return view->rowViewportPosition(i); },
                      [view](int i) { return view->rowHeight(i); });
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (event->button() != Qt::LeftButton) return false;
        if (const int col = colEdge(); col >= 0) {
            resizing_ = {true, col, pos.x(), columnWidth(col)};
        } else if (const int row = rowEdge(); row >= 0) {
            resizing_ = {false, row, pos.y(), rowHeight(row)};
        } else {
            return false;
        }
        return true;
    case QEvent::MouseMove:
        if (resizing_.section >= 0) {
            const int size = std::max(0, resizing_.startSize + (resizing_.columns ? pos.x() : pos.y()) - resizing_.startPos);
            if (resizing_.columns) {
                setColumnWidth(resizing_.section, size);
            } else {
                verticalHeader()->resizeSection(resizing_.section, size);
            }
            return true;
        }
        if (colEdge() >= 0) {
            view->viewport()->setCursor(Qt::SplitHCursor);
        } else if (rowEdge() >= 0) {
            view->viewport()->setCursor(Qt::SplitVCursor);
        } else {
            view->viewport()->unsetCursor();
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (resizing_.section < 0 || event->button() != Qt::LeftButton) return false;
        resizing_ = {};
        return true;  // a resize is not a click
    default:
        return false;
    }
}

void FlexGrid::mouseIn(QTableView* view, QMouseEvent* event)
{
    if (resizeDrag(view, event)) return;
    const QPoint pos = event->position().toPoint();
    const int r = view->rowAt(pos.y()), c = view->columnAt(pos.x());
    mouseRow_ = r;
    mouseCol_ = c;
    if (event->type() == QEvent::MouseMove) {
        if (pressed_ && pressOnData_ && (event->buttons() & Qt::LeftButton) && r >= fixedRows_ && c >= fixedCols_) {
            rowSel_ = r;
            colSel_ = c;
            clampSelection();
            applySelection();
        }
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    if (event->type() == QEvent::MouseButtonRelease) {
        if (!pressed_) return;
        pressed_ = false;
        const int headerCol = pressedHeaderCol_;
        pressedHeaderCol_ = -1;
        emit Click();
        if (headerCol >= 0) emit headerClicked(headerCol);
        return;
    }
    // A press (or the second press of a double click).
    setFocus(Qt::MouseFocusReason);
    pressed_ = true;
    pressOnData_ = false;
    pressedHeaderCol_ = -1;
    if (r < 0 || c < 0) return;
    userPicked_ = true;
    const bool headerRow = r < fixedRows_, headerCol = c < fixedCols_;
    if (headerRow && headerCol) {  // the corner selects every data cell
        row_ = fixedRows_;
        col_ = fixedCols_;
        rowSel_ = Rows() - 1;
        colSel_ = Cols() - 1;
    } else if (headerRow) {  // a column header selects the column's data rows
        row_ = fixedRows_;
        rowSel_ = Rows() - 1;
        col_ = colSel_ = c;
        pressedHeaderCol_ = c;
    } else if (headerCol) {  // a row header selects the row's data cells
        row_ = rowSel_ = r;
        col_ = fixedCols_;
        colSel_ = Cols() - 1;
    } else {
        row_ = rowSel_ = r;
        col_ = colSel_ = c;
        pressOnData_ = true;
    }
    clampSelection();
    applySelection();
}

}  // namespace xylp
