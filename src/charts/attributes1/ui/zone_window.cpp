/*
 * Builds and runs a window that studies the red numbers of the draws by three zones, 1-11, 12-22
 * and 23-33, in four views: a number list, a line chart, a combined chart and a distribution grid.
 * compute() derives the zone counts in zones_, which the list, the grid and the query read, so it
 * has to run before them. The line chart has a series of its own, rangeCounts_: drawRangeChart()
 * refills it from the two range boxes, and xb() then counts the side table from it. The combined
 * chart is drawn when first shown and kept until compute() clears combined_chart_drawn_.
 */
#include "charts/attributes1/ui/zone_window.h"

#include "platform/ui/flex_grid.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/option_change.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace xylp {

namespace {

ChartWindowSpec zoneSpec()
{
    ChartWindowSpec setup;
    setup.title = QStringLiteral("区间");
    setup.tabs = {QStringLiteral("数值列表"), QStringLiteral("线形走势"), QStringLiteral("综合走势"), QStringLiteral("区间分布图")};
    setup.usageNote = QStringLiteral("说明：查询栏中三区间分别是1-11、12-22、23-33出现的个数。单击表头可实现排序。");
    setup.qhxzVariant = QhxzVariant::A;
    setup.fromListName = QStringLiteral("Combo5");
    setup.toListName = QStringLiteral("Combo6");
    setup.valueLabelName = QStringLiteral("Label9");
    // Has to agree with the columns sjlb() fills: eight fields of the draw table (0 to 7) and
    // three zone counts, 8 + 3 = 11.
    setup.dataListColumns = 11;
    setup.spanMovesOnEveryTab = true;
    return setup;
}

}  // namespace

Form9::Form9(SharedState& state, QWidget* parent) : ChartWindow(state, zoneSpec(), parent)
{
    setObjectName(QStringLiteral("Form9"));
    // Only the Qt object names change here, not the members: the label held in Label8 is called
    // "Label2" from now on. The range frame later gets a different label whose object name is
    // "Label8", so a search by object name and a use of the member reach different controls.
    renameControls({{Label8, "Label2"}, {Label5, "Label1"}, {Label1, "Label4"}, {Label2, "Label5"}, {Label4, "Label19"},
                    {Label9, "Label20_1"}});
    // Comes before load() because compute() writes to Text2 and Text3 and showTab() picks
    // Picture2, and those controls are created in this call.
    buildZoneControls();
    state_.chart_x_step = 2;
    load();
}

