/*
 * Supplies what the zone windows share: the tab strip with one frame per tab, the draw grids, the
 * number pads and the routines that draw trend and omission charts. Positions are written in twips
 * and turned into pixels, after which the fit functions widen boxes, frames and the window until
 * the captions show whole. The h_ and l_ functions store series counted from the shared state, and
 * the drawing functions read them, so counting comes first. In a chart the scale is set before
 * anything is placed, because labels and lines use chart units. Zones, columns and draws count
 * from 1, so vectors of widgets are read at index minus one.
 */
#include "charts/attributes1/ui/zone_trend_window.h"

#include "charts/template/ui/chart_window.h"
#include "platform/ui/control_names.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/picture_box.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <algorithm>
#include <climits>

namespace xylp {

namespace {

// Twips. The strip area below leaves 120 free on each side: 120 + 11640 + 120 = 11880 and 120 +
// 7460 + 120 = 7700.
constexpr int kZoneTrendWidth = 11880, kZoneTrendHeight = 7700;
const QRect kStrip(120, 120, 11640, 7460);
// The room left right of the right-hand column, and between it and what stands left of it.
constexpr int kRightMargin = 40, kColumnGap = 65;

// The width a box needs to show its caption whole beside its indicator in the face in use.
int widthForCaption(const QCheckBox* b)
{
    // The style tells how much of the present width is left for the caption; the rest is the
    // indicator and its spacing. A box 32 wide with 14 left for a caption of 20 needs 32 - 14 + 20
    // = 38. The result can be less than the present width, so callers take the larger.
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    const QRect text = b->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, b);
    return b->width() - text.width() + b->fontMetrics().horizontalAdvance(b->text());
}

// Widens `frame` so that it holds `right` (in its own pixels) and the margin `margin` after it.
void holdUpTo(QWidget* frame, int right, int margin)
{
    // Only ever grows the frame; its height stays.
    if (right + margin > frame->width()) frame->resize(right + margin, frame->height());
}

}  // namespace

ZoneTrendWindow::ZoneTrendWindow(SharedState& state, const ZoneLayout& layout, const QString& caption,
                                 const QStringList& tabs, int gridCount, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint),
      state_(state), layout_(layout), gridCount_(gridCount)
{
    setWindowTitle(caption);
    setFixedSize(twipsToPixels(kZoneTrendWidth), twipsToPixels(kZoneTrendHeight));
    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->setGeometry(twipsRect(kStrip.x(), kStrip.y(), kStrip.width(), 330));
    for (const QString& t : tabs) TabStrip1->addTab(t);
    // Connected after the tabs are added: the first tab added becomes current and emits
    // currentChanged, which would reach the virtual showTab() before the derived window is
    // constructed.
    connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });
    // The frames of the grids, zone, column and zone-kind tabs.
    const QString frameNames[] = {QStringLiteral("Frame1"), QStringLiteral("Frame2"), QStringLiteral("Frame6"),
                                  QStringLiteral("Frame3")};
    // The frames are stored in tab order, which TabStrip1_Click() relies on. Names exist for four
    // frames only; a further one would stay unnamed.
    for (int i = 0; i < int(tabs.size()); ++i) {
        auto* f = new QFrame(this);
        if (i < 4) f->setObjectName(frameNames[i]);
        f->setGeometry(twipsRect(kStrip.x(), kStrip.y() + 350, kStrip.width(), kStrip.height() - 300));
        f->setVisible(i == 0);
        frames_.push_back(f);
    }
    // The last grid starts on the newest draw: with 100 draws and 6 grids the first one shows draw
    // 95. With fewer draws than grids this falls below 1, and fbt() leaves the heading of those
    // grids empty.
    grid_first_draw_ = state_.last_draw_index - (gridCount - 1);
}

void ZoneTrendWindow::TabStrip1_Click()
{
    // The strip counts from 0, while showTab() and the view mode count from 1.
    const int tab = TabStrip1->currentIndex() + 1;
    for (size_t i = 0; i < frames_.size(); ++i) frames_[i]->setVisible(int(i) + 1 == tab);
    showTab(tab);
}

