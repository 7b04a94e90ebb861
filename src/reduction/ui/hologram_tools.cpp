// The hologram window's plot: drawing it, the toolbar of tools, the mouse on the plot and the
// markers drawn over it.
#include "platform/ui/named_widget.h"
#include "platform/ui/picture_box.h"
#include "reduction/ui/hologram_info_window.h"
#include "reduction/ui/hologram_window.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QStyle>
#include <QToolBar>
#include <charconv>

namespace xylp {

// The markers over the plot (Shape1(0), Shape1(1), Line1, Line2), in plot units; they are drawn
// over the picture, never into it.
class PlotMarkers : public QWidget {
public:
    // A child of the picture, so it moves along when the picture is panned. Mouse events pass
    // through it to the picture, where Form_z's event filter turns them into tool actions, and its
    // own filter on the picture keeps the two the same size.
    explicit PlotMarkers(PictureBox* picture) : QWidget(picture), picture_(picture)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        picture->installEventFilter(this);
        setGeometry(picture->rect());
    }
    // For a circle only a is used; for a line a and b are its ends. The array below is indexed by
    // Form_z::Marker, so its order and size must follow that enum.
    struct Marker {
        bool visible = false;
        QPointF a, b;
    };
    std::array<Marker, 4> markers;
    void changed() { update(); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) setGeometry(picture_->rect());
        // False lets the picture go on to handle its own resize.
        return false;
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Converting at paint time keeps a marker at its plot position after the picture's scale
        // or size has changed.
        auto px = [this](QPointF v) { return QPointF(picture_->toPixel(v.x(), v.y())); };
        for (int s : {Form_z::Shape1_0, Form_z::Shape1_1}) {
            if (!markers[size_t(s)].visible) continue;
            p.setPen(Qt::red);
            p.setBrush(Qt::red);
            // The point is the top left corner of the 8 by 8 pixel box, not the circle's centre.
            p.drawEllipse(QRectF(px(markers[size_t(s)].a), QSizeF(8, 8)));
        }
        const std::pair<Form_z::Marker, QColor> lines[] = {{Form_z::Line1, Qt::red}, {Form_z::Line2, Qt::blue}};
        for (const auto& [m, colour] : lines) {
            if (!markers[size_t(m)].visible) continue;
            p.setPen(QPen(colour, 2));
            p.drawLine(px(markers[size_t(m)].a), px(markers[size_t(m)].b));
        }
    }

private:
    PictureBox* picture_;
};

namespace {
// The shortest text of a single-precision number.
QString singleText(double v)
{
    char buffer[32];
    // Narrowing to float first gives the short text: 0.1 is written as "0.1", not with the digits
    // of its double expansion. to_chars writes no terminator, so the length is taken from r.ptr.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, float(v));
    return QString::fromLatin1(buffer, qsizetype(r.ptr - buffer));
}

struct ToolDef {
    const char* tip;
    QStyle::StandardPixmap icon;
};
// Positions 1..19; a null tip is a separator.
const ToolDef kTools[19] = {
    {"打开地图", QStyle::SP_DialogOpenButton}, {"保存地图", QStyle::SP_DialogSaveButton},
    {"打印", QStyle::SP_FileDialogDetailedView}, {nullptr, QStyle::SP_CustomBase},
    {"平移", QStyle::SP_ArrowUp}, {"放大", QStyle::SP_ArrowForward}, {"缩小", QStyle::SP_ArrowBack},
    {"全图显示", QStyle::SP_DesktopIcon}, {"单选", QStyle::SP_DialogYesButton}, {"框选", QStyle::SP_FileDialogListView},
    {"圆选", QStyle::SP_DialogApplyButton}, {"多边形选择", QStyle::SP_FileDialogContentsView},
    {"取消选择", QStyle::SP_DialogCancelButton}, {"信息查询", QStyle::SP_MessageBoxInformation},
    {"测量距离", QStyle::SP_ToolBarHorizontalExtensionButton}, {"测量面积", QStyle::SP_ToolBarVerticalExtensionButton},
    {"图层控制", QStyle::SP_FileDialogNewFolder}, {nullptr, QStyle::SP_CustomBase}, {"关于", QStyle::SP_MessageBoxQuestion},
};
}  // namespace