void Form9::buildZoneControls()
{
    // Query bar: the three zone counts to look for.
    setTextColour(Label8, Qt::magenta);
    // The query bar is one chain from left to right in twips, each control starting at or just
    // after the end of the one before: Text1 ends at 650 + 450 = 1100 and Text2 starts at 1150.
    // Widening one control means moving those after it.
    Label8->setGeometry(twipsRect(120, 180, 500, 330));
    Text1->setGeometry(twipsRect(650, 110, 450, 440));
    // The texts "2" and "3" are only first values; compute() overwrites all three boxes with the
    // counts of the newest draw in the window.
    Text2 = new QLineEdit(QStringLiteral("2"), Frame2);
    Text3 = new QLineEdit(QStringLiteral("3"), Frame2);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text3->setObjectName(QStringLiteral("Text3"));
    Text2->setGeometry(twipsRect(1150, 110, 450, 440));
    Text3->setGeometry(twipsRect(1650, 110, 450, 440));
    for (QLineEdit* box : {Text1, Text2, Text3}) {
        box->setFont(songti(15.75, true));
        setTextColour(box, Qt::red);
    }
    // The counts of the three zones looked for, each its own box after the one label.
    Text1->setAccessibleName(QStringLiteral("一区个数"));
    Text2->setAccessibleName(QStringLiteral("二区个数"));
    Text3->setAccessibleName(QStringLiteral("三区个数"));
    Label6->setGeometry(twipsRect(2150, 180, 300, 330));
    fromList->setGeometry(twipsRect(2450, 130, 1500, 400));
    Label7->setGeometry(twipsRect(4000, 180, 550, 330));
    toList->setGeometry(twipsRect(4550, 130, 1500, 400));
    Label10->setGeometry(twipsRect(6100, 180, 1100, 330));

    // Number range frame, right top.
    Frame1_0 = new QGroupBox(QStringLiteral("选择区间"), this);
    Frame1_0->setObjectName(QStringLiteral("Frame1_0"));
    Frame1_0->setGeometry(twipsRect(8450, 780, 3250, 1700));
    singleNumber = new QRadioButton(QStringLiteral("单数字"), Frame1_0);
    singleNumber->setObjectName(QStringLiteral("单数字"));
    singleNumber->setGeometry(twipsRect(100, 250, 1400, 300));
    // Ticked before onOptionChange() is attached below, so this first tick does not run setRange()
    // and draw a chart while the window is still being built.
    singleNumber->setChecked(true);
    multiZone = new QRadioButton(QStringLiteral("多区间"), Frame1_0);
    multiZone->setObjectName(QStringLiteral("多区间"));
    multiZone->setGeometry(twipsRect(1600, 250, 1400, 300));
    for (QRadioButton* option : {singleNumber, multiZone}) setTextColour(option, Qt::red);
    auto* from = new QLabel(QStringLiteral("分析从"), Frame1_0);
    from->setObjectName(QStringLiteral("Label3"));
    from->setGeometry(twipsRect(100, 620, 700, 300));
    Combo1 = new QComboBox(Frame1_0);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(twipsRect(800, 580, 900, 360));
    auto* to = new QLabel(QStringLiteral("到"), Frame1_0);
    to->setObjectName(QStringLiteral("Label8"));
    to->setGeometry(twipsRect(1750, 620, 300, 300));
    Combo2 = new QComboBox(Frame1_0);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setGeometry(twipsRect(2050, 580, 900, 360));
    // 分析从 [a] 到 [b]: the first and the last red number of the zone this frame analyses (not
    // draws: the span above has 起始期号 and 结束期号).
    Combo1->setAccessibleName(QStringLiteral("区间起始号码"));
    Combo2->setAccessibleName(QStringLiteral("区间结束号码"));
    // The lists are editable, so the user can type text that is not among the items.
    // drawRangeChart() therefore reads them leniently and limits the result.
    for (QComboBox* list : {Combo1, Combo2}) {
        list->setEditable(true);
        for (int n = state_.main_first_number; n <= state_.main_last_number; ++n) list->addItem(QString::number(n));
        list->setCurrentText(QString::number(state_.main_first_number));
    }
    auto* note = new QLabel(QStringLiteral("说明：选择“单数字”可查看单个数字走势；选择“多区间”可查看任意区间号码出现个数的走势"),
                            Frame1_0);
    note->setObjectName(QStringLiteral("Label20_0"));
    note->setWordWrap(true);
    note->setFont(songti(9));
    note->setGeometry(twipsRect(100, 1000, 3050, 650));
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this] { drawRangeChart(); });
    // After the end of the range is picked, the focus goes to whichever of the line chart and the
    // number list is visible; with neither visible it stays where it is.
    connect(Combo2, qOverload<int>(&QComboBox::activated), this, [this] {
        drawRangeChart();
        if (Picture1->isVisible()) Picture1->setFocus();
        else if (MSFlexGrid1->isVisible()) MSFlexGrid1->setFocus();
    });
    // Switching the kind of analysis also resets the range: number 1 alone for a single number, 1
    // to 7 as the starting zone otherwise. stepRange() moves on from there.
    onOptionChange(singleNumber, this, [this] { setRange(1, 1); });
    onOptionChange(multiZone, this, [this] { setRange(1, 7); });

    // Side table (no sort), its note and the number-label box.
    disconnect(MSFlexGrid2, &FlexGrid::Click, this, nullptr);
    MSFlexGrid2->setGeometry(twipsRect(8450, 2550, 3250, 2050));
    Label9->setGeometry(twipsRect(8450, 4620, 3250, 600));
    Label9->setFont(songti(9));
    Label9->setText(QStringLiteral("说明：上表中显示的是最近两期号码出现个数走势在历史上的下期分布情况，单击表头可排序"));
    // Where the face in use needs more lines for the two notes than their written height, the
    // side table between them gives up the room.
    const int rangeNoteMore = growToText(note);
    Frame1_0->resize(Frame1_0->width(), Frame1_0->height() + rangeNoteMore);
    const int sideNoteMore = growToText(Label9);
    // Worked example: if the upper note needs 10 pixels more and the lower one 6, the table starts
    // 10 lower and loses 16 in height, so its foot rises by 6.
    MSFlexGrid2->setGeometry(MSFlexGrid2->x(), MSFlexGrid2->y() + rangeNoteMore, MSFlexGrid2->width(),
                             MSFlexGrid2->height() - rangeNoteMore - sideNoteMore);
    // The grown label moves up by what it gained, so its foot stays at 4620 + 600 = 5220 twips,
    // exactly where the check box below begins.
    Label9->move(Label9->x(), Label9->y() - sideNoteMore);
    showNumbers = new QCheckBox(QStringLiteral("显示综合走势号码"), this);
    showNumbers->setObjectName(QStringLiteral("显示号码"));
    showNumbers->setGeometry(twipsRect(8450, 5220, 3250, 260));
    setTextColour(showNumbers, Qt::red);
    onOptionChange(showNumbers, this, [this] { toggle_number_labels(); });

    Picture2 = new PictureBox(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setBackColor(rgb(255, 255, 255));
    Picture2->hide();
    addView(Picture2);
    placeOverTabs(Picture2, 350, 300);
}

