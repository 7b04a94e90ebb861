/*
 * Builds and runs a window with three views of the blue number, stacked in the same place: a grid,
 * a line chart with value labels, and a table on a scrollable canvas. The constructor creates the
 * controls first, then sets the shared chart_window and fills the grid in a fixed order:
 * Setgrid_head sizes it, setdata writes the draws, fill_attribute_columns completes the cells. The
 * option buttons then switch visibility and draw the line chart or the table on demand. The arrows
 * change chart_window in SharedState, which the window holds by reference, so the state must
 * outlive it.
 */
#include "charts/distribution/ui/blue_distribution_window.h"

#include "charts/distribution/blue_distribution.h"
#include "charts/distribution/number_distribution.h"
#include "charts/distribution/ui/disc_table_painter.h"
#include "charts/distribution/ui/plan_painter.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/song_face.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/option_change.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace xylp {

namespace {

constexpr int kCanvasWidth = 20000, kCanvasHeight = 40000;     // twips
// The canvas is larger than its viewport, so the scroll bars run over the difference: 20000 -
// 16575 = 3425 twips across and 40000 - 6615 = 33385 down.
constexpr int kBlueViewportWidth = 16575, kBlueViewportHeight = 6615;  // twips

// Creates a child widget from a position and size in twips. The parent owns it, so the pointers
// kept by the form are never deleted by hand.
template <class W>
W* placed(QWidget* parent, const QString& name, int left, int top, int width, int height)
{
    auto* w = new W(parent);
    w->setObjectName(name);
    w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
    return w;
}

QRadioButton* option(QWidget* parent, const QString& name, const QString& text, int left)
{
    auto* o = placed<QRadioButton>(parent, name, left, 240, 1300, 300);
    o->setText(text);
    return o;
}

}  // namespace

Form11::Form11(SharedState& state, QWidget* parent) : QWidget(parent, Qt::Window), state_(state)
{
    setObjectName(QStringLiteral("Form11"));
    buildControls();

    // Load.
    Picture1->hide();
    MSFlexGrid1->show();
    Frame2->hide();
    state_.chart_window = blueChartWindow(state_);
    table_span_offset_ = 21;
    // One reusable label for each of the last 101 draws at most: with last_draw_index = 250 these
    // are draws 150 to 250, with 40 they are 1 to 40. Picture1 owns them, and valueLabels_ just
    // finds them by draw index.
    for (int d = std::max(state_.last_draw_index - 100, 1); d <= state_.last_draw_index; ++d) {
        auto* l = new QLabel(Picture1);
        l->setObjectName(QStringLiteral("Label3_%1").arg(d));
        l->resize(twipsToPixels(210), twipsToPixels(195));
        l->setAlignment(Qt::AlignCenter);
        l->setFont(songFace(9, true));
        l->setStyleSheet(QStringLiteral("background-color: rgb(0,0,128); color: white;"));
        l->hide();
        valueLabels_[d] = l;
    }
    setWindowTitle(QStringLiteral("蓝球号码分布图--第") + state_.drawNumberText(state_.last_draw_index)
                   + QStringLiteral("期(总第") + QString::number(state_.last_draw_index) + QStringLiteral("期)")
                   + QString(10, u' ') + kProductTitle + u' ' + state_.version_text);
    // The order matters: the grid needs its rows and columns before cells are written, and
    // fill_attribute_columns overwrites cells that setdata has written.
    Setgrid_head();
    setdata();
    fill_attribute_columns();
}

Form11::~Form11() = default;

