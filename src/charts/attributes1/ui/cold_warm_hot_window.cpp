/*
 * Shows how the reds divide into cold, warm and hot, as a table of draws, a side table of numbers
 * and a set of line charts. confirm() reads the period, calculate() stores the classes in cwh_,
 * and the tables and charts then read only from there. Clicking a tab sets view_mode_, and
 * drawChart() picks the chart from it. The charts share one picture, six axis labels and plot(),
 * so each chart puts the labels into its own state before drawing. The arrows change the shared
 * span or the selected number or position, then draw again.
 */
#include "charts/attributes1/ui/cold_warm_hot_window.h"

#include "charts/template/data_list.h"
#include "charts/template/distribution_table.h"
#include "charts/template/ui/chart_window.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/picture_box.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <algorithm>

namespace xylp {

namespace {

// Client size and the tab strip's area, in twips.
constexpr int kColdWarmHotWidth = 11880, kColdWarmHotHeight = 7700;
// Kept as a plain rectangle of twips; the controls below derive their own twip rectangles from it.
const QRect kTabs(120, 120, 8200, 6500);

QLabel* caption(QWidget* parent, const char* name, const QString& text, const QRect& at)
{
    auto* l = namedInTwips<QLabel>(parent, name, at);
    l->setText(text);
    l->setFont(ChartWindow::songti(9));
    return l;
}

// The clamp comes before the conversion because a double beyond the range of int has no defined
// int value. A typed 5000000 is read as 1000000.
int readBox(const QLineEdit* box) { return int(std::clamp(readLenient(box->text()), -1e6, 1e6)); }

void cell(FlexGrid* g, int row, int col, const QString& text)
{
    g->setTextMatrix(row, col, text);
    g->setCellAlignment(row, col, CellAlign::CenterTop);
}

}  // namespace

Form23::Form23(SharedState& state, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint),
      state_(state)
{
    setObjectName(QStringLiteral("Form23"));
    buildControls();
    // Load.
    Picture1->hide();
    // Asks for at most 40 draws: with 25 draws loaded the request is 25, with 900 it is 40. This
    // overwrites the span shared through state_.
    state_.chart_window = chartSpan(state_.draw_count > 40 ? 40 : state_.draw_count, state_.last_draw_index);
    confirm();  // the same steps as 确定
}

void Form23::buildControls()
{
    setWindowTitle(QStringLiteral("冷温热"));
    setFixedSize(twipsToPixels(kColdWarmHotWidth), twipsToPixels(kColdWarmHotHeight));
    auto* frame = namedInTwips<QFrame>(this, "Frame1", QRect(0, 0, kColdWarmHotWidth, kColdWarmHotHeight));
    frame->lower();

    TabStrip1 = namedInTwips<QTabBar>(this, "TabStrip1", QRect(kTabs.x(), kTabs.y(), kTabs.width(), 330));
    for (const char* t : {"数据分布表", "冷码走势", "温码走势", "热码走势", "各号码冷热走势", "各位冷温热走势"})
        TabStrip1->addTab(QString::fromUtf8(t));
    // Connected after the tabs are added, since QTabBar emits currentChanged when its first tab
    // arrives. TabStrip1_Click() would then run while the grids and Picture1 are still null. It
    // also means view_mode_ stays 0 until the user changes tab.
    connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });

    MSFlexGrid1 = namedInTwips<FlexGrid>(this, "MSFlexGrid1", QRect(kTabs.x() + 150, kTabs.y() + 400, kTabs.width(), kTabs.height()));
    // The data list ends at the window's side and above the bottom note (Label2, 6680 twips down).
    MSFlexGrid1->setGeometry(MSFlexGrid1->geometry().intersected(QRect(0, 0, twipsToPixels(8400), twipsToPixels(6680))));
    MSFlexGrid1->setAccessibleName(QStringLiteral("冷温热数据分布表"));
    Picture1 = namedInTwips<PictureBox>(this, "Picture1", QRect(kTabs.x(), kTabs.y() + 350, kTabs.width(), kTabs.height() - 300));
    Picture1->setBackColor(rgb(255, 255, 255));
    Label14 = new QLabel(Picture1);
    Label14->setObjectName(QStringLiteral("Label14"));
    Label14->setFont(ChartWindow::songti(10.5, true));
    ChartWindow::setTextColour(Label14, Qt::red);
    Label14->move(8, 4);
    for (int v = 0; v < 6; ++v) {
        auto* l = new QLabel(QString::number(v), Picture1);
        l->setObjectName(QStringLiteral("Label4_%1").arg(v));
        l->setFont(ChartWindow::songti(12, true));
        ChartWindow::setTextColour(l, Qt::blue);
        l->hide();
        Label4[size_t(v)] = l;
    }

    caption(this, "Label3", QStringLiteral("本期冷、温、热分布:"), QRect(8450, 120, 3250, 300));
    MSFlexGrid3 = namedInTwips<FlexGrid>(this, "MSFlexGrid3", QRect(8450, 420, 3250, 2900));
    MSFlexGrid2 = namedInTwips<FlexGrid>(this, "MSFlexGrid2", QRect(8450, 420, 3250, 2900));
    MSFlexGrid2->hide();
    // The class table is read by the caption over it; the composition counts hidden under it by what
    // they count.
    MSFlexGrid3->setAccessibleName(QStringLiteral("本期冷温热分布"));
    MSFlexGrid2->setAccessibleName(QStringLiteral("冷温热种类统计表"));

    auto* moves = namedInTwips<QFrame>(this, "Frame3", QRect(8450, 3400, 3250, 700));
    moves->setFrameShape(QFrame::StyledPanel);
    const struct {
        const char* name;
        const char* arrow;
        const char* move;  // what a listener hears: an arrow sign alone tells nothing
        const char* colour;
        int left;
        // Holds the member function for the button, so one loop can build and connect all four.
        void (Form23::*slot)();
    } buttons[] = {{"up", "▲", "上移", "rgb(0,255,0)", 150, &Form23::up}, {"down", "▼", "下移", "rgb(0,255,0)", 850, &Form23::down},
                   {"left", "◀", "左移", "rgb(0,0,255)", 1700, &Form23::left}, {"right", "▶", "右移", "rgb(0,0,255)", 2400, &Form23::right}};
    for (const auto& b : buttons) {
        auto* button = namedInTwips<QPushButton>(moves, b.name, QRect(b.left, 100, 650, 500));
        button->setText(QString::fromUtf8(b.arrow));
        button->setAccessibleName(QString::fromUtf8(b.move));
        button->setStyleSheet(QStringLiteral("background-color: %1; color: white;").arg(QLatin1String(b.colour)));
        connect(button, &QPushButton::clicked, this, b.slot);
    }

    auto* settingsFrame = namedInTwips<QFrame>(this, "Frame2", QRect(8450, 4200, 3250, 2400));
    settingsFrame->setFrameShape(QFrame::StyledPanel);
    const struct {
        const char* label;
        const char* text;
        const char* design;
        // Points at the member to fill, so the loop creates the box and stores it in Text1 to
        // Text4 in one pass. The text field serves as object name and design as the starting
        // value.
        QLineEdit** box;
    } boxes[] = {{"分析周期:", "Text1", "11", &Text1}, {"冷码：出现个数小于", "Text2", "2", &Text2},
                 {"温码：出现个数等于", "Text3", "2", &Text3}, {"热码：出现个数大于", "Text4", "2", &Text4}};
    int top = 120;
    for (const auto& b : boxes) {
        caption(settingsFrame, "", QString::fromUtf8(b.label), QRect(100, top + 40, 2200, 300));
        *b.box = namedInTwips<QLineEdit>(settingsFrame, b.text, QRect(2350, top, 750, 360));
        (*b.box)->setText(QString::fromUtf8(b.design));
        top += 450;
    }
    // After four rows of 450 from 120, top is 1920, which puts the button at 1940, below the last
    // box.
    auto* ok = namedInTwips<QPushButton>(settingsFrame, "确定", QRect(1000, top + 20, 1200, 400));
    ok->setText(QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] { confirm(); });

    Label2 = caption(this, "Label2", QString(), QRect(120, 6680, 11580, 950));
    Label2->setWordWrap(true);
}