// Prepares the data the views read, without drawing. Call it again when the draws or the analysis
// window change, since zones_ and the drawn flag are renewed here.
void Form9::compute()
{
    view_window_ = chartSpan(view_window_, state_.last_draw_index);
    // One entry for each draw, with index 0 unused so that draw d sits at index d. A negative draw
    // count is treated as none and leaves just the unused entry.
    rangeCounts_.assign(size_t(std::max(state_.draw_count, 0)) + 1, 0);
    // A placeholder until drawRangeChart() replaces the series. Draws whose reds cannot be read
    // get kNoFigure instead of 0, because 0 is a real count.
    for (int d = 1; d <= state_.draw_count; ++d) rangeCounts_[size_t(d)] = state_.redsReadable(d) ? 0 : kNoFigure;
    // Makes showTab() draw the combined chart afresh the next time its tab comes up, as the old
    // picture belongs to the earlier data.
    combined_chart_drawn_ = false;
    zones_ = zoneCountSeries(state_);
    // The query boxes start with the newest draw of the analysis window.
    QLineEdit* boxes[] = {Text1, Text2, Text3};
    for (size_t k = 0; k < 3; ++k) boxes[k]->setText(figureText(seriesAt(zones_[k], state_.last_draw_index)));
}

// Fills the number list with row d standing for draw d under one header row. With 100 draws there
// are 101 rows, and draw 100 is in row 100. Only draws inside the analysis window are written.
void Form9::sjlb()
{
    placeOverTabs(MSFlexGrid1, 350, 300);
    MSFlexGrid1->setScrollBars(3);
    // Redrawing is off while the cells are filled and has to be turned on again at the end; an
    // early return added in between would leave the grid frozen.
    MSFlexGrid1->setRedraw(false);
    MSFlexGrid1->setCols(11);
    MSFlexGrid1->setRows(std::max(state_.draw_count, 0) + 1);
    MSFlexGrid1->setColWidth(0, 1200);
    const QStringList header = {QStringLiteral("期数"), QStringLiteral("第1位号码"), QStringLiteral("第2位号码"),
                                QStringLiteral("第3位号码"), QStringLiteral("第4位号码"), QStringLiteral("第5位号码"),
                                QStringLiteral("第6位号码"), QStringLiteral("蓝球"), QStringLiteral("1-11"),
                                QStringLiteral("12-22"), QStringLiteral("23-33")};
    for (int c = 0; c < 11; ++c) {
        MSFlexGrid1->setTextMatrix(0, c, header[c]);
        MSFlexGrid1->setCellAlignment(0, c, CellAlign::CenterTop);
    }
    // The lower limit of 1 protects the header in row 0, and the upper limit keeps the loop within
    // the rows made above, even if the window reaches beyond the draws held.
    for (int d = std::max(state_.first_draw_index, 1); d <= std::min(state_.last_draw_index, state_.draw_count); ++d) {
        // The text is tested first so that a field with nothing in it stays blank instead of
        // showing its numeric value.
        for (int f = 0; f <= 7; ++f) MSFlexGrid1->setTextMatrix(d, f, state_.draw_table.text(f, d).isEmpty() ? QString() : plainText(state_.draw_table.value(f, d)));
        for (int z = 0; z < 3; ++z) MSFlexGrid1->setTextMatrix(d, 8 + z, zoneCountText(seriesAt(zones_[size_t(z)], d)));
        for (int c = 0; c < 11; ++c) MSFlexGrid1->setCellAlignment(d, c, CellAlign::CenterTop);
    }
    MSFlexGrid1->setRedraw(true);
}