void Form11::buildControls()
{
    setFixedSize(twipsToPixels(17220), twipsToPixels(8550));

    Frame1 = placed<QFrame>(this, QStringLiteral("Frame1"), 120, 0, 11655, 735);
    Frame1->setFrameShape(QFrame::StyledPanel);
    Option1_0 = option(Frame1, QStringLiteral("Option1_0"), QStringLiteral("分布图"), 480);
    Option1_1 = option(Frame1, QStringLiteral("Option1_1"), QStringLiteral("折线图"), 1920);
    tailOption = option(Frame1, QStringLiteral("尾数图"), QStringLiteral("尾数图"), 3240);
    auto* views = new QButtonGroup(this);
    for (QRadioButton* o : {Option1_0, Option1_1, tailOption}) views->addButton(o);
    // Checked before the handlers are connected further down, so the initial choice runs no click
    // handler while the form is still being built.
    Option1_0->setChecked(true);
    leftButton = placed<QPushButton>(Frame1, QStringLiteral("left"), 7320, 120, 735, 615);
    leftButton->setText(QStringLiteral("◄"));
    rightButton = placed<QPushButton>(Frame1, QStringLiteral("right"), 8040, 120, 735, 615);
    rightButton->setText(QStringLiteral("►"));
    leftButton->setAccessibleName(QStringLiteral("左移"));  // an arrow sign alone tells nothing
    rightButton->setAccessibleName(QStringLiteral("右移"));
    for (QPushButton* b : {leftButton, rightButton}) {
        b->setStyleSheet(QStringLiteral("background-color: rgb(0,0,255); color: white; font-weight: bold;"));
        b->setFocusPolicy(Qt::TabFocus);  // a hover button: Tab stops at it, a click leaves the focus where it is
    }

    // Stacked in this order: the grid at the bottom, the line chart above it, the canvas frame on top.
    MSFlexGrid1 = placed<FlexGrid>(this, QStringLiteral("MSFlexGrid1"), 120, 840, 17085, 6735);
    MSFlexGrid1->setAccessibleName(QStringLiteral("蓝球号码分布表"));
    Picture1 = placed<PictureBox>(this, QStringLiteral("Picture1"), 120, 840, 16935, 6855);
    Frame2 = placed<QFrame>(this, QStringLiteral("Frame2"), 120, 840, 17055, 6975);
    Picture2 = placed<QWidget>(Frame2, QStringLiteral("Picture2"), 0, 120, kBlueViewportWidth, kBlueViewportHeight);
    Picture3 = placed<PictureBox>(Picture2, QStringLiteral("Picture3"), 0, 0, kCanvasWidth, kCanvasHeight);
    VScroll1 = placed<QScrollBar>(Frame2, QStringLiteral("VScroll1"), 16680, 120, 255, kBlueViewportHeight);
    VScroll1->setOrientation(Qt::Vertical);
    HScroll1 = placed<QScrollBar>(Frame2, QStringLiteral("HScroll1"), 0, 6720, 16695, 255);
    HScroll1->setOrientation(Qt::Horizontal);
    // The bars reach the canvas's far corner and no further.
    VScroll1->setRange(0, kCanvasHeight - kBlueViewportHeight);
    HScroll1->setRange(0, kCanvasWidth - kBlueViewportWidth);
    // The bars count in twips and the canvas moves the opposite way in pixels. Each handler keeps
    // the other coordinate, so the two directions stay independent.
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) { Picture3->move(Picture3->x(), -twipsToPixels(v)); });
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int v) { Picture3->move(-twipsToPixels(v), Picture3->y()); });

    Label1 = placed<QLabel>(this, QStringLiteral("Label1"), 120, 7800, 11655, 735);
    Label1->setWordWrap(true);
    Label1->setText(kBlueGridNote);

    onOptionChange(Option1_0, this, [this] { Option1_0_Click(); });
    onOptionChange(Option1_1, this, [this] { Option1_1_Click(); });
    onOptionChange(tailOption, this, [this] { tail_view_Click(); });
    connect(leftButton, &QPushButton::clicked, this, &Form11::left);
    connect(rightButton, &QPushButton::clicked, this, &Form11::right);
}

// Returns nullptr for a draw older than the labels made in the constructor; callers must check for
// it.
QLabel* Form11::valueLabel(int draw) const
{
    const auto it = valueLabels_.find(draw);
    return it == valueLabels_.end() ? nullptr : it->second;
}

void Form11::Setgrid_head()
{
    FlexGrid* g = MSFlexGrid1;
    g->setCols(25);
    // Row 0 is the header and row d belongs to draw d, hence one row more than there are draws.
    // Column 0 takes the draw number, columns 1 to 16 the blue numbers and 17 to 24 the classes,
    // whose captions fill_attribute_columns sets together with their widths.
    g->setRows(state_.draw_count + 1);
    g->setFixedRows(1);
    g->setFixedCols(1);
    g->setColAlignment(-1, CellAlign::CenterTop);
    g->setTextMatrix(0, 0, kBlueGridHeaders[0]);
    for (int c = 1; c <= 24; ++c) g->setColWidth(c, 600);
    for (int c = 1; c <= 16; ++c) g->setTextMatrix(0, c, kBlueGridHeaders[c]);
    g->setColWidth(0, 1000);
}

void Form11::setdata()
{
    if (state_.draw_count > 0)
        Displayrecord();
    else
        MsgBox::show(this, QStringLiteral("目前没数据"), MsgBox::Buttons::Ok, MsgBox::Icon::Warning, QString());
}

void Form11::Displayrecord()
{
    // The draw numbers and the blue hits; fill_attribute_columns adds the counts and class columns.
    FlexGrid* g = MSFlexGrid1;
    g->setRedraw(false);
    // Starts at 1 at the lowest because row 0 holds the headers. Draws before first_draw_index
    // keep their rows but get no text here.
    for (int d = std::max(state_.first_draw_index, 1); d <= state_.last_draw_index; ++d) {
        g->setTextMatrix(d, 0, QString::number(state_.draw_table.number(0, d)));
        const int b = state_.blue(d);
        // The number is also its column, so blue 7 goes into column 7. A value outside 1..16 would
        // land in the draw number column or among the classes; such a row keeps just its draw
        // number.
        if (b < 1 || b > 16) continue;
        g->setTextMatrix(d, b, QString::number(b));
        g->setCellBackColor(d, b, kBlue);
        g->setCellForeColor(d, b, kWhite);
    }
    g->setRedraw(true);
}