// The period comes from analysis_period_, which confirm() refreshes from Text1, while the three
// limits are read from their boxes at the moment of the call.
ColdWarmHotSettings Form23::settings() const
{
    return {analysis_period_, readBox(Text2), readBox(Text3), readBox(Text4)};
}

void Form23::confirm()
{
    // Must precede calculate(), which gets the period through settings(). The two tables and the
    // counts follow because they read the cwh_ that calculate() replaces.
    analysis_period_ = readBox(Text1);
    calculate();
    sjlb();
    xb();
    xb1();
    Label2->setText(coldWarmHotNote(settings()));
}

void Form23::calculate() { cwh_ = calculateColdWarmHot(state_, settings()); }

void Form23::sjlb()
{
    FlexGrid* g = MSFlexGrid1;
    g->setRedraw(false);
    g->Clear();
    g->setScrollBars(3);
    g->setCols(21);
    // Row 0 is the header, draw d sits on row d and the last row holds the totals. With 100 draws
    // that makes 102 rows, the totals on row 101.
    const int rows = std::max(state_.draw_count, 0) + 2;
    g->setRows(rows);
    for (int c = 0; c < 21; ++c) g->setColWidth(c, c == 0 ? 1000 : c == 1 ? 2000 : c <= 4 ? 600 : 450);
    const QStringList header = {QStringLiteral("期数"), QStringLiteral("开奖号码"), QStringLiteral("冷码"),
                                QStringLiteral("温码"), QStringLiteral(" 热码")};
    // Columns 5 to 20 carry the sixteen shapes: column 5 asks for letter 1 ("A") and column 20 for
    // letter 16 ("P").
    for (int c = 0; c < 21; ++c) cell(g, 0, c, c < 5 ? header[c] : shapeLetter(c - 4));

    // Called before the loop, which indexes draw_number_strings by draw.
    fillDrawNumberStrings(state_);
    // The draw number is also the grid row, so the lower bound keeps off the header and the upper
    // bound off the totals. With no draws, last is at most 0 and the loop does not run.
    const int first = std::max(state_.first_draw_index, 1), last = std::min(state_.last_draw_index, state_.draw_count);
    const DistributionTable shapes = distributionTable(cwh_.shape_class, first, last, 1, 16);
    for (int d = first; d <= last; ++d) {
        cell(g, d, 0, drawNumberLabel(state_, d));
        cell(g, d, 1, state_.draw_number_strings[size_t(d)]);
        g->setCellForeColor(d, 1, rgb(255, 0, 0));
        g->setCellFontBold(d, 1, true);
        // A draw that is not classified gets blank count cells, so it cannot be mistaken for one
        // with zero hits.
        const bool classified = cwh_.classified(d);
        cell(g, d, 2, classified ? figureText(seriesAt(cwh_.cold_count, d)) : QString());
        cell(g, d, 3, classified ? figureText(seriesAt(cwh_.warm_count, d)) : QString());
        cell(g, d, 4, classified ? figureText(seriesAt(cwh_.hot_count, d)) : QString());
        for (int j = 0; j < 16; ++j) {
            // A shape cell has three states: blank, the shape's letter in white on blue where the
            // draw has that shape, or the table's number in pale grey where it does not.
            const auto c = shapes.at(d, j);
            if (c.empty) {
                cell(g, d, 5 + j, QString());
            } else if (c.hit) {
                cell(g, d, 5 + j, shapeLetter(j + 1));
                g->setCellForeColor(d, 5 + j, rgb(255, 255, 255));
                g->setCellBackColor(d, 5 + j, rgb(0, 0, 255));
                g->setCellFontBold(d, 5 + j, true);
            } else {
                cell(g, d, 5 + j, QString::number(c.number));
                g->setCellForeColor(d, 5 + j, rgb(200, 200, 200));
                g->setCellBackColor(d, 5 + j, rgb(255, 255, 255));
            }
        }
    }
    cell(g, rows - 1, 0, QStringLiteral("统计"));
    for (int j = 0; j < 16; ++j) {
        // Shapes beyond the end of totals count as zero, and a zero is left blank in the totals
        // row.
        const int hits = j < int(shapes.totals.size()) ? shapes.totals[size_t(j)] : 0;
        cell(g, rows - 1, 5 + j, hits ? QString::number(hits) : QString());
    }
    g->setRedraw(true);
}

