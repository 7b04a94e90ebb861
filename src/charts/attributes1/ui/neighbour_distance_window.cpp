/*
 * Charts the distances between the positions of a draw: one chosen pair, the sum of the distances
 * and the largest one. compute() fills attribute_values_ for the pair in the two combo boxes and
 * zdhj_ for the rest. The three chart methods then pass a series to distanceChart(), which draws
 * it and prints the values. A change of pair, by combo box or option button, ends in
 * positionsChanged(), which recomputes before it draws. The controls must be built before load(),
 * because compute() reads them.
 */
#include "charts/attributes1/ui/neighbour_distance_window.h"

#include "platform/ui/flex_grid.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/option_change.h"

#include <QSignalBlocker>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace xylp {

namespace {

const QString kMaxGap = QStringLiteral("最大邻位差");

ChartWindowSpec distanceSpec()
{
    ChartWindowSpec setup;
    setup.title = QStringLiteral("号距");
    setup.tabs = {QStringLiteral("数据表"), QStringLiteral("号距走势"), QStringLiteral("号距和走势"), QStringLiteral("最大号距走势")};
    setup.usageNote = QStringLiteral("说明：号距是指号码之差,单击数据表头可实现排序");
    setup.qhxzVariant = QhxzVariant::A;
    setup.dataListColumns = 9;
    setup.redsWidth = 1800;
    setup.dataListScrollBars = 3;
    setup.loadViewMode = 0;
    setup.spanMovesOnEveryTab = true;
    return setup;
}

}  // namespace

Form28::Form28(SharedState& state, QWidget* parent) : ChartWindow(state, distanceSpec(), parent)
{
    setObjectName(QStringLiteral("Form28"));
    renameControls({{Frame2, "Frame1"}, {Label6, "Label9"}, {Label7, "Label6"}, {Label10, "Label11"}, {Label5, "Label10"},
                    {Label4, "Label12"}, {Label9, ""}, {Label1, ""}, {Label2, ""}});
    buildDistanceControls();
    load();
    QString caption = chartCaption(state_, QStringLiteral("号距走势"));
    // Shortens the heading that chartCaption() returned; when that text does not occur in it, the
    // caption stays unchanged.
    caption.replace(QStringLiteral("号距走势分析--"), QStringLiteral("号距走势--"));
    setWindowTitle(caption);
    // Set last, so an xb() call made while loading returns at once.
    loaded_ = true;
}

void Form28::buildDistanceControls()
{
    Label9->hide();
    // The table ends at 3680 twips, which leaves room for the row of positions at 3750 and the
    // option buttons at 4200.
    MSFlexGrid2->setGeometry(twipsRect(8450, 780, 3250, 2900));
    auto* positionsLine = new QFrame(this);
    positionsLine->setGeometry(twipsRect(8450, 3750, 3250, 400));
    Combo3 = new QComboBox(positionsLine);
    Combo4 = new QComboBox(positionsLine);
    Combo3->setObjectName(QStringLiteral("Combo3"));
    Combo4->setObjectName(QStringLiteral("Combo4"));
    // [1] 位与 [2] 之间号距: the two positions whose distance is charted.
    Combo3->setAccessibleName(QStringLiteral("号距位一"));
    Combo4->setAccessibleName(QStringLiteral("号距位二"));
    for (QComboBox* list : {Combo3, Combo4}) {
        list->setEditable(true);
        for (int k = 1; k <= state_.numbers_per_draw; ++k) list->addItem(QString::number(k));
        // QComboBox sends activated for a choice by the user and not for setCurrentText(). JxGc()
        // can therefore write the boxes without starting positionsChanged() again.
        connect(list, qOverload<int>(&QComboBox::activated), this, [this] { positionsChanged(); });
    }
    Combo3->setCurrentText(QStringLiteral("1"));
    Combo4->setCurrentText(QStringLiteral("2"));
    auto* between = new QLabel(QStringLiteral("位与"), positionsLine);
    between->setObjectName(QStringLiteral("Label1"));
    auto* after = new QLabel(QStringLiteral("之间号距"), positionsLine);
    after->setObjectName(QStringLiteral("Label2"));
    Combo3->setGeometry(twipsRect(0, 0, 700, 380));
    between->setGeometry(twipsRect(750, 40, 500, 300));
    Combo4->setGeometry(twipsRect(1300, 0, 700, 380));
    after->setGeometry(twipsRect(2050, 40, 1000, 300));

    auto* options = new QFrame(this);
    options->setGeometry(twipsRect(8450, 4200, 3250, 1200));
    const char* pairs[] = {"12位", "23位", "34位", "45位", "56位", "16位"};
    for (int i = 0; i < 6; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(pairs[i]), options);
        o->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        // "12位" is read as the twelfth position: named as the row above reads the pair it charts.
        const PositionPair pair = optionPair(i + 1);
        o->setAccessibleName(QStringLiteral("%1位与%2位号距").arg(pair.p).arg(pair.q));
        // Three buttons to a row: i = 4 gives column 1 of row 1, at 1150 across and 600 down.
        o->setGeometry(twipsRect(100 + (i % 3) * 1050, 100 + (i / 3) * 500, 1000, 400));
        onOptionChange(o, this, [this, i] { movePair(optionPair(i + 1)); });
        Option[size_t(i)] = o;
    }
    {
        const QSignalBlocker byDesign(Option[0]);  // chosen by the design, not by the user
        Option[0]->setChecked(true);
    }
    for (QPushButton* b : {leftButton, rightButton, upButton, downButton})
        b->setStyleSheet(QStringLiteral("background-color: rgb(128,128,255); color: white; font-weight: bold;"));
    downButton->setToolTip(QStringLiteral("可按PageDown"));
    leftButton->setToolTip(QStringLiteral("可按字母A"));

    chartTitle = new QLabel(QStringLiteral("Label4"), Picture1);
    chartTitle->setObjectName(QStringLiteral("Label4"));
    chartTitle->setFont(songti(12, true));
    chartTitle->setStyleSheet(QStringLiteral("color: rgb(0,64,64);"));
    chartTitle->move(6, 4);
}