QLabel* ZoneTrendWindow::addLabel(QWidget* parent, const QString& name, const QString& text, LabelStyle style)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    // Keeps the guide lines of a chart visible behind the text.
    l->setAttribute(Qt::WA_TranslucentBackground);
    switch (style) {
    case LabelStyle::Title:
        l->setFont(ChartWindow::songti(12, true));
        ChartWindow::setTextColour(l, QColor(255, 0, 255));
        break;
    case LabelStyle::Axis:
        l->setFont(ChartWindow::songti(12, true));
        ChartWindow::setTextColour(l, QColor(192, 64, 0));
        break;
    case LabelStyle::Small:
        l->setFont(ChartWindow::songti(9, true));
        ChartWindow::setTextColour(l, QColor(192, 64, 0));
        break;
    case LabelStyle::Plain: break;
    }
    // Comes after the font is chosen, since the size depends on it. Labels created empty are
    // measured again when place() shows them.
    l->adjustSize();
    return l;
}

QPushButton* ZoneTrendWindow::addButton(QWidget* parent, const QString& name, const QString& text, const QRect& at,
                                        const QString& backColour)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(twipsRect(at));
    // A background colour also makes the caption bold; an empty string leaves the style untouched.
    if (!backColour.isEmpty()) b->setStyleSheet(QStringLiteral("background-color: %1; font-weight: bold;").arg(backColour));
    return b;
}

PictureBox* ZoneTrendWindow::addPicture(QWidget* parent, const QString& name, const QRect& at)
{
    auto* p = new PictureBox(parent);
    p->setObjectName(name);
    p->setGeometry(twipsRect(at));
    p->setBackColor(rgb(255, 255, 255));
    return p;
}

// The boxes are returned in caption order, and callers find a box by that position. `first`
// affects only the object names, and `at` receives the position counted from 0 and answers in
// twips.
std::vector<QCheckBox*> ZoneTrendWindow::addCheckBoxes(QWidget* parent, const QString& prefix, int first,
                                                       const QStringList& captions, const std::function<QRect(int)>& at)
{
    std::vector<QCheckBox*> boxes;
    for (int i = 0; i < int(captions.size()); ++i) {
        auto* b = new QCheckBox(captions[i], parent);
        b->setObjectName(prefix + u'_' + QString::number(first + i));
        const QRect r = at(i);
        b->setGeometry(twipsRect(r));
        boxes.push_back(b);
    }
    return boxes;
}

// Gives the boxes of a pad one common width, that of the widest caption, and moves the columns
// apart to match. The boxes must already stand at their written places, column by column, with
// perColumn above 0.
void ZoneTrendWindow::fitPad(const std::vector<QCheckBox*>& pad, int perColumn)
{
    if (pad.empty()) return;
    const QRect first = pad.front()->geometry();
    int width = first.width();
    for (const QCheckBox* b : pad) width = std::max(width, widthForCaption(b));
    // The box at index perColumn heads the second column, so its distance from the first is the
    // written column step. A pad of one column has no such box and uses the width instead.
    const int written = int(pad.size()) > perColumn ? pad[size_t(perColumn)]->x() - first.x() : first.width();
    // Keeps the written gap between columns: boxes 31 wide and 32 apart that grow to 40 are then
    // 41 apart.
    const int step = std::max(written, width + (written - first.width()));
    int right = 0;
    for (size_t i = 0; i < pad.size(); ++i) {
        QCheckBox* b = pad[i];
        // The integer division comes first and gives the column, which is then multiplied by the
        // step.
        b->setGeometry(first.x() + int(i) / perColumn * step, b->y(), width, b->height());
        // QRect::right() is the last pixel inside the rectangle, so 1 is added to get the edge.
        right = std::max(right, b->geometry().right() + 1);
    }
    holdUpTo(pad.front()->parentWidget(), right, first.x());
}

// Widens each box to its caption and pushes the later ones right as far as needed, never left of
// their written place.
void ZoneTrendWindow::fitRow(const std::vector<QCheckBox*>& row)
{
    // The written places are copied first because the loop overwrites the geometry that the gaps
    // are measured from.
    std::vector<QRect> written;
    for (const QCheckBox* b : row) written.push_back(b->geometry());
    int right = INT_MIN;
    for (size_t i = 0; i < row.size(); ++i) {
        // Boxes written as overlapping count as having no gap. With a written gap of 1, a first
        // box that grows from 0..59 to 0..70 pushes the second to 72.
        const int gap = i ? std::max(written[i].x() - written[i - 1].x() - written[i - 1].width(), 0) : 0;
        const int left = std::max(written[i].x(), right + gap);
        row[i]->setGeometry(left, written[i].y(), std::max(written[i].width(), widthForCaption(row[i])), written[i].height());
        right = row[i]->geometry().right() + 1;
    }
}

