#include "platform/ui/flex_grid.h"

#include "platform/ui/flex_grid_parts.h"
#include "platform/ui/song_face.h"

#include <QFontMetrics>
#include <QtMath>
#include <QStyle>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <utility>

namespace xylp {

namespace {

struct SortKey {
    QString text;
    std::optional<double> number;
};

// Three-way comparison of two cells under a sort order (ascending sense).
int compareCells(const SortKey& a, const SortKey& b, GridSort order)
{
    const bool numeric = order == GridSort::NumericAscending || order == GridSort::NumericDescending;
    if (numeric || (a.number && b.number)) {
        const double x = a.number.value_or(0.0), y = b.number.value_or(0.0);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return a.text.compare(b.text);
}

// Stable merge sort of the positions 0..n-1. The generic order is not transitive when numbers and
// texts mix in one column (each pair is compared on its own), so no algorithm that relies on a
// consistent order may run over it; this one only ever reads inside its ranges.
template <typename Less>
std::vector<int> stableOrder(int n, Less less)
{
    std::vector<int> order(static_cast<size_t>(n)), buffer(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    for (size_t width = 1; width < order.size(); width *= 2) {
        for (size_t lo = 0; lo < order.size(); lo += 2 * width) {
            const size_t mid = std::min(lo + width, order.size()), hi = std::min(lo + 2 * width, order.size());
            size_t i = lo, j = mid, out = lo;
            while (i < mid && j < hi) buffer[out++] = less(order[j], order[i]) ? order[j++] : order[i++];
            while (i < mid) buffer[out++] = order[i++];
            while (j < hi) buffer[out++] = order[j++];
        }
        order.swap(buffer);
    }
    return order;
}

}  // namespace

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), cells_(new FlexGridModel(this))
{
    // First: with a screen reader running, setting the model tells it of the new table, and Qt keeps
    // the description it makes then for the grid's life (the grid's own, not Qt's plain table).
    installFlexGridAccessibility();
    cells_->setRowCount(2);
    cells_->setColumnCount(2);
    setModel(cells_);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setDefaultSectionSize(kFlexDefaultColWidthPx);
    verticalHeader()->setDefaultSectionSize(kFlexDefaultRowHeightPx);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setFont(defaultFont());
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setItemDelegate(new FlexGridDelegate(this));
    colAlign_.assign(2, CellAlign::General);

    topPane_ = new FlexGridPane(this, FlexGridPane::Area::Top);
    leftPane_ = new FlexGridPane(this, FlexGridPane::Area::Left);
    cornerPane_ = new FlexGridPane(this, FlexGridPane::Area::Corner);
    // The panes show the grid's own sizes.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        for (FlexGridPane* pane : {topPane_, leftPane_, cornerPane_}) pane->setColumnWidth(col, size);
        if (col < fixedCols_) placePanes();
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int row, int, int size) {
        for (FlexGridPane* pane : {topPane_, leftPane_, cornerPane_}) pane->setRowHeight(row, size);
        if (row < fixedRows_) placePanes();
    });
    applySelection();
    placePanes();
}

FlexGrid::~FlexGrid()
{
    // The fixed panes follow the grid's model and scroll bars: they go first, while the grid is
    // still whole, not among the children the widget base deletes after the grid is gone.
    delete cornerPane_;
    delete leftPane_;
    delete topPane_;
}

QFont FlexGrid::defaultFont()
{
    // Two digits and three-digit counts fit a 320-twip column with the cell margins.
    return songFace(9);
}

namespace {
// The width of a cell whose text advances `advance` pixels: the margin on each side and the line.
int cellRoom(int advance) { return advance + 2 * kFlexCellMarginPx + kFlexGridLinePx; }
}  // namespace

int FlexGrid::textRoomPixels(const QString& text, const QFont& font)
{
    return cellRoom(QFontMetrics(font).horizontalAdvance(text));
}

int FlexGrid::textWidthTwips(const QString& text) const
{
    return pixelsToTwips(textRoomPixels(text, font()));
}

int FlexGrid::Rows() const { return cells_->rowCount(); }

int FlexGrid::Cols() const { return cells_->columnCount(); }

bool FlexGrid::inGrid(int row, int col) const { return cells_->inGrid(row, col); }

void FlexGrid::setRows(int rows)
{
    rows = std::max(rows, 0);
    cells_->setRowCount(rows);
    fixedRows_ = std::min(fixedRowsWanted_, rows);
    placePanes();
    clampSelection();
}