// Fills the distribution grid. Two header rows, zone and count, push the draws down by one more
// than in sjlb(): draw d is in row d + 1, so with 100 draws the last is row 101 of 102.
void Form9::fbt()
{
    placeOverTabs(MSFlexGrid3, 350, 300);
    MSFlexGrid3->setScrollBars(3);
    MSFlexGrid3->setRedraw(false);
    MSFlexGrid3->setRows(std::max(state_.draw_count, 0) + 2);
    MSFlexGrid3->setCols(ZoneGrid::kColumns);
    MSFlexGrid3->setFixedRows(2);
    MSFlexGrid3->setTextMatrix(0, 0, QStringLiteral("区间-"));
    MSFlexGrid3->setTextMatrix(1, 0, QStringLiteral("个数-"));
    for (int c = 1; c < ZoneGrid::kColumns; ++c) {
        MSFlexGrid3->setColWidth(c, 490);
        MSFlexGrid3->setTextMatrix(0, c, ZoneGrid::header(c));
        MSFlexGrid3->setTextMatrix(1, c, ZoneGrid::countHeader(c));
    }
    for (int d = std::max(state_.first_draw_index, 1); d <= std::min(state_.last_draw_index, state_.draw_count); ++d) {
        MSFlexGrid3->setTextMatrix(d + 1, 0, drawNumberLabel(state_, d));
        for (int z = 0; z < 3; ++z) {
            const int count = seriesAt(zones_[size_t(z)], d);
            // A draw without a readable count gets no mark in this zone, and columnOf() is not
            // asked for a column that has no meaning.
            if (!isFigure(count)) continue;
            const int c = ZoneGrid::columnOf(z, count);
            MSFlexGrid3->setTextMatrix(d + 1, c, QString::number(count));
            MSFlexGrid3->setCellFontBold(d + 1, c, true);
            MSFlexGrid3->setCellForeColor(d + 1, c, rgb(255, 255, 255));
            MSFlexGrid3->setCellBackColor(d + 1, c, ZoneGrid::markColour(z));
        }
    }
    for (int r = 0; r < MSFlexGrid3->Rows(); ++r)
        for (int c = 0; c < ZoneGrid::kColumns; ++c) MSFlexGrid3->setCellAlignment(r, c, CellAlign::CenterTop);
    MSFlexGrid3->setRedraw(true);
}

// Chooses the view from view_mode_, not from the argument, so view_mode_ has to be set before the
// call. It does not fill the list or the distribution grid; sjlb() and fbt() do that.
void Form9::showTab(int mode)
{
    static_cast<void>(mode);
    QWidget* views[] = {MSFlexGrid1, Picture1, Picture2, MSFlexGrid3};
    // View modes count from 1 and the array from 0: mode 3 gives index 2, Picture2. Values outside
    // 1 to 4 fall to the nearest end, so mode 0 shows the number list.
    showOnly(views[std::clamp(view_mode_, 1, 4) - 1]);
    Label1->setVisible(view_mode_ == 2);
    Label2->setVisible(view_mode_ == 2);
    if (view_mode_ == 2) {
        // The line chart is redrawn on each showing, and xb() has to follow because it counts from
        // the series this call stores.
        drawRangeChart();
        xb();
    } else if (view_mode_ == 3 && !combined_chart_drawn_) {
        txzs_Jh();
    }
}

void Form9::drawRangeChart()
{
    // The limits are applied while the value is still a double, since converting one too large for
    // an int is undefined. A typed 99999999999 becomes 1000, and -50 becomes -1.
    const int from = int(std::clamp(readLenient(Combo1->currentText()), -1.0, 1000.0));
    const int to = int(std::clamp(readLenient(Combo2->currentText()), -1.0, 1000.0));
    rangeCounts_ = rangeCountPerDraw(state_, from, to);
    txzs(from, to);
    // The two captions take the maximum and minimum from the shared state after txzs() has run.
    // Each label is resized to its new text before it is placed.
    Label1->setText(QString::number(state_.chart_max_value));
    Label1->adjustSize();
    Picture1->placeCaption(Label1, 10, state_.chart_max_value + 0.03);
    Label2->setText(QString::number(state_.chart_min_value));
    Label2->adjustSize();
    Picture1->placeCaption(Label2, 10, state_.chart_min_value + 0.3);
}