// Lines the widgets up on the rightmost left edge and the greatest width among them, then moves
// them clear of the row. Both must share a parent, since their coordinates are compared directly.
void ZoneTrendWindow::fitColumn(const std::vector<QWidget*>& column, const std::vector<QCheckBox*>& row)
{
    int left = 0, width = 0;
    for (const QWidget* w : column) {
        left = std::max(left, w->x());
        width = std::max(width, w->width());
    }
    // Only a box that overlaps a widget in height can push the column; boxes above or below it may
    // reach underneath.
    for (const QCheckBox* b : row)
        for (const QWidget* w : column)
            if (b->y() < w->geometry().bottom() && w->y() < b->geometry().bottom())
                left = std::max(left, b->geometry().right() + 1 + twipsToPixels(kColumnGap));
    for (QWidget* w : column) w->setGeometry(left, w->y(), width, w->height());
}

// Widens the window when a child sticks out, so it must run after every tab is filled. It never
// shrinks anything.
void ZoneTrendWindow::fitWidth()
{
    int right = 0;
    // Only direct children count, because the position of a deeper one is relative to another
    // widget.
    for (const QFrame* f : frames_)
        for (const QWidget* c : f->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) right = std::max(right, c->geometry().right() + 1);
    // If the farthest child ends at 800, the margin is 3 pixels and the frames are 776 wide,
    // everything grows by 27. Frames, strip and window get the same amount and so stay aligned.
    const int grow = right + twipsToPixels(kRightMargin) - frames_.front()->width();
    if (grow <= 0) return;
    for (QFrame* f : frames_) f->resize(f->width() + grow, f->height());
    TabStrip1->resize(TabStrip1->width() + grow, TabStrip1->height());
    // The size is fixed, so the new width has to be fixed again.
    setFixedSize(width() + grow, height());
}

// Makes the number boxes follow their group boxes; the link does not work the other way.
void ZoneTrendWindow::linkBoxes(const std::vector<QCheckBox*>& groups,
                                const std::function<std::vector<QCheckBox*>(int group)>& members)
{
    // A change of one group rewrites the members of every group, so a number ticked by hand in an
    // unticked group is cleared as well. Both arguments are captured by value because the rule
    // outlives this call.
    const auto rule = [groups, members] {
        for (size_t g = 0; g < groups.size(); ++g)
            for (QCheckBox* box : members(int(g))) box->setChecked(groups[g]->isChecked());
    };
    for (QCheckBox* group : groups) QObject::connect(group, &QCheckBox::toggled, group, rule);
}

void ZoneTrendWindow::addGrids(const QString& prefix, int perRow, int width, int height)
{
    QFrame* frame = tabFrame(1);
    // Each grid has its full size, so its rows and columns (240 twips high, the grid's default
    // width) are all in view; without a border, which would cut the last row and column. The
    // room the row of grids leaves over is shared out between them.
    const int gap = std::max(15, (kStrip.width() - perRow * width) / (perRow + 1));
    // Three grids of 3855 in a row leave a gap of (11640 - 11565) / 4 = 18. Grid 4 is then second
    // in the second row, at x = 18 + 3873 = 3891.
    for (int g = 0; g < gridCount_; ++g) {
        auto* grid = new FlexGrid(frame);
        grid->setObjectName(prefix + u'_' + QString::number(g));
        grid->setBorderStyle(0);
        grid->setGeometry(twipsRect(gap + (g % perRow) * (width + gap), gap + (g / perRow) * (height + gap), width, height));
        grids_.push_back(grid);
    }
    // The number of rows is rounded up, so a part-filled last row still pushes the arrows below
    // it.
    const int below = 2 * gap + ((gridCount_ + perRow - 1) / perRow) * (height + gap);
    Command_upButton = addButton(frame, QStringLiteral("Command_up"), QStringLiteral("▲"), QRect(4000, below, 700, 400),
                                 QStringLiteral("rgb(0,255,0)"));
    Command_downButton = addButton(frame, QStringLiteral("Command_down"), QStringLiteral("▼"),
                                   QRect(4800, below, 700, 400), QStringLiteral("rgb(0,255,0)"));
    // The arrows under the grids move their draws one back or on.
    Command_upButton->setAccessibleName(QStringLiteral("分布前移一期"));
    Command_downButton->setAccessibleName(QStringLiteral("分布后移一期"));
    connect(Command_upButton, &QPushButton::clicked, this, [this] { Command_up(); });
    connect(Command_downButton, &QPushButton::clicked, this, [this] { Command_down(); });
}