void FlexGrid::setCols(int cols)
{
    cols = std::max(cols, 0);
    cells_->setColumnCount(cols);
    colAlign_.resize(size_t(cols), CellAlign::General);
    fixedCols_ = std::min(fixedColsWanted_, cols);
    placePanes();
    clampSelection();
}

void FlexGrid::setFixedRows(int rows)
{
    fixedRowsWanted_ = std::max(rows, 0);
    fixedRows_ = std::min(fixedRowsWanted_, Rows());
    placePanes();
    viewport()->update();
}

void FlexGrid::setFixedCols(int cols)
{
    fixedColsWanted_ = std::max(cols, 0);
    fixedCols_ = std::min(fixedColsWanted_, Cols());
    placePanes();
    viewport()->update();
}

const FlexCellFormat* FlexGrid::formatAt(int row, int col) const
{
    return inGrid(row, col) ? &std::as_const(*cells_).format(row, col) : nullptr;
}

void FlexGrid::notifyCell(int row, int col)
{
    if (!redraw_) return;
    // A window fills thousands of cells in one go: the views (the grid and its three fixed panes)
    // hear of them once, as one changed block, when control returns to the event loop.
    if (!changed_) {
        changed_ = QRect(col, row, 1, 1);
        QMetaObject::invokeMethod(this, &FlexGrid::flushChangedCells, Qt::QueuedConnection);
    } else {
        *changed_ = changed_->united(QRect(col, row, 1, 1));
    }
}

void FlexGrid::flushChangedCells()
{
    if (!changed_) return;
    const QRect block = *changed_;
    changed_.reset();
    if (redraw_) cells_->cellsChanged(block);
}

void FlexGrid::notifyAll()
{
    if (redraw_) cells_->cellsChanged(QRect(0, 0, Cols(), Rows()));
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    return inGrid(row, col) ? cells_->text(row, col) : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    if (!inGrid(row, col) || cells_->text(row, col) == text) return;
    cells_->setText(row, col, text);
    notifyCell(row, col);
}

int FlexGrid::ColWidth(int col) const
{
    return col >= 0 && col < Cols() ? pixelsToTwips(columnWidth(col)) : 0;
}

void FlexGrid::setColWidth(int col, int twips)
{
    const int px = std::max(twipsToPixels(twips), 0);
    if (col == -1) {
        for (int c = 0; c < Cols(); ++c) setColumnWidth(c, px);
    } else if (col >= 0 && col < Cols()) {
        setColumnWidth(col, px);
    }
}

namespace {

// Widths of texts in one face. Shaping a whole text is the costly part of measuring it, and a
// column of a long history holds thousands of different texts. The sum of a plain text's character
// widths (each looked up once) is cheap and, for the characters grids hold (digits, letters,
// spaces, signs), differs from the text's width by its kerning, a fraction of a character.
class TextWidths {
public:
    explicit TextWidths(const QFont& font) : face_(font), exactFace_(font), slack_(2 * exactFace_.averageCharWidth())
    {
        chars_.fill(-1);
    }
    // The kerning the estimates allow for.
    int slack() const { return slack_; }
    // The sum of the text's character widths; nothing when it holds other than plain characters.
    std::optional<int> estimate(const QString& text)
    {
        qreal sum = 0;
        for (const QChar ch : text) {
            if (ch.unicode() >= chars_.size()) return std::nullopt;
            qreal& w = chars_[ch.unicode()];
            if (w < 0) w = face_.horizontalAdvance(ch);
            sum += w;
        }
        return qCeil(sum);
    }
    int exact(const QString& text) const { return exactFace_.horizontalAdvance(text); }

private:
    QFontMetricsF face_;
    QFontMetrics exactFace_;
    int slack_;
    std::array<qreal, 128> chars_{};
};

}  // namespace