void Form23::xb()
{
    FlexGrid* g = MSFlexGrid3;
    g->setRedraw(false);
    g->Clear();
    g->setCols(4);
    g->setRows(state_.number_space_size + 1);
    const QString titles[] = {QStringLiteral("号码"), QStringLiteral("冷"), QStringLiteral("温"), QStringLiteral("热")};
    const Colour colours[] = {0, rgb(0, 0, 255), rgb(100, 100, 0), rgb(255, 0, 0)};
    for (int c = 0; c < 4; ++c) {
        g->setColWidth(c, c == 0 ? 500 : 600);
        cell(g, 0, c, titles[c]);
    }
    for (int n = 1; n <= state_.number_space_size; ++n) {
        cell(g, n, 0, QString::number(n));
        // Number n is both the row and the index into current_class. A number past the end of the
        // vector gets -1 and, like any negative class, keeps its row with the number alone.
        const int cls = n < int(cwh_.current_class.size()) ? cwh_.current_class[size_t(n)] : -1;
        if (cls < 0) continue;
        // Classes run from 0 while column 0 holds the number, hence the shift by one: class 2 goes
        // to column 3, "热", in red.
        cell(g, n, cls + 1, titles[cls + 1]);
        g->setCellForeColor(n, cls + 1, colours[cls + 1]);
        g->setCellFontBold(n, cls + 1, true);
    }
    g->setRedraw(true);
}