// Refills the grids from grid_first_draw_ on, one draw per grid. The numbers are written even for
// a draw outside the data; only the heading stays empty then.
void ZoneTrendWindow::fbt()
{
    // One row and one column more than the layout has, for the captions.
    const int rows = layout_.zones + 1, cols = layout_.columns + 1;
    for (int g = 0; g < int(grids_.size()); ++g) {
        FlexGrid* grid = grids_[size_t(g)];
        const int d = grid_first_draw_ + g;
        grid->setRedraw(false);
        grid->Clear();
        grid->setRows(rows);
        grid->setCols(cols);
        const auto cell = [grid](int r, int c, const QString& text) {
            grid->setTextMatrix(r, c, text);
            grid->setCellAlignment(r, c, CellAlign::CenterTop);
        };
        const bool inside = d >= 1 && d <= std::min(state_.last_draw_index, state_.draw_count);
        cell(0, 0, inside ? drawNumberLabel(state_, d) : QString());
        // Named by the draw it shows (its corner cell), as the arrows move the draws along.
        grid->setAccessibleName(inside ? drawNumberLabel(state_, d) + QStringLiteral("期分布")
                                       : QStringLiteral("分布%1").arg(g + 1));
        for (int c = 1; c <= layout_.columns; ++c) cell(0, c, layout_.columnHeader(c));
        for (int k = 1; k <= layout_.zones; ++k) {
            cell(k, 0, layout_.zoneCaption(k));
            // Numbers run down the zones first: with eleven zones, row 4 of column 3 holds 4 + 2 *
            // 11 = 26.
            for (int c = 1; c <= layout_.columns; ++c) cell(k, c, QString::number(k + (c - 1) * layout_.zones));
        }
        // A hit is painted red and the caption of its zone green. This follows the filling so that
        // the cells already exist.
        for (const GridMark& m : gridMarks(state_, layout_, d)) {
            grid->setCellBackColor(m.row, m.col, rgb(255, 0, 0));
            grid->setCellBackColor(m.row, 0, rgb(0, 255, 0));
        }
        grid->setRedraw(true);
    }
}

void ZoneTrendWindow::Command_up()
{
    // Draw 1 is the earliest the first grid can move to.
    if (grid_first_draw_ <= 1) return;
    --grid_first_draw_;
    fbt();
}

void ZoneTrendWindow::Command_down()
{
    // Stops once the last grid shows the newest draw: from 95 with 6 grids that is 95 + 6 - 1 =
    // 100.
    if (grid_first_draw_ + gridCount_ - 1 >= state_.last_draw_index) return;
    ++grid_first_draw_;
    fbt();
}

// An index out of range, or a series not counted yet, gives an empty series instead of a failure.
// The static object keeps that reference valid; one into `s` lasts only until `s` is replaced by a
// recount.
const Series& ZoneTrendWindow::seriesAt(const std::vector<Series>& s, int k)
{
    static const Series none;
    return k >= 0 && k < int(s.size()) ? s[size_t(k)] : none;
}

// The result has the size of `hits`, so one index fits both. Entry 0 stays empty because zones and
// columns count from 1.
std::vector<Series> ZoneTrendWindow::omissionsOf(const std::vector<Series>& hits) const
{
    std::vector<Series> o(hits.size());
    for (size_t k = 1; k < hits.size(); ++k) o[k] = omissions(hits[k], state_.first_draw_index, state_.last_draw_index);
    return o;
}

void ZoneTrendWindow::h_zst() { zone_hits_ = zoneHits(state_, layout_); }

void ZoneTrendWindow::l_zst() { column_hits_ = columnHits(state_, layout_); }

// Uses the hits as last stored, so h_zst() has to run before it.
void ZoneTrendWindow::h_ylz() { zone_omission_ = omissionsOf(zone_hits_); }

RecentCounts ZoneTrendWindow::zoneRecent(int k) const
{
    // Also reads the stored hits; the counts end at the last chosen draw.
    return recentCounts(seriesAt(zone_hits_, k), state_.last_draw_index);
}