// The index in tools_ is the toolbar position, and separators take up a position too (4 and 18).
// toolClicked, tool_mode and the mouse handlers all use these numbers, so inserting a tool in
// kTools shifts them everywhere.
void Form_z::buildToolbar()
{
    Toolbar1 = named(new QToolBar, QStringLiteral("Toolbar1"));
    for (int pos = 1; pos <= 19; ++pos) {
        const ToolDef& t = kTools[pos - 1];
        if (!t.tip) {
            tools_[size_t(pos)] = Toolbar1->addSeparator();
            continue;
        }
        QAction* a = Toolbar1->addAction(style()->standardIcon(t.icon), QString::fromUtf8(t.tip));
        a->setToolTip(QString::fromUtf8(t.tip));
        a->setObjectName(QStringLiteral("Tool%1").arg(pos));
        // No separator lies within 5..16, so toolClicked can set the checked state over the whole
        // range.
        a->setCheckable(pos >= 5 && pos <= 16);
        tools_[size_t(pos)] = a;
        // The tools take the keyboard as the hover buttons do: Tab stops at each, Space or Enter
        // presses it.
        Toolbar1->widgetForAction(a)->setFocusPolicy(Qt::TabFocus);
        connect(a, &QAction::triggered, this, [this, pos] { toolClicked(pos); });
    }
}

bool Form_z::markerVisible(Marker m) const { return markers_ && markers_->markers[size_t(m)].visible; }

// Positions 5 to 12 and 15 become the active tool. 13 and 14 act once and leave tool_mode alone,
// so a later drag still works as the tool chosen before them.
void Form_z::toolClicked(int position)
{
    // Buttons 5..16 are one group: all released, then the clicked one shown pressed.
    for (int p = 5; p <= 16; ++p) tools_[size_t(p)]->setChecked(p == position);
    if (!markers_) markers_ = new PlotMarkers(Picture1);
    switch (position) {
    case 5: case 6: case 7: case 9: case 11: case 12:
        tool_mode = position;
        break;
    case 8:
        tool_mode = 8;
        // Undoes any panning: the picture returns to the frame's corner and size before it is
        // drawn again.
        Picture1->setGeometry(0, 0, Frame1->width(), Frame1->height());
        plot_draw_points();
        break;
    case 10: case 15:
        tool_mode = position;
        markers_->markers[Line2].visible = true;
        break;
    case 13:
        // The markers are hidden but keep their coordinates, and the active tool stays in force.
        for (auto& m : markers_->markers) m.visible = false;
        break;
    case 14:
        info()->show();
        break;
    default:  // 1-3, 16, 17, 19: no action
        break;
    }
    markers_->changed();
}

// Reads the point file again on each call and lays out the last shownDraws() draws. Scale has to
// come before the first Line, as everything after it is given in plot units; toPlot and the
// markers go on using that scale.
void Form_z::plot_draw_points()
{
    showArea(plotArea_);
    PictureBox* pic = Picture1;
    pic->Cls();
    const int N = state_.last_draw_index;
    plot_ = hologramPlot(readPointFile(folder_, N), shownDraws(), N);
    pic->Scale(plot_.left, plot_.top, plot_.right, plot_.bottom);
    // The range ends at 1 or more because Qt shows a bar with range 0 to 0 as a busy indicator.
    ProgressBar1->setRange(0, std::max(1, plot_.span));
    int step = 0;
    // Later strokes cover earlier ones: a faint level line across the plot at q, the red segment,
    // the label at its end, then the blue dot at its start.
    for (const PlotSegment& s : plot_.segments) {
        ProgressBar1->setValue(++step);
        pic->setDrawStyle(DrawStyle::Dot);
        pic->setDrawWidth(1);
        pic->Line(plot_.left, s.q, plot_.right, s.q, rgb(235, 235, 235));
        pic->setDrawWidth(2);
        pic->Line(s.startX, s.startY, s.endX, s.endY, rgb(255, 0, 0));
        pic->setDrawStyle(DrawStyle::Solid);
        pic->setDrawWidth(1);
        pic->setForeColor(0);
        pic->setCurrentX(s.endX);
        pic->setCurrentY(s.endY);
        pic->PrintApart(s.label);
        pic->setFillStyle(FillStyle::Solid);
        pic->setFillColor(rgb(0, 0, 255));
        pic->Circle(s.startX, s.startY, 0.1, rgb(0, 0, 255));
        pic->setFillStyle(FillStyle::Transparent);
    }
}