void FlexGrid::widenColToTexts(int col)
{
    if (col < 0 || col >= Cols()) return;
    QFont boldFont = font();
    boldFont.setBold(true);
    TextWidths faces[2] = {TextWidths(font()), TextWidths(boldFont)};
    struct Estimate {
        int width;
        int row;
        bool bold;
    };
    std::vector<Estimate> estimates;
    int widest = 0;
    for (int r = 0; r < Rows(); ++r) {
        const QString& text = cells_->text(r, col);
        if (text.isEmpty()) continue;
        const bool bold = std::as_const(*cells_).format(r, col).bold;
        if (const auto e = faces[bold].estimate(text)) {
            estimates.push_back({*e, r, bold});
        } else {
            widest = std::max(widest, faces[bold].exact(text));
        }
    }
    // Widest estimate first; only the texts that may be wider than the widest measured so far are
    // measured, each text once.
    std::sort(estimates.begin(), estimates.end(), [this, col](const Estimate& a, const Estimate& b) {
        if (a.width != b.width) return a.width > b.width;
        if (a.bold != b.bold) return a.bold;
        return cells_->text(a.row, col) < cells_->text(b.row, col);
    });
    const int slack = std::max(faces[0].slack(), faces[1].slack());
    const Estimate* last = nullptr;
    for (const Estimate& e : estimates) {
        if (e.width + slack <= widest) break;
        const QString& text = cells_->text(e.row, col);
        if (last && last->bold == e.bold && cells_->text(last->row, col) == text) continue;
        last = &e;
        widest = std::max(widest, faces[e.bold].exact(text));
    }
    if (widest > 0 && cellRoom(widest) > columnWidth(col)) setColumnWidth(col, cellRoom(widest));
}

int FlexGrid::RowHeight(int row) const
{
    return row >= 0 && row < Rows() ? pixelsToTwips(rowHeight(row)) : 0;
}

void FlexGrid::setRowHeight(int row, int twips)
{
    const int px = std::max(twipsToPixels(twips), 0);
    if (row == -1) {
        verticalHeader()->setDefaultSectionSize(px);
        for (FlexGridPane* pane : {topPane_, leftPane_, cornerPane_}) pane->verticalHeader()->setDefaultSectionSize(px);
        for (int r = 0; r < Rows(); ++r) verticalHeader()->resizeSection(r, px);
    } else if (row >= 0 && row < Rows()) {
        verticalHeader()->resizeSection(row, px);
    }
}

void FlexGrid::setRow(int row)
{
    row_ = rowSel_ = row;
    clampSelection();
}

void FlexGrid::setCol(int col)
{
    col_ = colSel_ = col;
    clampSelection();
}

void FlexGrid::setRowSel(int row)
{
    rowSel_ = row;
    clampSelection();
}

void FlexGrid::setColSel(int col)
{
    colSel_ = col;
    clampSelection();
}

void FlexGrid::clampSelection()
{
    const int lastRow = std::max(Rows() - 1, 0), lastCol = std::max(Cols() - 1, 0);
    row_ = std::clamp(row_, 0, lastRow);
    rowSel_ = std::clamp(rowSel_, 0, lastRow);
    col_ = std::clamp(col_, 0, lastCol);
    colSel_ = std::clamp(colSel_, 0, lastCol);
    showSelection();
}

void FlexGrid::showSelection()
{
    // Windows set Row and Col once per cell while they fill a grid; the view catches up once.
    if (selectionPending_) return;
    selectionPending_ = true;
    QMetaObject::invokeMethod(this, &FlexGrid::applySelection, Qt::QueuedConnection);
}

void FlexGrid::applySelection()
{
    if (!redraw_) return;  // caught up when Redraw is turned on
    selectionPending_ = false;
    QItemSelectionModel* sel = selectionModel();
    if (!sel) return;
    settingSelection_ = true;
    const QModelIndex a = model()->index(std::min(row_, rowSel_), std::min(col_, colSel_));
    const QModelIndex b = model()->index(std::max(row_, rowSel_), std::max(col_, colSel_));
    if (Rows() == 0 || Cols() == 0 || (a == b && !userPicked_)) {
        // Until the user picks a cell, the cell the program left current is not shown as one.
        sel->clear();
    } else {
        // Moving the current cell from code does not scroll the grid.
        const bool scrolls = hasAutoScroll();
        setAutoScroll(false);
        sel->setCurrentIndex(model()->index(row_, col_), QItemSelectionModel::NoUpdate);
        setAutoScroll(scrolls);
        // A single current cell is not a selection: it keeps the colours the window gave it (the
        // views paint a selected cell's background in the selection colour).
        if (a == b)
            sel->clearSelection();
        else
            sel->select(QItemSelection(a, b), QItemSelectionModel::ClearAndSelect);
    }
    settingSelection_ = false;
}

Colour FlexGrid::CellBackColor(int row, int col) const
{
    const FlexCellFormat* f = formatAt(row, col);
    return f ? f->back : 0;
}

Colour FlexGrid::CellForeColor(int row, int col) const
{
    const FlexCellFormat* f = formatAt(row, col);
    return f ? f->fore : 0;
}