// Builds the three percentage labels and the bars below them, with room for the widest text they
// can ever show. The frame needs its object name beforehand, as the style rule selects by it and
// so leaves the children alone.
ZoneTrendWindow::Bars ZoneTrendWindow::addBars(QFrame* frame, const std::array<int, 3>& labelIndexes,
                                               const std::array<int, 3>& imageIndexes) const
{
    Bars b;
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; }").arg(frame->objectName()));
    // A zone holds at most this many of a draw's numbers, so its percentage reaches this times 100.
    const int mostHits = std::min(layout_.columns, layout_.lastField - layout_.firstField + 1);
    const int left = twipsToPixels(100), writtenWidth = twipsToPixels(480), writtenStep = twipsToPixels(500);
    int width = writtenWidth;
    for (size_t i = 0; i < 3; ++i) {
        b.labels[i] = addLabel(frame, QStringLiteral("Label3_%1").arg(labelIndexes[i]), QString(), LabelStyle::Plain);
        b.labels[i]->setFont(ChartWindow::songti(10.5, true));
        ChartWindow::setTextColour(b.labels[i], Qt::blue);
    }
    // Tries the label of each possible count over 30, 20 and 10 draws; with 3 hits at most, 30
    // draws run from 0 to 90. The first label serves as the ruler, since all three have the same
    // font, and is emptied afterwards.
    for (int n : {30, 20, 10})
        for (int c = 0; c <= mostHits * n; ++c) {
            b.labels[0]->setText(percentage(c, n).label);
            width = std::max(width, b.labels[0]->sizeHint().width());
        }
    b.labels[0]->clear();
    // Keeps the written space between the labels: if 32 wide and 33 apart grows to 40 wide, they
    // stand 41 apart.
    const int step = std::max(writtenStep, width + writtenStep - writtenWidth);
    const int barWidth = twipsToPixels(250);
    for (size_t i = 0; i < 3; ++i) {
        const int x = left + int(i) * step;
        b.labels[i]->setGeometry(x, twipsToPixels(60), width, twipsToPixels(300));
        b.bars[i] = new QFrame(frame);
        b.bars[i]->setObjectName(QStringLiteral("Image1_%1").arg(imageIndexes[i]));
        b.bars[i]->setStyleSheet(QStringLiteral("background: rgb(0,0,255);"));
        // Half of the extra label width is added so that the bar keeps its place under the middle.
        // Its height is 0 until showPercentages() sets it.
        b.bars[i]->setGeometry(x + twipsToPixels(100) + (width - writtenWidth) / 2, twipsToPixels(400), barWidth, 0);
    }
    holdUpTo(frame, left + 2 * step + width, left);
    return b;
}

ZoneTrendWindow::TrendChart ZoneTrendWindow::addTrendChart(QWidget* parent, const QString& name, const QRect& at,
                                                           const NamedText& caption, const QString& titleName, int titleX,
                                                           const std::vector<NamedText>& axis,
                                                           const std::array<QString, 3>& drawNames) const
{
    TrendChart c;
    c.pic = addPicture(parent, name, at);
    if (!caption.name.isEmpty()) addLabel(c.pic, caption.name, caption.text, LabelStyle::Small)->move(4, 2);
    c.title = addLabel(c.pic, titleName, QString(), LabelStyle::Title);
    // The x position comes in twips, whereas the 2 is already in pixels.
    c.title->move(twipsToPixels(titleX), 2);
    // The labels keep the caller's order, which the drawing code uses to find the one for a value.
    for (const NamedText& a : axis) c.axis.push_back(addLabel(c.pic, a.name, a.text, LabelStyle::Axis));
    c.draws = {addLabel(c.pic, drawNames[0], QString(), LabelStyle::Small),
               addLabel(c.pic, drawNames[1], QStringLiteral("----"), LabelStyle::Plain),
               addLabel(c.pic, drawNames[2], QString(), LabelStyle::Small)};
    return c;
}

// The three indexes name the labels for the top value, the zero line and the newest value, in that
// order. Only the zero has a fixed text; drawOmission() writes the others.
ZoneTrendWindow::OmissionChart ZoneTrendWindow::addOmissionChart(QWidget* parent, const QString& name, const QRect& at,
                                                                 const NamedText& caption,
                                                                 const std::array<int, 3>& labelIndexes)
{
    OmissionChart c;
    c.pic = addPicture(parent, name, at);
    if (!caption.name.isEmpty()) addLabel(c.pic, caption.name, caption.text, LabelStyle::Small)->move(4, 2);
    const auto label = [&c](int index, const QString& text) {
        return addLabel(c.pic, QStringLiteral("Label1_%1").arg(index), text, LabelStyle::Axis);
    };
    c.top = label(labelIndexes[0], QString());
    c.zero = label(labelIndexes[1], QStringLiteral("0"));
    c.value = label(labelIndexes[2], QString());
    return c;
}