// Linear in both axes: with ScaleLeft 0, ScaleWidth 40 and a picture 600 pixels wide, pixel 150
// becomes 0 + 150 * 40 / 600 = 10. The size is taken as 1 or more so that an empty picture does
// not divide by zero.
QPointF Form_z::toPlot(const QPoint& pixel) const
{
    const PictureBox* pic = Picture1;
    const double w = std::max(1, pic->width()), h = std::max(1, pic->height());
    return {pic->ScaleLeft() + pixel.x() * pic->ScaleWidth() / w, pic->ScaleTop() + pixel.y() * pic->ScaleHeight() / h};
}

// The picture's events are watched, not consumed: false is returned for them so the picture still
// handles them itself.
bool Form_z::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != Picture1) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton) mousePressed(toPlot(e->position().toPoint()));
        return false;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        mouseMoved(toPlot(e->position().toPoint()), e->buttons() & Qt::LeftButton);
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton) mouseReleased(toPlot(e->position().toPoint()));
        return false;
    }
    default:
        return false;
    }
}

void Form_z::mousePressed(QPointF at)
{
    if (!markers_) markers_ = new PlotMarkers(Picture1);
    press_ = at;
    // Starting the drag end at the press means a click without movement passes the same y twice to
    // showdata, not the end of an earlier drag.
    dragEnd_ = at;
    auto& m = markers_->markers;
    switch (tool_mode) {
    case 5: Picture1->setCursor(Qt::SizeAllCursor); break;
    case 6: case 7: Picture1->setCursor(Qt::CrossCursor); break;
    case 11: m[Shape1_0] = {true, at, at}; break;
    case 12: m[Shape1_1] = {true, at, at}; break;
    case 15:
        m[Line2].visible = true;
        measuring = true;
        break;
    default: break;
    }
    markers_->changed();
}

void Form_z::mouseMoved(QPointF at, bool leftHeld)
{
    // The coordinates are shown for every move, whichever tool is active and before any marker
    // exists.
    panel1_->setText(QStringLiteral("X: ") + singleText(at.x()) + QStringLiteral(" Y: ") + singleText(at.y()));
    if (!markers_) return;
    auto& m = markers_->markers;
    if (leftHeld && tool_mode == 9) {
        m[Line1] = {true, press_, at};
        // The list opens as soon as the drag starts, but its entries are set on release.
        info()->show();
        dragEnd_ = at;
    }
    if (leftHeld && tool_mode == 5) {
        // The picture follows the pointer within its frame.
        const double ppuX = Picture1->width() / std::max(1e-9, Picture1->ScaleWidth());
        // Positions are measured within the picture, which itself moves, so the offset from the
        // press is the step still to be made and is added to the current position. At 10 pixels
        // per unit, a pointer 3 units past the press asks for 30 pixels.
        const double ppuY = Picture1->height() / std::max(1e-9, Picture1->ScaleHeight());
        int left = Picture1->x() + int((at.x() - press_.x()) * ppuX);
        int top = Picture1->y() + int((at.y() - press_.y()) * ppuY);
        // Keeps the frame covered. With a frame 600 wide and a picture 1000 wide, left may run
        // from -400 to 0: a step to 25 becomes 0, while a step from -390 to -410 leaves the
        // picture at -390.
        if (left >= 1) left = 0;
        else if (left < Frame1->width() - Picture1->width()) left = Picture1->x();
        if (top >= 1) top = 0;
        else if (top < Frame1->height() - Picture1->height()) top = Picture1->y();
        Picture1->move(left, top);
    }
    // This line needs no button held: it runs from the last press to the pointer.
    if (tool_mode == 10) m[Line2] = {true, press_, at};
    if (tool_mode == 15 && measuring) {
        m[Line2] = {true, press_, at};
        // The distance is vertical only, in plot units: from y 12.5 to y 4 it reads 8.5, however
        // far apart the x values are.
        panel2_->setText(QStringLiteral("距离:") + singleText(std::abs(press_.y() - at.y())));
    }
    markers_->changed();
}

void Form_z::mouseReleased(QPointF at)
{
    if (!markers_) return;
    switch (tool_mode) {
    case 9:
        markers_->markers[Line1] = {true, press_, at};
        // The range runs from the press to the last drag position recorded by mouseMoved; the
        // release point itself only ends the drawn line.
        info()->setEntries(showdata(press_.y(), dragEnd_.y()));
        break;
    case 5: Picture1->unsetCursor(); break;
    case 6: case 7: plot_draw_points(); break;
    case 15: measuring = false; break;
    default: break;
    }
    markers_->changed();
}

}  // namespace xylp
