/*
 * Stores a grid's cells, paints them and shows its header areas in panes that stay in step with
 * it. The model keeps texts and formats in flat row-by-row vectors, which views read through
 * data(). The delegate combines those values with the grid's current cell, selection and column
 * alignment. Panes share the grid's model and selection, hand it their mouse and wheel events and
 * copy its scroll position. Setting texts or formats and reordering rows emit nothing, so views
 * hear of them through cellsChanged.
 */
#include "platform/ui/flex_grid_parts.h"

#include "platform/ui/focus_frame.h"

#include <QCoreApplication>
#include <QFont>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <type_traits>

namespace xylp {

namespace {

// General is settled first, from the text: what readStrict accepts goes right, the rest left.
// Codes 0 to 8 split in two: 7 gives 7 / 3 = 2, right, and 7 % 3 = 1, centred vertically.
Qt::Alignment alignmentFlags(CellAlign align, const QString& text)
{
    if (align == CellAlign::General) {
        return (readStrict(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    const int code = int(align);
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[code / 3] | vertical[code % 3];
}

}  // namespace

// An empty text, a zero colour and a negative align come back as an invalid QVariant, which is how
// the delegate knows to use the header colour or the column's alignment instead.
QVariant FlexGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !inGrid(index.row(), index.column())) return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::AccessibleTextRole: {
        const QString& t = text(index.row(), index.column());
        return t.isEmpty() ? QVariant() : QVariant(t);
    }
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        const FlexCellFormat& f = format(index.row(), index.column());
        const Colour c = role == Qt::BackgroundRole ? f.back : f.fore;
        return c ? QVariant(QBrush(QColor::fromRgb(c))) : QVariant();
    }
    case Qt::FontRole:
        if (format(index.row(), index.column()).bold) {
            QFont f;  // only the weight: the view keeps the grid's face
            f.setBold(true);
            return f;
        }
        return {};
    case kFlexAlignRole: {
        const int align = format(index.row(), index.column()).align;
        return align >= 0 ? QVariant(align) : QVariant();
    }
    default:
        return {};
    }
}

Qt::ItemFlags FlexGridModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void FlexGridModel::setText(int row, int col, const QString& text)
{
    // Most cells hold a number of a few digits: a grid of 200,000 such cells keeps one copy of each
    // instead of a string allocation per cell.
    constexpr qsizetype kShortText = 4;
    QString& cell = texts_[at(row, col)];
    if (!text.isEmpty() && text.size() <= kShortText) {
        // insert returns the copy already in the set, if any, so a thousand cells of "12" share
        // one buffer.
        cell = *shortTexts_.insert(text);
    } else {
        cell = text;
    }
}

const FlexCellFormat& FlexGridModel::format(int row, int col) const
{
    static const FlexCellFormat none;
    return formats_.empty() ? none : formats_[at(row, col)];
}

// On a non-const model even a read picks this overload and makes the store. The reference holds
// only until the grid is resized or cleared.
FlexCellFormat& FlexGridModel::format(int row, int col)
{
    if (formats_.empty()) formats_.resize(texts_.size());
    return formats_[at(row, col)];
}

// Qt needs the begin call while rowCount() gives the old count and the end call once it gives the
// new one: growing from 3 to 5 announces rows 3 to 4. Rows lie end to end, so kept cells stay at
// their index.
void FlexGridModel::setRowCount(int rows)
{
    rows = std::max(rows, 0);
    if (rows == rows_) return;
    const size_t cells = size_t(rows) * size_t(cols_);
    if (rows > rows_) {
        beginInsertRows({}, rows_, rows - 1);
    } else {
        beginRemoveRows({}, rows, rows_ - 1);
    }
    texts_.resize(cells);
    if (!formats_.empty()) formats_.resize(cells);
    const bool more = rows > rows_;
    rows_ = rows;
    if (more) {
        endInsertRows();
    } else {
        endRemoveRows();
    }
}