void Form23::xb1()
{
    const TextTable t = combinationTable(cwh_.composition_count);
    FlexGrid* g = MSFlexGrid2;
    g->Clear();
    g->setCols(2);
    g->setRows(int(t.rows.size()) + 1);
    for (int c = 0; c < 2; ++c) {
        g->setColWidth(c, t.widths[size_t(c)]);
        cell(g, 0, c, t.header[c]);
        for (int r = 0; r < int(t.rows.size()); ++r) cell(g, r + 1, c, t.cell(r, c));
    }
}

void Form23::TabStrip1_Click()
{
    // Modes count from 1, so the first tab (index 0) is mode 1, the table, and the charts are
    // modes 2 to 6.
    view_mode_ = TabStrip1->currentIndex() + 1;
    MSFlexGrid2->hide();
    MSFlexGrid1->setVisible(view_mode_ == 1);
    Picture1->setVisible(view_mode_ != 1);
    drawChart();
}

void Form23::drawChart()
{
    switch (view_mode_) {
    case 2: lh_zs(); break;
    case 3: Wh_zs(); break;
    case 4: Rh_zs(); break;
    case 5: lwr_aw(); break;
    case 6: lwr_awzs(); break;
    // Modes 0 and 1 draw nothing, so left() and right() can change the span while the table is
    // showing.
    default: break;
    }
}

void Form23::plot(const Series& series, const ChartBounds& bounds)
{
    LineChartStyle style;
    style.scaleLeft = 10;
    style.scaleRight = 100;
    style.xStart = 0;
    style.xStep = 2;
    style.circleRadius = 0.3;
    style.circleColour = rgb(0, 0, 0);
    style.valueLabels = false;
    // The span is held to the analysis window whoever set it last.
    state_.chart_window = chartSpan(state_.chart_window, state_.last_draw_index);
    lastChart_ = planLineChart(series, state_.last_draw_index, state_.chart_window, bounds, style);
    PictureBox* pic = Picture1;
    // Replaces the scale set by the caller with that of the plan, so the axis labels must already
    // be placed by now.
    pic->Scale(lastChart_.left, lastChart_.top, lastChart_.right, lastChart_.bottom);
    pic->setBackColor(rgb(255, 255, 255));
    pic->setDrawStyle(DrawStyle::Dot);
    pic->setDrawWidth(1);
    // The count charts (maximum 5) start their grid lines at 5, the class charts at 3.
    const double gridFrom = bounds.max == 5 ? 5 : 3;
    for (double y : lastChart_.gridLevels) pic->Line(gridFrom, y, lastChart_.right, y, rgb(0, 0, 0));
    // Back to a solid, wider pen after the dotted grid, so that the grid's style does not carry
    // over to the points.
    pic->setDrawStyle(DrawStyle::Solid);
    pic->setDrawWidth(2);
    ChartWindow::drawPoints(pic, lastChart_, style);
    // Ends the drawing that countChart() or classChart() began by switching this on; plot() relies
    // on them for that.
    pic->setAutoRedraw(false);
}