// Fills the side table with how the range counts of the next draw were spread in the past. It
// reads rangeCounts_ as it stands, and does nothing unless the line chart tab is current.
void Form9::xb()
{
    if (view_mode_ != 2) return;
    TextTable t = nextDrawTable(nextDrawCounts(rangeCounts_, state_.first_draw_index, state_.last_draw_index),
                                QStringLiteral("下期区间出现种类"));
    t.widths = {1600, 1000};
    fillTable(MSFlexGrid2, t);
}

// Setting the text from code does not send the activated signal that the range boxes are connected
// to, so the chart has to be redrawn explicitly.
void Form9::setRange(int from, int to)
{
    Combo1->setCurrentText(QString::number(from));
    Combo2->setCurrentText(QString::number(to));
    drawRangeChart();
}

void Form9::stepRange(bool up)
{
    if (multiZone->isChecked()) {
        // The next zone is worked out from the start box alone. When there is no next step the
        // boxes keep their range, and the same chart is drawn again.
        if (const auto range = zoneRangeStep(up, Combo1->currentText())) {
            Combo1->setCurrentText(QString::number(range->from));
            Combo2->setCurrentText(QString::number(range->to));
        }
    } else {
        const NumberRange range = singleNumberStep(up, Combo1->currentText(), state_.main_first_number, state_.main_last_number);
        Combo1->setCurrentText(QString::number(range.from));
        Combo2->setCurrentText(QString::number(range.to));
    }
    drawRangeChart();
    xb();
}

void Form9::left()
{
    const auto moved = spanLeft(view_window_, state_.last_draw_index);
    // Leaves before the picture is cleared, so at the end of the movement the present chart stays
    // on screen. right() clears first and therefore redraws whether or not the span moved.
    if (!moved) return;
    view_window_ = *moved;
    Picture1->Cls();
    drawRangeChart();
}

void Form9::right()
{
    Picture1->Cls();
    if (const auto moved = spanRight(view_window_, state_.last_draw_index)) view_window_ = *moved;
    drawRangeChart();
}

// The counterpart of sx(): the horizontal step grows by one while the span shrinks by one, with
// chartSpan() keeping the span within its limits.
void Form9::Fd()
{
    ++state_.chart_x_step;
    view_window_ = chartSpan(view_window_ - 1, state_.last_draw_index);
    drawRangeChart();
}

void Form9::sx()
{
    // The step does not go below 1. From 2 it becomes 1, the span grows by one and the chart is
    // redrawn; from 1 it would become 0, so it is put back to 1 and neither span nor chart
    // changes.
    state_.chart_x_step = std::max(state_.chart_x_step, 1) - 1;
    if (state_.chart_x_step < 1) {
        state_.chart_x_step = 1;
        return;
    }
    view_window_ = chartSpan(view_window_ + 1, state_.last_draw_index);
    drawRangeChart();
}

// Searches the counts compute() left in zones_. The three boxes are passed in zone order, the same
// order in which compute() fills them.
void Form9::run_query()
{
    const QueryRange range = queryRange(state_, fromList->currentText(), toList->currentText());
    const std::array<int, 3> counts = {int(readLenient(Text1->text())), int(readLenient(Text2->text())),
                                       int(readLenient(Text3->text()))};
    showQueryHits(threeCountQuery(zones_, range, counts));
}

// Hands out a label of the combined chart by name and number, such as "Label16_3", creating it on
// first request. Later drawings get the same label back instead of piling up new ones. Picture2 is
// the parent and owns the labels; a new one is hidden until the caller shows it.
QLabel* Form9::chartLabel(const QString& name, int index)
{
    const QString key = name + u'_' + QString::number(index);
    if (auto it = chartLabels_.find(key); it != chartLabels_.end()) return it->second;
    auto* l = new QLabel(Picture2);
    l->setObjectName(key);
    l->setFont(songti(9, true));
    l->hide();
    chartLabels_.emplace(key, l);
    return l;
}