// With 1 and 2 in the boxes this gives "1-2位", the title of the pair's chart.
QString Form28::pairText() const { return Combo3->currentText() + u'-' + Combo4->currentText() + QStringLiteral("位"); }

PositionPair Form28::positions() const
{
    // Reads the text as typed and limits it before the conversion to int, so 250 gives 100. Unlike
    // JxGc(), it does not hold the value to the positions of a draw or write it back.
    const auto read = [](const QComboBox* list) { return int(std::clamp(readLenient(list->currentText()), -100.0, 100.0)); };
    return {read(Combo3), read(Combo4)};
}

void Form28::compute()
{
    // The span is held to the draws available before anything is drawn with it.
    view_window_ = chartSpan(view_window_, state_.last_draw_index);
    chartTitle->setText(pairText());
    JxGc();
    zdhj_ = neighbourDistances(state_);
}

void Form28::JxGc()
{
    const int p = heldPosition(Combo3->currentText(), state_.numbers_per_draw);
    const int q = heldPosition(Combo4->currentText(), state_.numbers_per_draw);
    // The held positions are written back, so the boxes and pairText() name the pair whose
    // distances are stored below.
    Combo3->setCurrentText(QString::number(p));
    Combo4->setCurrentText(QString::number(q));
    attribute_values_ = chosenDistances(state_, p, q);
    // Cleared because distanceChart() passes the previous value into mostFrequentSum(), and a new
    // calculation should not start from an old one.
    most_frequent_sum_ = 0;
}

void Form28::sjlbColumns()
{
    MSFlexGrid1->setTextMatrix(0, 0, QStringLiteral("期数"));
    MSFlexGrid1->setColWidth(0, 1000);
    // Column k holds the distance between positions k-1 and k, so six numbers give five columns, 2
    // to 6. The limit of 6 keeps columns 7 and 8 free for the sum and the maximum. A draw whose
    // reds are not readable shows a blank.
    for (int k = 2; k <= std::min(state_.numbers_per_draw, 6); ++k)
        dataListColumn(k, QStringLiteral("%1-%2位").arg(k - 1).arg(k), k <= 5 ? 800 : 1000,
                       [this, k](int d) { return state_.redsReadable(d) ? QString::number(neighbourDistance(state_, d, k)) : QString(); });
    dataListColumn(7, QStringLiteral("号距和"), 1000, numbersOf(zdhj_.distance_sum_values));
    dataListColumn(8, QStringLiteral("最大号距"), 1000, numbersOf(zdhj_.max_gap_values));
}

void Form28::showTab(int mode)
{
    showOnly(mode == 1 ? static_cast<QWidget*>(MSFlexGrid1) : Picture1);
    switch (mode) {
    case 1:
        Label8->setText(QStringLiteral("号距"));
        sjlb();
        break;
    case 2:
        Wczs();
        xb();
        Label8->setText(QStringLiteral("号距"));
        break;
    case 3: Wchzs(); break;
    case 4: maxGapChart(); break;
    default: break;
    }
}