// Puts label v just above level v, near the right end of the 10..100 scale. The picture's scale
// must be set first, and hidden labels are moved as well without harm. The size is adjusted first
// because the text may have changed between digits and class names.
void Form23::placeAxisLabels(int top)
{
    for (int v = top; v >= 0; --v) {
        QLabel* l = Label4[size_t(v)];
        l->adjustSize();
        Picture1->placeCaption(l, 98, v + 0.11);
    }
}

void Form23::countChart(const Series& series, const QString& title)
{
    Picture1->Cls();
    Picture1->setDrawWidth(1);
    Picture1->setAutoRedraw(true);
    Label14->setText(title);
    Label14->adjustSize();
    // Leaves 0.2 of space beyond the levels 0 and 5.
    Picture1->Scale(10, 5.2, 100, -0.2);
    for (int v = 5; v >= 0; --v) {
        QLabel* l = Label4[size_t(v)];
        // Text and colour are set again because classChart() renames labels 1 to 3 and turns label
        // 3 red.
        l->setText(QString::number(v));
        ChartWindow::setTextColour(l, Qt::blue);
        l->show();
    }
    placeAxisLabels(5);
    plot(series, {5, 0});
}

void Form23::classChart(const Series& series, const QString& title)
{
    Picture1->Cls();
    Picture1->setDrawWidth(1);
    Picture1->setAutoRedraw(true);
    Label14->setText(title);
    Label14->adjustSize();
    // The class charts use levels 1 (冷) to 3 (热), so the other labels are hidden; countChart()
    // shows them again. These levels start at 1, unlike current_class, which starts at 0.
    for (int v : {0, 4, 5}) Label4[size_t(v)]->hide();
    const QString names[] = {QString(), QStringLiteral("冷"), QStringLiteral("温"), QStringLiteral("热")};
    for (int v = 1; v <= 3; ++v) {
        Label4[size_t(v)]->setText(names[v]);
        Label4[size_t(v)]->show();
    }
    ChartWindow::setTextColour(Label4[3], Qt::red);
    Picture1->Scale(10, 3.2, 100, 0.8);
    placeAxisLabels(3);
    plot(series, {3, 1});
}

void Form23::lwr_aw()
{
    // The series is indexed by the number itself, and the clamp keeps that index inside
    // number_class, which must hold at least one series. The title shows selected_number_ as it
    // stands.
    const int n = std::clamp(selected_number_, 0, int(cwh_.number_class.size()) - 1);
    classChart(cwh_.number_class[size_t(n)], QStringLiteral("每个号码的冷温热走势") + QStringLiteral("号码：") + QString::number(selected_number_));
}

void Form23::lwr_awzs()
{
    const int k = std::clamp(selected_position_, 0, int(cwh_.position_class.size()) - 1);
    classChart(cwh_.position_class[size_t(k)],
               QStringLiteral("每一位的冷温热走势:") + QStringLiteral("第 ") + QString::number(selected_position_) + QStringLiteral(" 位走势"));
}

void Form23::left()
{
    // The stored span is first held to the analysis window, because other windows can set it too.
    // It then shrinks by one draw and is not lowered further once it is 0.
    state_.chart_window = chartSpan(state_.chart_window, state_.last_draw_index);
    if (state_.chart_window <= 0) return;
    --state_.chart_window;
    drawChart();
}

void Form23::right()
{
    state_.chart_window = chartSpan(state_.chart_window, state_.last_draw_index);
    // The span stops growing one short of the last draw: with last_draw_index 100 it goes from 98
    // to 99 and then stays.
    if (state_.chart_window >= state_.last_draw_index - 1) return;
    ++state_.chart_window;
    drawChart();
}

void Form23::up()
{
    if (view_mode_ == 5) {
        // Wraps at the lower end: with 33 numbers, stepping up from 1 gives 33.
        if (--selected_number_ < 1) selected_number_ = state_.number_space_size;
        lwr_aw();
    } else if (view_mode_ == 6) {
        if (--selected_position_ < 1) selected_position_ = state_.numbers_per_draw;
        lwr_awzs();
    }
}

void Form23::down()
{
    if (view_mode_ == 5) {
        // The counterpart of the wrap in up(): with 33 numbers, stepping down from 33 gives 1.
        if (++selected_number_ > state_.number_space_size) selected_number_ = 1;
        lwr_aw();
    } else if (view_mode_ == 6) {
        if (++selected_position_ > state_.numbers_per_draw + 1) selected_position_ = 1;
        lwr_awzs();
    }
}

}  // namespace xylp
