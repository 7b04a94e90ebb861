/*
 * Runs a window that shows the red numbers as a grid or as one of several charts painted into
 * Picture1, which lies over the grid in the same rectangle. Two ranges drive the drawing: span_,
 * chosen in the two lists, feeds the grid and the frequency chart, while the shared chart_window,
 * moved by the arrows, belongs to the trend, spacing and omission charts. Two fields record the
 * state: shown_ names what was last displayed and decides what a resize redraws, view_mode_
 * decides what an arrow acts on. The constructor must lay out the controls and load the span
 * before it fills the grid.
 */
#include "charts/distribution/ui/number_distribution_window.h"

#include "charts/distribution/position_charts.h"
#include "charts/distribution/ui/disc_table_painter.h"
#include "charts/distribution/ui/plan_painter.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/option_change.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace xylp {

namespace {

constexpr int kDistributionWidth = 11880, kDistributionHeight = 8085;  // twips
// In the order of DistributionRow's attributes: entry i heads grid column 34 + i.
const QStringList kAttributeHeaders = {QStringLiteral("和值"), QStringLiteral("奇偶比"), QStringLiteral("区间比"),
                                       QStringLiteral("AC值"), QStringLiteral("跨度")};

// Background of the missed numbers, by zone: 1 to 11, 12 to 22 and 23 to 33.
Colour zoneBack(int n)
{
    if (n <= 11) return rgb(230, 230, 255);
    if (n <= 22) return rgb(230, 255, 230);
    return rgb(240, 230, 230);
}

}  // namespace

Form27::Form27(SharedState& state, QWidget* parent) : QWidget(parent, Qt::Window), state_(state)
{
    setObjectName(QStringLiteral("Form27"));
    setWindowTitle(QStringLiteral("号码分布图"));
    buildControls();
    resize(twipsToPixels(kDistributionWidth), twipsToPixels(kDistributionHeight));
    // Called directly because Qt delivers the resize event of a hidden widget only when it is
    // shown, and Displayrecord below already derives its column width from the grid's width.
    placeControls();

    // Load.
    state_.chart_window = distributionChartWindow(state_);
    // Sets span_, which Displayrecord reads; the two cannot change places.
    qhxz();
    setWindowTitle(QStringLiteral("号码分布图--第") + state_.drawNumberText(state_.last_draw_index)
                   + QStringLiteral("期(总第") + QString::number(state_.draw_count) + QStringLiteral("期)")
                   + QString(10, u' ') + kProductTitle + u' ' + state_.version_text);
    table_span_offset_ = 21;
    Displayrecord();
    Picture1->hide();
    // Displayrecord leaves the grid hidden, so it has to be shown afterwards.
    MSFlexGrid1->show();
    zq_zs();
}

Form27::~Form27() = default;