// Draws the chart alone; showTab() also refreshes the side table on tab 2.
void Form28::redrawChart()
{
    switch (view_mode_) {
    case 2: Wczs(); break;
    case 3: Wchzs(); break;
    case 4: maxGapChart(); break;
    default: break;
    }
}

// The name is given only while writesBounds_ is set, which distanceChart() does around its
// chartSeries() call for the largest distance. At other times the answer is empty, even on tab 4.
QString Form28::conditionFor(int mode) const { return writesBounds_ && mode == 4 ? kMaxGap : QString(); }

void Form28::distanceChart(const Series& series, const QString& title, double margin, double radius, bool writes, bool sumLine)
{
    chartTitle->setText(title);
    chartTitle->adjustSize();
    LineChartStyle style = txxsStyle();
    style.marginAbove = style.marginBelow = margin;
    style.circleRadius = radius;
    style.middleLine = true;
    style.valueLabels = false;
    writesBounds_ = writes;
    const LineChartPlan plan = chartSeries(mainSurface(), series, 1, style);
    // Cleared straight after the call, so that a later chart does not inherit the condition name.
    writesBounds_ = false;
    if (sumLine || writes)
        most_frequent_sum_ = mostFrequentSum(zdhj_.distance_sum_counts, view_min_, view_max_, most_frequent_sum_);
    PictureBox* pic = Picture1;
    if (sumLine) {
        // The line crosses the full width of the plan at the most frequent sum, which is why that
        // value is worked out first.
        pic->setDrawWidth(1);
        pic->setDrawStyle(DrawStyle::Solid);
        pic->Line(plan.left, most_frequent_sum_, plan.right, most_frequent_sum_, rgb(0, 0, 0));
    }
    // The value of every point but the oldest, printed beside it.
    pic->setFontSize(12);
    pic->setFontBold(true);
    pic->setForeColor(rgb(0, 0, 0));
    printed_.clear();
    for (const ChartCircle& c : plan.circles) {
        // The circle of draw 50 prints the value of draw 51, 3 units to its right and at the
        // height of that value. That places the number beside the following point.
        const int next = seriesAt(series, c.draw + 1);
        pic->setCurrentX(c.x + 3);
        pic->setCurrentY(next);
        pic->Print(QString::number(next));
        // Keeps the same texts that went onto the picture, for the latest chart only, since the
        // list is cleared before the loop.
        printed_ << QString::number(next);
    }
    pic->setAutoRedraw(false);
}

void Form28::Wczs()
{
    Text1->setText(figureText(seriesAt(attribute_values_, state_.last_draw_index)));
    distanceChart(attribute_values_, pairText(), 0.5, 0.5, false, false);
}

void Form28::Wchzs() { distanceChart(zdhj_.distance_sum_values, QStringLiteral("号距和走势"), 0.8, 0.4, false, true); }

void Form28::maxGapChart() { distanceChart(zdhj_.max_gap_values, QStringLiteral("最大号距走势"), 0.8, 0.4, true, false); }

void Form28::xb()
{
    if (!loaded_) return;  // the side table stays empty until a chart or the positions ask for it
    // Covers the whole analysis window, from first_draw_index to last_draw_index, and not the
    // shorter span of the chart.
    fillTable(MSFlexGrid2, singleValueNextTable(attribute_values_, state_.first_draw_index, state_.last_draw_index,
                                                state_.number_space_size, QStringLiteral("号距种类")));
}

void Form28::movePair(PositionPair pair)
{
    Combo3->setCurrentText(QString::number(pair.p));
    Combo4->setCurrentText(QString::number(pair.q));
    // Called directly, because setting the boxes from code does not send activated.
    positionsChanged();
}

void Form28::positionsChanged()
{
    // Has to come first: the chart and the side table both read the attribute_values_ it fills.
    JxGc();
    Wczs();
    xb();
}

TextTable Form28::cxGlFrame() const
{
    TextTable t;
    // The header, widths and bold flags run in parallel, one entry for each of the four columns;
    // 号距 is the bold one.
    t.header = {QStringLiteral("种类"), QStringLiteral("号距"), QStringLiteral("次数"), QStringLiteral("百分比")};
    t.widths = {500, 800, 500, 700};
    t.bold = {false, true, false, false};
    return t;
}

}  // namespace xylp