QRect ZoneTrendWindow::BoxGrid::at(int i) const
{
    // Fills a column from top to bottom before starting the next: with 11 per column, box 13
    // stands in column 1, row 2, each counted from 0.
    return QRect(left + (i / perColumn) * stepX, top + (i % perColumn) * stepY, width, height);
}

// Builds the percentage bars, the number boxes and the row of group boxes for either zones or
// columns. The two kinds use different object names, so one window can hold both.
ZoneTrendWindow::NumberPad ZoneTrendWindow::addNumberPad(QFrame* tab, Groups groups, int padHeight, int padFirst,
                                                         const BoxGrid& padBoxes, const QString& rowPrefix, int rowFirst,
                                                         const BoxGrid& rowBoxes, const QRect& rowFrameAt) const
{
    const bool zones = groups == Groups::Zones;
    NumberPad p;
    auto* barFrame = new QFrame(tab);
    barFrame->setObjectName(zones ? QStringLiteral("Frame5") : QStringLiteral("Frame9"));
    barFrame->setGeometry(twipsRect(10100, 0, 1500, 3135));
    p.bars = zones ? addBars(barFrame, {0, 1, 2}, {5, 4, 0}) : addBars(barFrame, {9, 10, 11}, {11, 10, 9});
    auto* pad = new QFrame(tab);
    pad->setObjectName(zones ? QStringLiteral("Frame4") : QStringLiteral("Frame10"));
    pad->setGeometry(twipsRect(10100, 3150, 1500, padHeight));
    QStringList numbers, captions;
    // Number n gets index n - 1, which the link at the end depends on.
    for (int n = 1; n <= layout_.numbers(); ++n) numbers << QString::number(n);
    for (int g = 1; g <= (zones ? layout_.zones : layout_.columns); ++g)
        captions << (zones ? layout_.zoneCaption(g) : layout_.columnTitle(g));
    p.numbers = addCheckBoxes(pad, zones ? QStringLiteral("Check2") : QStringLiteral("Check3"), padFirst, numbers,
                              [padBoxes](int i) { return padBoxes.at(i); });
    namePad(QList<QAbstractButton*>(p.numbers.begin(), p.numbers.end()),
            layout_.numbers() == 16 ? QStringLiteral("蓝球") : QStringLiteral("红球"));  // 16 blues, 33 reds
    QWidget* rowParent = tab;
    // A null rectangle means no separate frame, and the group boxes then stand on the tab itself.
    if (!rowFrameAt.isNull()) {
        auto* frame = new QFrame(tab);
        frame->setObjectName(QStringLiteral("Frame7"));
        frame->setGeometry(twipsRect(rowFrameAt));
        rowParent = frame;
    }
    p.groups = addCheckBoxes(rowParent, rowPrefix, rowFirst, captions, [rowBoxes](int i) { return rowBoxes.at(i); });
    fitPad(p.numbers, padBoxes.perColumn);
    fitRow(p.groups);
    // Runs after both fits because it needs the final widths. The group boxes are passed only when
    // they share the tab with the column; inside their own frame their coordinates could not be
    // compared.
    fitColumn({barFrame, pad}, rowParent == tab ? p.groups : std::vector<QCheckBox*>{});
    linkBoxes(p.groups, [numberBoxes = p.numbers, layout = layout_, zones](int g) {
        std::vector<QCheckBox*> members;
        // The link counts groups from 0 and the layout from 1, hence g + 1.
        for (int n = 1; n <= layout.numbers(); ++n)
            if ((zones ? layout.zoneOf(n) : layout.columnOf(n)) == g + 1) members.push_back(numberBoxes[size_t(n - 1)]);
        return members;
    });
    return p;
}

// Ticks the zones that satisfy the rule and unticks the rest, with the hits counted first because
// the rule judges the recent counts. zoneBoxes needs a box for each zone.
void ZoneTrendWindow::tickZones(const std::vector<QCheckBox*>& zoneBoxes,
                                const std::function<bool(const RecentCounts&)>& rule)
{
    h_zst();
    for (int k = 1; k <= layout_.zones; ++k) {
        QCheckBox* box = zoneBoxes[size_t(k - 1)];
        // Cleared before the rule is asked, so a box that was ticked and stays ticked toggles
        // twice and its numbers are set again from the group.
        box->setChecked(false);
        if (rule(zoneRecent(k))) box->setChecked(true);
    }
}

