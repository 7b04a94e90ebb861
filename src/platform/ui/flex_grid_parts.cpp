#include "platform/ui/flex_grid_parts.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace xylp {

namespace {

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

QVariant FlexCell::data(int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::AccessibleTextRole:
        return text_;
    case Qt::BackgroundRole:
        return back_ ? QVariant(QBrush(QColor::fromRgb(back_))) : QVariant();
    case Qt::ForegroundRole:
        return fore_ ? QVariant(QBrush(QColor::fromRgb(fore_))) : QVariant();
    case Qt::FontRole:
        if (bold_) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case kFlexAlignRole:
        return align_ >= 0 ? QVariant(int(align_)) : QVariant();
    default:
        return QTableWidgetItem::data(role);
    }
}

void FlexCell::setData(int role, const QVariant& value)
{
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        text_ = value.toString();
    } else if (role == Qt::BackgroundRole || role == Qt::ForegroundRole) {
        const QColor c = value.value<QBrush>().color();
        (role == Qt::BackgroundRole ? back_ : fore_) = value.isValid() ? Colour(c.rgb() & 0xffffff) : 0;
    } else if (role == Qt::FontRole) {
        bold_ = value.value<QFont>().bold();
    }
    QTableWidgetItem::setData(role, value);  // lets the table repaint the cell
}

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

void FlexGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const int row = index.row(), col = index.column();
    const bool current = row == grid_->Row() && col == grid_->Col();
    const bool range = grid_->Row() != grid_->RowSel() || grid_->Col() != grid_->ColSel();
    const bool highlighted = range && !current && !grid_->isFixedCell(row, col) && (opt.state & QStyle::State_Selected);
    const QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;

    painter->save();
    painter->setClipRect(opt.rect);  // the cell without its grid lines
    if (highlighted) {
        painter->fillRect(opt.rect, opt.palette.brush(group, QPalette::Highlight));
    } else if (opt.backgroundBrush.style() != Qt::NoBrush) {
        painter->fillRect(opt.rect, opt.backgroundBrush);
    }
    if (!opt.text.isEmpty()) {
        painter->setFont(opt.font);
        painter->setPen(opt.palette.color(group, highlighted ? QPalette::HighlightedText : QPalette::Text));
        const QRect text = opt.rect.adjusted(kFlexCellMarginPx, 0, -kFlexCellMarginPx, 0);
        painter->drawText(text, int(opt.displayAlignment) | Qt::TextSingleLine | Qt::TextDontClip, opt.text);
    }
    if (current && (opt.state & QStyle::State_HasFocus)) {
        QStyleOptionFocusRect frame;
        frame.initFrom(grid_);
        frame.rect = opt.rect;
        frame.state |= QStyle::State_KeyboardFocusChange;
        frame.backgroundColor = opt.backgroundBrush.style() != Qt::NoBrush ? opt.backgroundBrush.color()
                                                                            : opt.palette.color(group, QPalette::Base);
        grid_->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, painter, grid_);
    }
    painter->restore();
}

FlexGridPane::FlexGridPane(FlexGrid* grid, Area area) : QTableView(grid), grid_(grid), area_(area)
{
    setModel(grid->model());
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
    viewport()->setMouseTracking(true);
    viewport()->installEventFilter(this);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, &FlexGridPane::followGrid);
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, &FlexGridPane::followGrid);
}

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
        QCoreApplication::sendEvent(grid_->viewport(), event);
        return true;
    default:
        return QTableView::eventFilter(watched, event);
    }
}

}  // namespace xylp