void FlexGrid::setCellBackColor(int row, int col, Colour colour) { setCellColour(row, col, &FlexCellFormat::back, colour); }

void FlexGrid::setCellForeColor(int row, int col, Colour colour) { setCellColour(row, col, &FlexCellFormat::fore, colour); }

void FlexGrid::setCellColour(int row, int col, Colour FlexCellFormat::*field, Colour colour)
{
    const FlexCellFormat* f = formatAt(row, col);
    if (!f || f->*field == colour) return;  // a cell without formats reads as colour 0
    cells_->format(row, col).*field = colour;
    notifyCell(row, col);
}

bool FlexGrid::CellFontBold(int row, int col) const
{
    const FlexCellFormat* f = formatAt(row, col);
    return f && f->bold;
}

void FlexGrid::setCellFontBold(int row, int col, bool bold)
{
    const FlexCellFormat* f = formatAt(row, col);
    if (!f || f->bold == bold) return;
    cells_->format(row, col).bold = bold;
    notifyCell(row, col);
}

CellAlign FlexGrid::CellAlignment(int row, int col) const
{
    const FlexCellFormat* f = formatAt(row, col);
    return f && f->align >= 0 ? CellAlign(f->align) : ColAlignment(col);
}

void FlexGrid::setCellAlignment(int row, int col, CellAlign align)
{
    const FlexCellFormat* f = formatAt(row, col);
    if (!f || f->align == int(align)) return;
    cells_->format(row, col).align = qint8(align);
    notifyCell(row, col);
}

CellAlign FlexGrid::ColAlignment(int col) const
{
    return col >= 0 && size_t(col) < colAlign_.size() ? colAlign_[size_t(col)] : CellAlign::General;
}

void FlexGrid::setColAlignment(int col, CellAlign align)
{
    if (col == -1) {
        std::fill(colAlign_.begin(), colAlign_.end(), align);
    } else if (col >= 0 && size_t(col) < colAlign_.size()) {
        colAlign_[size_t(col)] = align;
    }
    viewport()->update();
}

void FlexGrid::Clear()
{
    userPicked_ = false;
    cells_->clearCells();
    notifyAll();
    dropSelection();
}

void FlexGrid::dropSelection()
{
    rowSel_ = row_;
    colSel_ = col_;
    showSelection();
}

void FlexGrid::setRedraw(bool on)
{
    if (redraw_ == on) return;
    redraw_ = on;
    if (!on) {  // a fill begins: the cells the old selection covered get new contents
        userPicked_ = false;
        dropSelection();
    }
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(this), static_cast<QAbstractItemView*>(topPane_),
                                    static_cast<QAbstractItemView*>(leftPane_),
                                    static_cast<QAbstractItemView*>(cornerPane_)}) {
        view->viewport()->setUpdatesEnabled(on);
    }
    if (on) {
        notifyAll();
        if (selectionPending_) applySelection();
        placePanes();
        viewport()->update();
    }
}

void FlexGrid::setBorderStyle(int style)
{
    setFrameShape(style == 0 ? QFrame::NoFrame : QFrame::StyledPanel);
    placePanes();
}