// Adds the two arrows that choose the charted zone or column. `redraw` runs after the selection
// has changed.
void ZoneTrendWindow::addSteppers(QWidget* parent, Groups groups, const QRect& upAt, const std::function<void()>& redraw)
{
    const bool zones = groups == Groups::Zones;
    const QString prefix = zones ? QString() : QStringLiteral("l_");
    const QString colour = QStringLiteral("rgb(128,128,255)");
    auto* up = addButton(parent, prefix + QStringLiteral("up"), QStringLiteral("▲"), upAt, colour);
    auto* down = addButton(parent, prefix + QStringLiteral("down"), QStringLiteral("▼"), upAt.translated(700, 0), colour);
    // They choose the zone (or column) before or after the one charted.
    up->setAccessibleName(zones ? QStringLiteral("上一区间") : QStringLiteral("上一列"));
    down->setAccessibleName(zones ? QStringLiteral("下一区间") : QStringLiteral("下一列"));
    const auto step = [this, zones, redraw](int by) {
        // The arrows work only while their own tab is the active mode: 2 for zones, 3 for columns.
        if (view_mode_ != (zones ? 2 : 3)) return;
        int& selected = zones ? selected_zone_ : selected_column_;
        const int count = zones ? layout_.zones : layout_.columns;
        selected += by;
        // The choice wraps round: after zone 11 of eleven comes 1, and before 1 comes 11.
        if (selected < 1) selected = count;
        if (selected > count) selected = 1;
        redraw();
    };
    connect(up, &QPushButton::clicked, this, [step] { step(-1); });
    connect(down, &QPushButton::clicked, this, [step] { step(1); });
}

void ZoneTrendWindow::showPercentages(const Bars& bars, const RecentCounts& counts)
{
    // The order 30, 20, 10 must be the same in both arrays, as position i picks the count, its
    // number of draws and its label and bar.
    const int values[] = {counts.r30, counts.r20, counts.r10};
    const int draws[] = {30, 20, 10};
    for (size_t i = 0; i < 3; ++i) {
        const Percentage p = percentage(values[i], draws[i]);
        bars.labels[i]->setText(p.label);
        bars.labels[i]->adjustSize();
        // The top stays; the bar grows downward.
        bars.bars[i]->resize(bars.bars[i]->width(), twipsToPixels(p.barTwips));
    }
}

// Places a label in chart units, so the scale of the picture must be set beforehand. The size is
// taken anew because the text may have changed since the last time.
void ZoneTrendWindow::place(QLabel* label, PictureBox* pic, double x, double y)
{
    label->adjustSize();
    pic->placeCaption(label, x, y);
    label->show();
}

// Writes the first and last draw of the span near the bottom edge. A draw without a number gives
// an empty caption rather than one with nothing between its two signs.
void ZoneTrendWindow::showDrawLabels(PictureBox* pic, const DrawLabels& labels, double bottom)
{
    const QString first = drawNumberLabel(state_, spanStart(view_window_, state_.last_draw_index));
    const QString last = drawNumberLabel(state_, state_.last_draw_index);
    labels.first->setText(first.isEmpty() ? QString() : QStringLiteral("第") + first + QStringLiteral("期"));
    labels.last->setText(last.isEmpty() ? QString() : QStringLiteral("第") + last + QStringLiteral("期"));
    labels.middle->setText(QStringLiteral("----"));
    // The scale height is negative where y grows upwards, so its absolute value is used. For a
    // scale from 3.3 down to -0.3 the captions lie at -0.3 + 3.6 * 0.08 = -0.012.
    const double y = bottom + (pic->ScaleHeight() < 0 ? -pic->ScaleHeight() : pic->ScaleHeight()) * 0.08;
    place(labels.first, pic, 10.5, y);
    place(labels.middle, pic, 72, y);
    place(labels.last, pic, 120, y);
}

// The settings shared by the charts; callers change their own copy. Points lie 3 units apart, so
// the 130 units between the edges hold about 43 steps.
LineChartStyle ZoneTrendWindow::trendStyle() const
{
    LineChartStyle st;
    st.scaleLeft = 10;
    st.scaleRight = 140;
    st.xStart = 0;
    st.xStep = 3;
    st.circleRadius = 0.3;
    st.circleColour = rgb(0, 0, 255);
    st.valueLabels = false;
    return st;
}