void FlexGridModel::setColumnCount(int cols)
{
    cols = std::max(cols, 0);
    if (cols == cols_) return;
    const bool more = cols > cols_;
    if (more) {
        beginInsertColumns({}, cols_, cols - 1);
    } else {
        beginRemoveColumns({}, cols, cols_ - 1);
    }
    // Every row's cells move to their place in the wider or narrower rows.
    const size_t keep = size_t(std::min(cols, cols_)), cells = size_t(rows_) * size_t(cols);
    // cols_ must keep the old width until both stores are moved. From 3 to 5 columns, row 1's
    // cells go from 3..5 to 5..7; from 5 to 3, keep is 3 and each row loses its last two.
    const auto relaid = [&](auto& store) {
        std::remove_reference_t<decltype(store)> out(store.empty() ? 0 : cells);
        for (size_t r = 0; !store.empty() && r < size_t(rows_); ++r)
            std::move(store.begin() + std::ptrdiff_t(r * size_t(cols_)), store.begin() + std::ptrdiff_t(r * size_t(cols_) + keep),
                      out.begin() + std::ptrdiff_t(r * size_t(cols)));
        store.swap(out);
    };
    relaid(texts_);
    relaid(formats_);
    // A grid without columns had an empty store, which relaid leaves empty; here it gets its
    // cells.
    texts_.resize(cells);
    cols_ = cols;
    if (more) {
        endInsertColumns();
    } else {
        endRemoveColumns();
    }
}

// The grid keeps its size; swapping in fresh vectors also releases the old ones' memory.
void FlexGridModel::clearCells()
{
    std::vector<QString>(texts_.size()).swap(texts_);
    std::vector<FlexCellFormat>().swap(formats_);
    shortTexts_.clear();
}

// Rows are gathered in a second vector so that none is overwritten before it is read. With first 2
// and order {1, 0}, rows 2 and 3 change places. The order must name each row once: a repeated one
// would find its cells already moved out.
void FlexGridModel::reorderRows(int first, const std::vector<int>& order)
{
    const auto reordered = [&](auto& store) {
        if (store.empty()) return;
        const size_t cols = size_t(cols_), base = size_t(first) * cols;
        std::remove_reference_t<decltype(store)> moved(order.size() * cols);
        for (size_t i = 0; i < order.size(); ++i)
            std::move(store.begin() + std::ptrdiff_t(base + size_t(order[i]) * cols),
                      store.begin() + std::ptrdiff_t(base + size_t(order[i]) * cols + cols), moved.begin() + std::ptrdiff_t(i * cols));
        std::move(moved.begin(), moved.end(), store.begin() + std::ptrdiff_t(base));
    };
    reordered(texts_);
    reordered(formats_);
}

// A block is cut to the grid: columns 3 to 6 of a five-column grid report 3 to 4. One wholly
// outside emits nothing.
void FlexGridModel::cellsChanged(const QRect& block)
{
    const QRect cells = block.intersected(QRect(0, 0, cols_, rows_));
    if (cells.isEmpty()) return;
    emit dataChanged(index(cells.top(), cells.left()), index(cells.bottom(), cells.right()));
}

// The base call comes first because General alignment depends on option->text. A cell's own code
// from 0 to 9 wins over its column's.
void FlexGridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant code = index.data(kFlexAlignRole);
    const int c = code.isValid() ? code.toInt() : -1;
    const CellAlign align = c >= 0 && c <= 9 ? CellAlign(c) : grid_->ColAlignment(index.column());
    option->displayAlignment = alignmentFlags(align, option->text);
    if (grid_->isFixedCell(index.row(), index.column())) {
        if (!index.data(Qt::BackgroundRole).isValid()) option->backgroundBrush = grid_->palette().button();
        option->state &= ~QStyle::State_Selected;
    }
}