void Form9::txzs_Jh()
{
    combined_chart_drawn_ = true;
    PictureBox* pic = Picture2;
    pic->setDrawWidth(1);
    pic->Cls();
    pic->setAutoRedraw(true);
    placeOverTabs(pic, 350, 300);
    pic->setDrawStyle(DrawStyle::Solid);
    const int first = state_.main_first_number, last = state_.main_last_number, top = state_.number_space_size;
    // With numbers 1 to 33, y runs from 35 at the top to -1 at the foot, so higher numbers stand
    // higher. The room above 33 is where the zone patterns go.
    pic->Scale(first, last + 2, 110, -1);
    pic->setForeColor(rgb(0, 0, 255));
    // Solid rules at the lowest number, 11, 22 and the top bound the three zones; the dotted pass
    // below adds a line for each number.
    for (int y : {first, 11, 22, top}) pic->Line(5, y, 110, y);
    pic->Line(5, top, 5, first);
    pic->setDrawStyle(DrawStyle::Dot);
    const auto place = [pic](QLabel* l, double left, double y, const QString& text) {
        l->setText(text);
        l->adjustSize();
        pic->placeCaption(l, left, y);
    };
    for (int n = first; n <= last; ++n) {
        pic->Line(5, n, 110, n);
        QLabel* axis = chartLabel(QStringLiteral("Label11"), n);
        place(axis, 2, n + 0.5, QString::number(n));
        axis->show();
    }
    // Eleven upright lines, ten units apart: x = 5, 15 and so on to 105.
    for (int c = 1; c <= 11; ++c) pic->Line(5 + 10 * (c - 1), top, 5 + 10 * (c - 1), first);

    const ZoneCombinedChartPlan plan = planZoneCombinedChart(state_);
    for (size_t i = 0; i < plan.drawLabels.size(); ++i) {
        QLabel* l = chartLabel(QStringLiteral("Label12"), int(i) + 1);
        place(l, plan.drawLabels[i].left, plan.drawLabels[i].top, plan.drawLabels[i].text);
        l->setFixedWidth(twipsToPixels(975));
        l->show();
    }
    // The zone patterns stand over the top rule, their foot at the top of the highest number's axis
    // label, so that they cover neither.
    const int patternFoot = pic->toPixel(0, top + 0.5).y();
    for (size_t i = 0; i < plan.patternLabels.size(); ++i) {
        QLabel* l = chartLabel(QStringLiteral("Label18"), int(i) + 1);
        l->setStyleSheet(QStringLiteral("color: rgb(255,128,0);"));
        l->setText(plan.patternLabels[i].text);
        l->adjustSize();
        // The label hangs by its foot, so its height has to be final, hence adjustSize() first.
        // With the foot at pixel 40 and a height of 12, the label starts at 28.
        pic->placeLabel(l, QPoint(pic->toPixel(plan.patternLabels[i].left, 0).x(), patternFoot - l->height()));
        l->show();
    }
    // Back to solid before the plan is drawn, or the segments and circles would take the dotted
    // style of the grid.
    pic->setDrawStyle(DrawStyle::Solid);
    for (const auto& s : plan.segments) {
        pic->setDrawWidth(2);
        pic->Line(s.x1, s.y1, s.x2, s.y2, s.colour);
    }
    for (const auto& c : plan.circles) {
        pic->setDrawWidth(c.width);
        pic->Circle(c.x, c.y, 0.3, rgb(255, 0, 0));
    }
    for (size_t i = 0; i < plan.numberLabels.size(); ++i) {
        QLabel* l = chartLabel(QStringLiteral("Label16"), int(i) + 1);
        l->setFrameShape(QFrame::Box);
        l->setAutoFillBackground(true);
        place(l, plan.numberLabels[i].left, plan.numberLabels[i].top, plan.numberLabels[i].text);
        l->hide();  // until 显示号码 shows them
    }
    // Tells toggle_number_labels() how many labels this drawing uses; their numbers run from 1 to
    // this count.
    number_label_count_ = int(plan.numberLabels.size());
    pic->setAutoRedraw(false);
}

// Shows or hides the number labels as the check box says, without redrawing the chart. On the
// other tabs it does nothing.
void Form9::toggle_number_labels()
{
    if (view_mode_ != 3) return;
    for (int i = 1; i <= number_label_count_; ++i) chartLabel(QStringLiteral("Label16"), i)->setVisible(showNumbers->isChecked());
}

}  // namespace xylp