void Form11::fill_attribute_columns()
{
    FlexGrid* g = MSFlexGrid1;
    g->setRedraw(false);
    // The class columns keep their width unless the face in use needs more for a caption ("13-16").
    for (int c = 17; c <= 24; ++c) {
        g->setTextMatrix(0, c, kBlueGridHeaders[c]);
        g->setColWidth(c, std::max(600, g->textWidthTwips(kBlueGridHeaders[c])));
    }
    // Columns 1 to 24 are replaced as a whole, text, colours and weight, including the hits from
    // Displayrecord. Column 0 is left alone, so the draw numbers written there remain.
    for (const BlueGridRow& row : blueDistributionGrid(state_)) {
        for (int c = 1; c <= 24; ++c) {
            const GridCellFace& cell = row.cells[size_t(c)];
            g->setTextMatrix(row.draw, c, cell.text);
            g->setCellBackColor(row.draw, c, cell.back);
            g->setCellForeColor(row.draw, c, cell.fore);
            g->setCellFontBold(row.draw, c, cell.bold);
        }
    }
    g->setRedraw(true);
}

void Form11::ShowBmp()
{
    // Moved directly because a bar that already stands at 0 emits no valueChanged when it is set
    // to 0 again.
    Picture3->move(0, 0);
    VScroll1->show();
    VScroll1->setValue(0);
    // A single step is a twentieth of the canvas and a page step a tenth: 2000 and 4000 twips
    // down, 1000 and 2000 across.
    VScroll1->setSingleStep(kCanvasHeight / 20);
    VScroll1->setPageStep(kCanvasHeight / 10);
    HScroll1->show();
    HScroll1->setValue(0);
    HScroll1->setSingleStep(kCanvasWidth / 20);
    HScroll1->setPageStep(kCanvasWidth / 10);
}

void Form11::hideValueLabels()
{
    for (const auto& [draw, label] : valueLabels_) label->hide();
}

void Form11::TXxs()
{
    const BlueLineChart chart = blueLineChart(state_);
    linePlan_ = chart.plan;
    paintPlan(*Picture1, chart.plan);
    // The labels are reused between drawings. After the chart has become shorter, those of the
    // dropped draws would otherwise stay on the picture.
    hideValueLabels();
    for (const BlueValueLabel& v : chart.labels) {
        QLabel* l = valueLabel(v.draw);
        // The chart may reach back further than the labels do; such a draw is charted without its
        // value.
        if (!l) continue;
        l->setText(v.text);
        Picture1->placeLabel(l, v.x, v.y);
        l->show();
    }
}

// The blue tail chart would be drawn beneath Frame2, which covers it; what it leaves visible is the
// note, position_column and the moved chart_window.
void Form11::TXxs_ws()
{
    state_.position_column = 7;
    hideValueLabels();
    Label1->setText(kBlueTailNote);
}

void Form11::tail_digit_table()
{
    table_span_offset_ = 123;
    Label1->setText(kBlueTailLegend);
    state_.position_column = 7;
    Picture3->hide();
    ShowBmp();
    // paintDiscTable shows Picture3 again after painting, which ends the hiding above. The plan it
    // returns is the one fitted to the canvas, kept for tailPlan().
    tailPlan_ = paintDiscTable(*Picture3, blueTailTable(state_));
}

void Form11::Option1_0_Click()
{
    // The grid was filled in the constructor, so going back to it is a mere change of visibility.
    Picture1->hide();
    MSFlexGrid1->show();
    Frame2->hide();
}

void Form11::Option1_1_Click()
{
    Picture1->show();
    MSFlexGrid1->hide();
    Frame2->hide();
    // Drawn anew on each switch, since the arrows can move chart_window while another view is up.
    TXxs();
}

void Form11::tail_view_Click()
{
    Picture1->hide();
    MSFlexGrid1->hide();
    Frame2->show();
    ShowBmp();
    tail_digit_table();
}

void Form11::left() { arrow(-1); }
void Form11::right() { arrow(+1); }

void Form11::arrow(int step)
{
    // Left lowers the window by one and right raises it. From 0, a step left gives -1 and is
    // dropped.
    const int moved = heldChartWindow(state_) + step;
    if (moved < 0) return;  // no draw back: nothing changes, nothing is drawn
    // The upper limit is last_draw_index - 1: with 50 draws a step from 49 to 50 is held at 49.
    // The inner max keeps the limit at 0 when there is no draw.
    state_.chart_window = std::min(moved, std::max(state_.last_draw_index - 1, 0));
    if (Option1_1->isChecked())
        TXxs();
    else if (tailOption->isChecked())
        TXxs_ws();
}

}  // namespace xylp