// With Row 2 and RowSel 4 in one column, selected rows 3 and 4 are highlighted while row 2, the
// current cell, keeps its own colours.
void FlexGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const int row = index.row(), col = index.column();
    const bool current = row == grid_->Row() && col == grid_->Col();
    const bool range = grid_->Row() != grid_->RowSel() || grid_->Col() != grid_->ColSel();
    const bool highlighted = range && !current && !grid_->isFixedCell(row, col) && (opt.state & QStyle::State_Selected);
    const QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;

    // The view's painter goes on to other cells, which must not inherit this clip, font or pen.
    painter->save();
    painter->setClipRect(opt.rect);  // the cell without its grid lines
    // A cell not shown as selected gets its own colour or the grid's, over whatever the view drew
    // beneath it for a selected cell.
    if (highlighted) {
        painter->fillRect(opt.rect, opt.palette.brush(group, QPalette::Highlight));
    } else if (opt.backgroundBrush.style() != Qt::NoBrush) {
        painter->fillRect(opt.rect, opt.backgroundBrush);
    } else if (opt.state & QStyle::State_Selected) {
        painter->fillRect(opt.rect, opt.palette.brush(group, QPalette::Base));
    }
    if (!opt.text.isEmpty()) {
        painter->setFont(opt.font);
        painter->setPen(opt.palette.color(group, highlighted ? QPalette::HighlightedText : QPalette::Text));
        const QRect text = opt.rect.adjusted(kFlexCellMarginPx, 0, -kFlexCellMarginPx, 0);
        // TextDontClip lets long text run on past the margin; the clip rectangle set above cuts it
        // at the cell's edge.
        painter->drawText(text, int(opt.displayAlignment) | Qt::TextSingleLine | Qt::TextDontClip, opt.text);
    }
    if (current && (opt.state & QStyle::State_HasFocus)) drawFocusFrame(*painter, opt.rect);
    painter->restore();
}

FlexGridFocusRim::FlexGridFocusRim(FlexGrid* grid) : QWidget(grid)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void FlexGridFocusRim::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawFocusRim(p, rect());
}

FlexGridPane::FlexGridPane(FlexGrid* grid, Area area) : QTableView(grid), grid_(grid), area_(area)
{
    setModel(grid->model());
    // This must follow setModel, which gives the view a new selection model of its own in place of
    // the grid's.
    setSelectionModel(grid->selectionModel());
    setItemDelegate(new FlexGridDelegate(grid));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    for (QHeaderView* h : {horizontalHeader(), verticalHeader()}) {
        h->setMinimumSectionSize(0);
        h->setSectionResizeMode(QHeaderView::Fixed);
    }
    horizontalHeader()->setDefaultSectionSize(grid->horizontalHeader()->defaultSectionSize());
    verticalHeader()->setDefaultSectionSize(grid->verticalHeader()->defaultSectionSize());
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAutoScroll(false);
    setWordWrap(false);
    // Moves with no button held must arrive too, for the resize cursor over cell edges.
    viewport()->setMouseTracking(true);
    viewport()->installEventFilter(this);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, &FlexGridPane::followGrid);
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, &FlexGridPane::followGrid);
}

// The corner follows neither bar. setValue clamps to the pane's own range.
void FlexGridPane::followGrid()
{
    if (area_ == Area::Top) horizontalScrollBar()->setValue(grid_->horizontalScrollBar()->value());
    if (area_ == Area::Left) verticalScrollBar()->setValue(grid_->verticalScrollBar()->value());
}

void FlexGridPane::updateGeometries()
{
    QTableView::updateGeometries();
    followGrid();  // the scroll range may only now allow the grid's position
}

// The pane passes itself to mouseIn because event positions are relative to its own viewport.
// Returning true keeps QTableView from also acting on the event.
bool FlexGridPane::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != viewport()) return QTableView::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        grid_->mouseIn(this, mouse);
        if (event->type() == QEvent::MouseButtonDblClick && mouse->button() == Qt::LeftButton) emit grid_->DblClick();
        return true;
    }
    case QEvent::Wheel:
        // The grid scrolls, and its scroll bars then move the pane through followGrid.
        QCoreApplication::sendEvent(grid_->viewport(), event);
        return true;
    default:
        return QTableView::eventFilter(watched, event);
    }
}

}  // namespace xylp