void Form27::buildControls()
{
    Frame1 = named(new QFrame(this), QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    Option1_0 = named(new QRadioButton(Frame1), QStringLiteral("Option1_0"));
    Option1_0->setText(QStringLiteral("分布图"));
    // Set before its handler is connected below, so the default choice triggers nothing during
    // construction.
    Option1_0->setChecked(true);
    frequencyOption = named(new QRadioButton(Frame1), QStringLiteral("频率统计图"));
    frequencyOption->setText(QStringLiteral("频率统计图"));
    overallOption = named(new QRadioButton(Frame1), QStringLiteral("总体走势图"));
    overallOption->setText(QStringLiteral("总体走势图"));
    for (int p = 1; p <= 6; ++p) {
        const QString name = QStringLiteral("第%1位").arg(p);
        positionOptions[p] = named(new QRadioButton(Frame1), name);
        positionOptions[p]->setText(name);
        // The position is captured by value, so each button keeps its own number after the loop
        // has moved on.
        onOptionChange(positionOptions[p], this, [this, p] { position_trend_chart(p); });
    }
    leftButton = namedButton(QStringLiteral("left"), QStringLiteral("◄"), Frame1);
    leftButton->setToolTip(QStringLiteral("可按字母A"));
    rightButton = namedButton(QStringLiteral("right"), QStringLiteral("►"), Frame1);
    leftButton->setAccessibleName(QStringLiteral("左移"));  // an arrow sign alone tells nothing
    rightButton->setAccessibleName(QStringLiteral("右移"));
    for (QPushButton* b : {leftButton, rightButton}) {
        b->setStyleSheet(QStringLiteral("background-color: rgb(128,128,255); color: white; font-weight: bold;"));
        b->setFocusPolicy(Qt::TabFocus);  // a hover button: Tab stops at it, a click leaves the focus where it is
    }

    MSFlexGrid1 = named(new FlexGrid(this), QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setAccessibleName(QStringLiteral("号码分布表"));
    // The 33 number columns share the grid's width: a smaller face keeps two digits whole in them.
    MSFlexGrid1->setTextElideMode(Qt::ElideNone);
    for (QAbstractItemView* pane : MSFlexGrid1->findChildren<QAbstractItemView*>())  // its header rows
        pane->setTextElideMode(Qt::ElideNone);
    {
        QFont f = MSFlexGrid1->font();
        f.setPointSizeF(f.pointSizeF() > 8 ? 8 : f.pointSizeF());
        MSFlexGrid1->setFont(f);
    }
    Picture1 = named(new PictureBox(this), QStringLiteral("Picture1"));
    // Picture1 gets the same geometry as the grid and has to lie above it to be seen.
    Picture1->raise();

    Combo1 = named(new QComboBox(this), QStringLiteral("Combo1"));
    Combo2 = named(new QComboBox(this), QStringLiteral("Combo2"));
    for (QComboBox* c : {Combo1, Combo2}) {
        c->setEditable(true);
        // activated reports a choice by the user and not one made in code, so filling the lists in
        // qhxz does not start Combo_Click.
        connect(c, &QComboBox::activated, this, [this] { Combo_Click(); });
    }
    // The span of draws charted: no label stands by the two lists.
    Combo1->setAccessibleName(QStringLiteral("起始期号"));
    Combo2->setAccessibleName(QStringLiteral("结束期号"));
    Line1 = named(new QFrame(this), QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Label25 = named(new QLabel(this), QStringLiteral("Label25"));
    Label25->setText(QStringLiteral("10期"));
    Label25->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Label1 = named(new QLabel(this), QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("说明："));
    Label1->setWordWrap(true);
    trendButton = namedButton(QStringLiteral("走势"), QStringLiteral("走势"), this);
    spacingButton = namedButton(QStringLiteral("对位差"), QStringLiteral("间距"), this);
    spacingButton->setToolTip(QStringLiteral("对位差为某一位本期号码减去上期号码所得的差值"));
    digitSumButton = namedButton(QStringLiteral("码和"), QStringLiteral("码和"), this);
    tailButton = namedButton(QStringLiteral("尾数"), QStringLiteral("尾数"), this);
    omissionButton = namedButton(QStringLiteral("遗漏"), QStringLiteral("遗漏"), this);

    onOptionChange(Option1_0, this, [this] { Option1_Click(); });
    onOptionChange(frequencyOption, this, [this] { frequency_chart(); });
    onOptionChange(overallOption, this, [this] { overall_trend(); });
    connect(leftButton, &QPushButton::clicked, this, &Form27::left);
    connect(rightButton, &QPushButton::clicked, this, &Form27::right);
    connect(trendButton, &QPushButton::clicked, this, &Form27::trend);
    connect(spacingButton, &QPushButton::clicked, this, &Form27::distance_chart);
    connect(omissionButton, &QPushButton::clicked, this, &Form27::omission_chart);
    connect(tailButton, &QPushButton::clicked, this, &Form27::draw_tail_table);
    connect(digitSumButton, &QPushButton::clicked, this, &Form27::draw_digit_sum_table);
}

// Lays everything out from the current window size, in pixels: the option frame on top, the chart
// area in the middle, and a strip of 74 pixels at the bottom for lists, buttons and note. It can
// be called repeatedly.
void Form27::placeControls()
{
    const int w = width(), h = height();
    const int m = twipsToPixels(120);
    Frame1->setGeometry(m, 0, w - 2 * m, 46);
    // The options run from left to right: the three views start at 10, 104 and 198, and the six
    // positions follow from 292 in steps of 64.
    int x = 10;
    for (QRadioButton* o : {Option1_0, frequencyOption, overallOption}) {
        o->setGeometry(x, 14, 92, 20);
        x += 94;
    }
    for (int p = 1; p <= 6; ++p) {
        positionOptions[p]->setGeometry(x, 14, 62, 20);
        x += 64;
    }
    // The arrows hang on the frame's right edge, so the frame must have its new geometry first.
    // Each is 44 wide, which leaves a gap of 4 between them.
    rightButton->setGeometry(Frame1->width() - 52, 6, 44, 34);
    leftButton->setGeometry(Frame1->width() - 100, 6, 44, 34);

    const int chartTop = 50, bottomRow = h - 74;
    Picture1->setGeometry(m, chartTop, w - 2 * m, bottomRow - chartTop - 4);
    // The same rectangle for both, so a raised Picture1 covers the grid completely.
    MSFlexGrid1->setGeometry(Picture1->geometry());

    Combo1->setGeometry(m, bottomRow, 100, 26);
    Line1->setGeometry(m + 102, bottomRow + 12, 12, 2);
    Combo2->setGeometry(m + 116, bottomRow, 100, 26);
    Label25->setGeometry(m + 224, bottomRow + 4, 60, 20);
    // Five buttons, each 54 wide plus a gap of 4, are counted back from the right margin.
    int bx = w - m - 5 * 58;
    for (QPushButton* b : {trendButton, spacingButton, digitSumButton, tailButton, omissionButton}) {
        b->setGeometry(bx, bottomRow, 54, 26);
        bx += 58;
    }
    Label1->setGeometry(m, bottomRow + 30, w - 2 * m, 40);
}

void Form27::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeControls();
    // A painted chart fits the old picture size and has to be drawn again. The visibility test
    // skips this while Picture1 is hidden, as it is before the window is first shown.
    if (Picture1->isVisible() && shown_ != View::Grid) redrawShown();
}

void Form27::qhxz()
{
    const DistributionLists lists = distributionLists(state_);
    for (QComboBox* c : {Combo1, Combo2}) {
        c->clear();
        c->addItems(lists.items);
    }
    // The entries themselves chosen, not only their texts: a box whose text is not its chosen
    // entry's chooses the entry of that text when the focus leaves it, which would draw the
    // frequency chart as Tab passes.
    for (const auto& [box, text] : {std::pair{Combo1, lists.fromText}, std::pair{Combo2, lists.toText}}) {
        // A text missing from the list gives -1; it is then put into the editable box as typed
        // text.
        const int entry = box->findText(text);
        if (entry >= 0) box->setCurrentIndex(entry);
        else box->setCurrentText(text);
    }
    span_ = lists.span;
    Label25->setText(spanLengthText(span_));
}

void Form27::Combo_Click()
{
    // Text that matches no draw leaves that end of the span as it was, so a mistyped number in one
    // box does not disturb the other.
    if (const auto first = drawIndexOfNumber(state_, Combo1->currentText())) span_.first = *first;
    if (const auto last = drawIndexOfNumber(state_, Combo2->currentText())) span_.last = *last;
    Label25->setText(spanLengthText(span_));
    MSFlexGrid1->hide();
    {
        const QSignalBlocker drawnBelow(frequencyOption);  // the chart is drawn once, just below
        frequencyOption->setChecked(true);
    }
    frequency_chart();
    // The grid is refilled while hidden, so that Option1_Click finds it matching the new span.
    // This also renews distribution_, from which omission_chart takes its number omissions.
    Displayrecord();
}

// Rebuilds the grid from span_. Row 0 is the header, rows 1 to S are the draws and S + 1 to S + 4
// the summaries: for S = 10 there are 16 rows, with the summaries in 11 to 14 and row 15 empty.
// Column 0 holds the draw, 1 to 33 the numbers and 34 to 38 the attributes. The grid is hidden on
// return; showing it is up to the caller.
void Form27::Displayrecord()
{
    distribution_ = numberDistribution(state_, span_);
    const int S = span_.size();
    FlexGrid* g = MSFlexGrid1;
    g->setRedraw(false);
    g->hide();
    g->Clear();
    g->setCols(39);
    g->setRows(S + 6);
    g->setFixedRows(1);
    g->setFixedCols(1);
    g->setColAlignment(-1, CellAlign::CenterTop);
    g->setColWidth(0, 1200);
    // The width is shared by the 38 columns after the first. The lower bound of 1 pixel keeps a
    // grid without width from giving a zero or negative base.
    const int numberWidth = pixelsToTwips(std::max(g->width(), 1)) / 38;
    for (int c = 1; c <= 33; ++c) g->setColWidth(c, numberWidth);

    g->setTextMatrix(0, 0, QStringLiteral("期数"));
    for (int n = 1; n <= 33; ++n) g->setTextMatrix(0, n, QString::number(n));
    for (int i = 0; i < 5; ++i) g->setTextMatrix(0, 34 + i, kAttributeHeaders[i]);

    for (int r = 1; r <= S; ++r) {
        const DistributionRow& row = distribution_.rows[size_t(r - 1)];
        g->setTextMatrix(r, 0, state_.drawNumberText(row.draw));
        for (int n = 1; n <= 33; ++n) {
            // A hit shows the number itself in white on red; a miss shows its count in grey on the
            // zone's tint.
            if (row.hit[size_t(n)]) {
                g->setTextMatrix(r, n, QString::number(n));
                g->setCellBackColor(r, n, rgb(255, 0, 0));
                g->setCellForeColor(r, n, rgb(255, 255, 255));
            } else {
                g->setTextMatrix(r, n, QString::number(row.count[size_t(n)]));
                g->setCellForeColor(r, n, rgb(200, 200, 200));
                g->setCellBackColor(r, n, zoneBack(n));
            }
        }
        for (int i = 0; i < 5; ++i) g->setTextMatrix(r, 34 + i, row.attributes[size_t(i)]);
    }
    // The order of the entries is the order of the rows below the draws. The pointers avoid
    // copying the lists and refer to distribution_, which does not change during this method.
    const std::pair<QString, const std::vector<int>*> summary[] = {
        {QStringLiteral("斜码"), &distribution_.slant},
        {QStringLiteral("边码"), &distribution_.edge},
        {QStringLiteral("叠码"), &distribution_.overlap},
        {QStringLiteral("冷码"), &distribution_.cold},
    };
    for (int i = 0; i < 4; ++i) {
        g->setTextMatrix(S + 1 + i, 0, summary[i].first);
        // A number goes into the column of its own value, so 7 in a list appears in column 7,
        // under the same header as in the draw rows.
        for (int n : *summary[i].second) g->setTextMatrix(S + 1 + i, n, QString::number(n));
    }
    g->setRedraw(true);
}

// Showing alone is not enough: frequency_chart, for one, does not hide the grid, and the raise is
// what puts the picture over it.
void Form27::showChartArea()
{
    Picture1->show();
    Picture1->raise();
}

// Shared exit of the charts that are painted from a plan. It records plan and view together, so
// that shown_ matches the picture when a resize calls redrawShown; the disc tables do this
// themselves in drawTable.
void Form27::showPlan(const PicturePlan& plan, View view)
{
    shownPlan_ = plan;
    shown_ = view;
    paintPlan(*Picture1, plan);
}

void Form27::Option1_Click()
{
    Picture1->hide();
    MSFlexGrid1->show();
    // Tells resizeEvent that there is no chart to repaint.
    shown_ = View::Grid;
}

void Form27::frequency_chart()
{
    Label1->setText(kFrequencyNote);
    // Counts over span_ and not over chart_window, so changing the draws means choosing in the
    // lists and not pressing an arrow.
    showPlan(frequencyPlan(frequencyCounts(state_, span_)), View::Frequency);
    showChartArea();
}

// Draws without touching visibility or mode, which lets the arrows and a resize use it as well as
// overall_trend.
void Form27::TXxs() { showPlan(overallTrendPlan(state_), View::Trend); }

void Form27::overall_trend()
{
    view_mode_ = 1;
    // Position 0 stands for the whole draw: redrawArrowChart then picks the overall trend, and
    // trend() finds no single position to draw.
    selected_position_ = 0;
    MSFlexGrid1->hide();
    TXxs();
    showChartArea();
}

void Form27::position_trend_chart(int position)
{
    // Bounds the argument to the six positions, so 0 becomes 1 and 9 becomes 6. The choice is kept
    // for the spacing and omission charts and for the tables.
    selected_position_ = std::clamp(position, 1, 6);
    view_mode_ = 1;
    showChartArea();
    MSFlexGrid1->hide();
    showPlan(positionTrendPlan(state_, selected_position_).plan, View::PositionTrend);
}

void Form27::trend()
{
    view_mode_ = 1;
    // Without a chosen position only the mode changes and the picture stays; the next arrow step
    // then draws the overall trend.
    if (selected_position_ >= 1) position_trend_chart(selected_position_);
}

void Form27::distance_chart()
{
    view_mode_ = 2;
    Label1->setText(kSpacingNote);
    showChartArea();
    MSFlexGrid1->hide();
    // Uses the position chosen last, or 0 after the overall trend.
    showPlan(spacingPlan(state_, selected_position_), View::Spacing);
}

void Form27::omission_chart()
{
    view_mode_ = 4;
    showChartArea();
    MSFlexGrid1->hide();
    Label1->setText(kOmissionNote);
    // Joins two sources of different age: position_gaps_ is computed once in the constructor,
    // while number_omission comes from the latest Displayrecord and so follows span_.
    showPlan(omissionPlan(state_, position_gaps_, selected_position_, distribution_.number_omission), View::Omission);
}

void Form27::draw_tail_table() { drawTable(View::TailTable); }
void Form27::draw_digit_sum_table() { drawTable(View::DigitSumTable); }

// Draws either table; both share table_span_offset_, so switching between them keeps the place
// reached with the arrows.
void Form27::drawTable(View kind)
{
    view_mode_ = 3;
    const bool tail = kind == View::TailTable;
    Label1->setText(tail ? kTailTableNote : kDigitSumTableNote);
    const DiscTable table = tailTable(state_, tail ? TailTableKind::Tail : TailTableKind::DigitSum,
                                      selected_position_, table_span_offset_);
    // paintDiscTable hides the picture, fits the table to its size, paints and shows it again.
    // That is why just the raise is left to do here.
    shownPlan_ = paintDiscTable(*Picture1, table);
    // lastTable_ keeps the kind for the arrows, since shown_ changes as soon as another view is
    // opened.
    shown_ = lastTable_ = kind;
    Picture1->raise();
}

void Form27::zq_zs() { position_gaps_ = PositionGaps::compute(state_); }

void Form27::left() { arrow(-1); }
void Form27::right() { arrow(+1); }

void Form27::arrow(int step)
{
    if (view_mode_ == 3) {  // the tables: one draw further back or forward, draw 1 at the oldest
        const int moved = table_span_offset_ + step;
        // A step out of range is dropped without redrawing: at 21, left would give 20 and nothing
        // happens, while right gives 22.
        if (moved < 21 || moved > lastTableSpanOffset(state_)) return;
        table_span_offset_ = moved;
        drawTable(lastTable_);
        return;
    }
    if (view_mode_ != 1 && view_mode_ != 2 && view_mode_ != 4) return;
    const int held = heldChartWindow(state_);
    const int moved = held + step;
    if (moved < 0) return;  // already at no draw back: nothing changes, nothing is drawn
    // Capped at one less than the last draw index: with 100 draws a step from 99 stays at 99. The
    // value is in SharedState, so it outlasts this window.
    state_.chart_window = std::min(moved, std::max(state_.last_draw_index - 1, 0));
    redrawArrowChart();
}

// Chooses by view_mode_, unlike redrawShown, which goes by the view on display. Mode 3 does not
// come here because arrow() has dealt with the tables before.
void Form27::redrawArrowChart()
{
    switch (view_mode_) {
    case 1:
        if (selected_position_ == 0) {
            TXxs();
            showChartArea();
        } else {
            position_trend_chart(selected_position_);
        }
        break;
    case 2: distance_chart(); break;
    case 4: omission_chart(); break;
    default: break;
    }
}

// Repaints the present view at the picture's new size. The chart methods set their own mode, note
// and shown_ again, so a repaint leads to the same state as the first drawing.
void Form27::redrawShown()
{
    switch (shown_) {
    case View::Grid: break;
    case View::Frequency: frequency_chart(); break;
    case View::Trend: TXxs(); break;
    case View::PositionTrend: position_trend_chart(selected_position_); break;
    case View::Spacing: distance_chart(); break;
    case View::Omission: omission_chart(); break;
    case View::TailTable:
    // shown_ itself is the table kind here, so the table on display is drawn again with its offset
    // unchanged.
    case View::DigitSumTable: drawTable(shown_); break;
    }
}

}  // namespace xylp