void FlexGrid::setScrollBars(int bars)
{
    scrollBars_ = std::clamp(bars, 0, 3);
    setHorizontalScrollBarPolicy(scrollBars_ & 1 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(scrollBars_ & 2 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void FlexGrid::Sort(GridSort order)
{
    const int r1 = std::min(row_, rowSel_), r2 = std::max(row_, rowSel_);
    const int c1 = std::min(col_, colSel_), c2 = std::max(col_, colSel_);
    if (r2 <= r1 || r2 >= Rows() || c2 >= Cols()) return;
    const int n = r2 - r1 + 1, keyCols = c2 - c1 + 1;

    std::vector<SortKey> keys(size_t(n) * size_t(keyCols));
    for (int r = 0; r < n; ++r) {
        for (int k = 0; k < keyCols; ++k) {
            SortKey& key = keys[size_t(r) * size_t(keyCols) + size_t(k)];
            key.text = TextMatrix(r1 + r, c1 + k);
            if (order == GridSort::NumericAscending || order == GridSort::NumericDescending) {
                key.number = readLenient(key.text);
            } else {
                key.number = readStrict(key.text);
            }
        }
    }
    const bool descending = order == GridSort::GenericDescending || order == GridSort::NumericDescending;
    const std::vector<int> perm = stableOrder(n, [&](int a, int b) {
        for (int k = 0; k < keyCols; ++k) {
            const int c = compareCells(keys[size_t(a) * size_t(keyCols) + size_t(k)],
                                       keys[size_t(b) * size_t(keyCols) + size_t(k)], order);
            if (c != 0) return descending ? c > 0 : c < 0;
        }
        return false;
    });

    cells_->reorderRows(r1, perm);  // whole rows, texts and formats together
    if (redraw_) cells_->cellsChanged(QRect(0, r1, Cols(), n));
}

int FlexGrid::fixedHeight() const
{
    int h = 0;
    for (int r = 0; r < fixedRows_; ++r) h += rowHeight(r);
    return h;
}

int FlexGrid::fixedWidth() const
{
    int w = 0;
    for (int c = 0; c < fixedCols_; ++c) w += columnWidth(c);
    return w;
}

void FlexGrid::placePanes()
{
    if (!topPane_) return;  // still being built
    const QRect vp = viewport()->geometry();
    const int h = std::min(fixedHeight(), vp.height()), w = std::min(fixedWidth(), vp.width());
    topPane_->setGeometry(vp.x(), vp.y(), vp.width(), h);
    leftPane_->setGeometry(vp.x(), vp.y(), w, vp.height());
    cornerPane_->setGeometry(vp.x(), vp.y(), w, h);
    topPane_->setVisible(h > 0);
    leftPane_->setVisible(w > 0);
    cornerPane_->setVisible(h > 0 && w > 0);
    leftPane_->raise();
    topPane_->raise();
    cornerPane_->raise();
    if (focusRim_) focusRim_->raise();  // the focus shows over the header rows and columns too
}

void FlexGrid::updateGeometries()
{
    QTableView::updateGeometries();
    placePanes();
    if (focusRim_) focusRim_->setGeometry(rect());
}

void FlexGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    QTableView::scrollTo(index, hint);
    if (!index.isValid()) return;
    // Keep the cell out from under the header rows and columns.
    if (index.row() >= fixedRows_) {
        QScrollBar* bar = verticalScrollBar();
        while (bar->value() > bar->minimum() && visualRect(index).top() < fixedHeight()) bar->setValue(bar->value() - 1);
    }
    if (index.column() >= fixedCols_) {
        QScrollBar* bar = horizontalScrollBar();
        while (bar->value() > bar->minimum() && visualRect(index).left() < fixedWidth()) bar->setValue(bar->value() - 1);
    }
}

QModelIndex FlexGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // The keys move among the data cells: the header rows and columns are never current.
    const QModelIndex to = QTableView::moveCursor(action, modifiers);
    if (!to.isValid() || Rows() <= fixedRows_ || Cols() <= fixedCols_) return to;
    return model()->index(std::max(to.row(), fixedRows_), std::max(to.column(), fixedCols_));
}

QItemSelectionModel::SelectionFlags FlexGrid::selectionCommand(const QModelIndex&, const QEvent*) const
{
    // The grid makes its selections itself (applySelection). Where the view moves the current cell
    // on its own (the arrow keys, Home/End, Page Up/Down), the cell becomes current alone: the old
    // selection goes and the cell is not selected, so it keeps its colours under the focus frame.
    return QItemSelectionModel::Clear;
}

void FlexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    announceCurrent(current);
    QAbstractItemView::currentChanged(current, previous);  // not QTableView's: its event numbers cells its own way
    showFocusRim();
    if (settingSelection_ || !current.isValid()) return;
    userPicked_ = true;
    row_ = rowSel_ = current.row();
    col_ = colSel_ = current.column();
}

void FlexGrid::focusInEvent(QFocusEvent* event)
{
    // The focus coming to a grid without a current cell (by Tab, with the window, from the
    // program) picks none: the view would make its first cell current. The first arrow key does.
    const bool picks = userPicked_;
    if (!picks) settingSelection_ = true;
    QTableView::focusInEvent(event);
    if (!picks) {
        if (QItemSelectionModel* sel = selectionModel()) sel->clearCurrentIndex();
        settingSelection_ = false;
    }
    showFocusRim();
}

void FlexGrid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    showFocusRim();
}

void FlexGrid::showFocusRim()
{
    const bool shown = hasFocus() && !currentIndex().isValid();
    if (!shown && !focusRim_) return;
    if (!focusRim_) focusRim_ = new FlexGridFocusRim(this);
    focusRim_->setGeometry(rect());
    focusRim_->raise();
    focusRim_->setVisible(shown);
}

}  // namespace xylp