// Clears the picture, sets its scale and then draws captions, guide lines and curve in that order,
// so the curve lies over the lines. The margin leaves room above `top` and below 0 for circles and
// text.
void ZoneTrendWindow::drawTrend(const TrendChart& chart, const QString& title, const Series& hits, int top, double margin,
                                bool printCounts)
{
    chart.title->setText(title);
    chart.title->adjustSize();
    PictureBox* pic = chart.pic;
    const DrawLabels& labels = chart.draws;
    pic->setAutoRedraw(true);
    pic->Cls();
    // The greater value is at the top edge, which makes y grow upwards.
    pic->Scale(10, top + margin, 140, -margin);
    showDrawLabels(pic, labels, -margin);
    pic->setDrawWidth(1);
    pic->setDrawStyle(DrawStyle::Dot);
    for (int y = 0; y <= top; ++y) pic->Line(10, y, 140, y, rgb(0, 0, 0));
    const LineChartStyle st = trendStyle();
    lastTrend_ = planLineChart(hits, state_.last_draw_index, view_window_, {top, 0}, st);
    // The guide lines needed thin dots; the pen is changed before the curve so that it comes out
    // solid and thicker.
    pic->setDrawStyle(DrawStyle::Solid);
    pic->setDrawWidth(2);
    pic->setFontSize(9);
    pic->setFontBold(true);
    ChartWindow::drawPoints(pic, lastTrend_, st, [pic, printCounts, &labels](const ChartSegment& s) {
        if (!printCounts || s.x2 < pic->ScaleLeft()) return;  // a point left of the chart has no count
        const QString count = blankText(s.y2);
        pic->setForeColor(rgb(0, 0, 0));
        pic->setCurrentX(s.x2);
        pic->setCurrentY(s.y2);
        // The counts on the bottom line lie in the row of the draw captions: one that would stand
        // on a caption stands just above it instead, so that both read whole.
        const double height = pic->TextHeight(count);  // negative: y grows upwards
        const QRect at(pic->toPixel(s.x2, s.y2), pic->toPixel(s.x2 + pic->TextWidth(count), s.y2 + height));
        // The picture's height stands for "no caption touched"; otherwise the highest touched
        // caption decides.
        int captionTop = pic->height();
        // Uses isHidden() rather than isVisible(): Display_hzst() hides the picture while it is
        // drawn, which makes its labels invisible although they were shown.
        for (const QLabel* caption : {labels.first, labels.middle, labels.last}) {
            if (!caption->isHidden() && caption->geometry().intersects(at)) captionTop = std::min(captionTop, caption->y());
        }
        if (captionTop < pic->height() && pic->height() > 0) {
            // The place is found in pixels and turned back into chart units. With a height of 200,
            // a caption at 180 and a text 12 high, top is 167; on a scale from 3.3 to -0.3 that is
            // 3.3 - 167 * 3.6 / 200 = 0.294.
            const int top = captionTop - at.height() - 1;
            pic->setCurrentY(pic->ScaleTop() + top * pic->ScaleHeight() / pic->height());
        }
        pic->Print(count);
    });
}

void ZoneTrendWindow::drawOmission(const OmissionChart& chart, const Series& omission)
{
    PictureBox* pic = chart.pic;
    QLabel *topLabel = chart.top, *zeroLabel = chart.zero, *valueLabel = chart.value;
    pic->Cls();
    pic->show();
    pic->setAutoRedraw(true);
    pic->setDrawStyle(DrawStyle::Dot);
    pic->setDrawWidth(1);
    // The top value depends on the span in view, so it is worked out before the scale and the
    // guide lines that use it.
    const int top = omissionTop(omission, state_.last_draw_index, view_window_);
    topLabel->setText(QString::number(top));
    pic->Scale(10, top + 0.4, 140, -0.4);
    place(topLabel, pic, 134, top + 0.4);
    place(zeroLabel, pic, 136, 0.35);
    for (int y = 0; y <= top; ++y) pic->Line(1, y, 140, y, rgb(0, 100, 0));
    LineChartStyle st = trendStyle();
    st.circleColour = rgb(255, 0, 0);
    st.lineColour = rgb(0, 0, 0);
    lastOmission_ = planLineChart(omission, state_.last_draw_index, view_window_, {top, 0}, st);
    pic->setDrawStyle(DrawStyle::Solid);
    pic->setDrawWidth(2);
    ChartWindow::drawPoints(pic, lastOmission_, st);
    // Left in the shared state, where it outlasts this drawing.
    state_.chart_x_cursor = lastOmission_.xCursor;
    // Without segments there is no newest point, and back() must not be called; the value label
    // then stays as it was.
    if (!lastOmission_.segments.empty()) {
        const ChartSegment& newest = lastOmission_.segments.back();
        valueLabel->setText(QString::number(int(newest.y2)));
        place(valueLabel, pic, newest.x2 + 0.5, newest.y2 + 0.5);
    }
}

}  // namespace xylp
