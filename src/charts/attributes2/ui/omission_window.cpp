/*
 * Shows how long each number has been absent, as lists, a number grid and several charts over one
 * set of statistics. compute() refreshes the current omissions, then stats_, then the mixed count,
 * and the views read these results. showTab() picks the view and draws its chart, after which
 * ms4() or xb() refills the side grid that both share. omission_value_ is the class in focus on
 * tabs 4 and 8: stepClass() and the hit button change it, and xb() reads it. The hits chart keeps
 * a window of draws of its own, apart from view_window_.
 */
#include "charts/attributes2/ui/omission_window.h"

#include "charts/template/data_list.h"
#include "core/current_omission.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/option_change.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTextEdit>

namespace xylp {

namespace {

const QString kFootnote = QStringLiteral(
    "说明：遗漏值是指当前距上次该号码出现的期数;遗漏值为10是指遗漏值大于或等于10的所有遗漏值");

ChartWindowSpec omissionSpec()
{
    ChartWindowSpec f;
    f.title = QStringLiteral("遗漏");
    f.queryLabel = QStringLiteral("遗漏和");
    f.tabs = {QStringLiteral("列表分析"), QStringLiteral("分布图"), QStringLiteral("遗漏和分析"),
              QStringLiteral("各遗漏频率分析"), QStringLiteral("遗漏相异个数分析"), QStringLiteral("综合走势"),
              QStringLiteral("遗漏混合分析"), QStringLiteral("遗漏中奖")};
    f.usageNote = kFootnote;
    // sjlb() sets the same number of columns again and fills them itself.
    f.dataListColumns = 5;
    f.loadViewMode = 0;
    f.shareForm = ShareForm::Fixed;
    return f;
}

// Captions that nothing looks up later leave the name empty.
QLabel* omissionText(QWidget* parent, const QString& caption, const QRect& r, const QString& name = {})
{
    auto* l = namedInTwips<QLabel>(parent, name, r);
    l->setText(caption);
    l->setFont(ChartWindow::songti(9));
    return l;
}

// A frame of the side column with its title, the class boxes and buttons inside it.
QFrame* titledFrame(QWidget* parent, const QString& name, const QString& title, int top)
{
    auto* f = namedInTwips<QFrame>(parent, name, QRect(8450, top, 3250, 650));
    f->setFrameShape(QFrame::StyledPanel);
    omissionText(f, title, QRect(60, 20, 2000, 250));
    return f;
}

QLineEdit* classBox(QWidget* frame, const QString& name, const QString& value, int left)
{
    auto* box = namedInTwips<QLineEdit>(frame, name, QRect(left, 280, 450, 300));
    box->setText(value);
    return box;
}

QPushButton* frameButton(QWidget* frame, const QString& name, const QString& caption, int left)
{
    // The width follows from the left edge so that every button ends at 3150, inside the 3250 wide
    // frame: left 2300 gives a width of 850.
    auto* b = namedInTwips<QPushButton>(frame, name, QRect(left, 240, 3150 - left, 360));
    b->setText(caption);
    return b;
}

// The label lies on the chart with a translucent background, so the drawing shows through around
// the text. It starts hidden, and showTab() decides when the title and the newest value appear.
QLabel* omissionChartLabel(QWidget* parent, const QString& name, const QColor& colour)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFont(ChartWindow::songti(12, true));
    l->setAttribute(Qt::WA_TranslucentBackground);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    l->hide();
    return l;
}

}  // namespace

form4::form4(SharedState& state, QWidget* parent) : ChartWindow(state, omissionSpec(), parent)
{
    setObjectName(QStringLiteral("form4"));
    // The grids swap their roles against the frame: the data list is MSFlexGrid2, the side grid
    // MSFlexGrid1. The frame's usage note is the footnote Label25; its side note is not used.
    renameControls({{MSFlexGrid1, "MSFlexGrid2"}, {MSFlexGrid2, "MSFlexGrid1"}, {Label4, "Label25"}, {Label9, ""},
                    {Label3_0, ""}});
    Label9->hide();
    buildOwnControls();
    // Takes the place of the frame's load(); it needs the controls from buildOwnControls(),
    // because compute() reads Text4 and Text5.
    loadWindow();
}

void form4::buildOwnControls()
{
    // The side column: the mixed-count and hit frames, the side grid, the class's numbers, the
    // check box and the move buttons.
    Frame4 = titledFrame(this, QStringLiteral("Frame4"), QStringLiteral("遗漏值混合分析"), 780);
    omissionText(Frame4, QStringLiteral("遗漏值为："), QRect(60, 320, 900, 250));
    Text4 = classBox(Frame4, QStringLiteral("Text4"), QStringLiteral("0"), 950);
    omissionText(Frame4, QStringLiteral("和"), QRect(1450, 320, 250, 250));
    Text5 = classBox(Frame4, QStringLiteral("Text5"), QStringLiteral("1"), 1700);
    // "遗漏值为：[0] 和 [1]": the two omission values mixed; 和 names neither.
    Text4->setAccessibleName(QStringLiteral("混合遗漏值一"));
    Text5->setAccessibleName(QStringLiteral("混合遗漏值二"));
    mixButton = frameButton(Frame4, QStringLiteral("遗漏层次混合分析"), QStringLiteral("分析"), 2300);
    // The mix must be counted from the two boxes before its chart is drawn, or the chart would
    // still show the previous pair.
    connect(mixButton, &QPushButton::clicked, this, [this] {
        zq_zs_hh();
        G_tx_hh();
    });

    Frame1 = titledFrame(this, QStringLiteral("Frame1"), QStringLiteral("遗漏中奖分析"), 1460);
    omissionText(Frame1, QStringLiteral("遗漏值为:"), QRect(60, 320, 850, 250));
    Text2 = classBox(Frame1, QStringLiteral("Text2"), QStringLiteral("0"), 900);
    omissionText(Frame1, QStringLiteral("的号码出现情况"), QRect(1380, 320, 1300, 250));
    hitButton = frameButton(Frame1, QStringLiteral("查询遗漏中奖"), QStringLiteral("中奖"), 2650);
    connect(hitButton, &QPushButton::clicked, this, [this] {
        Ylzj_Tx();
        // Has to be set before xb(), which takes the class from omission_value_ and not from
        // Text2.
        omission_value_ = classOfText(Text2->text());
        Label18->setText(QString::number(omission_value_));
        xb();
    });

    MSFlexGrid2->setGeometry(twipsRect(8450, 2140, 3250, 2500));  // the side grid
    omissionText(this, QStringLiteral("遗漏值为："), QRect(8450, 4690, 900, 250));
    Label18 = omissionText(this, QStringLiteral("0"), QRect(9350, 4690, 400, 250), QStringLiteral("Label18"));
    omissionText(this, QStringLiteral("出现的数字"), QRect(9750, 4690, 1200, 250));
    RichTextBox1 = namedInTwips<QTextEdit>(this, QStringLiteral("RichTextBox1"), QRect(8450, 4950, 3250, 500));
    RichTextBox1->setReadOnly(true);
    RichTextBox1->setTabChangesFocus(true);
    RichTextBox1->setAccessibleName(QStringLiteral("遗漏值出现的数字"));  // 遗漏值为：[n] 出现的数字 above it
    MSFlexGrid3->setAccessibleName(QStringLiteral("遗漏分布表"));  // each number's omission, its tab 分布图
    showNumbers = namedInTwips<QCheckBox>(this, QStringLiteral("显示号码"), QRect(8450, 5480, 3250, 300));
    showNumbers->setText(QStringLiteral("显示个数"));
    onOptionChange(showNumbers, this, [this] { toggle_number_labels(); });
    Frame3->setGeometry(twipsRect(8450, 5800, 3250, 1000));

    // The side grid sorts on a double click only; the number grid on a click, like the data list.
    disconnect(MSFlexGrid2, nullptr, this, nullptr);
    // Must follow the disconnect above, which drops all connections from this grid to the window,
    // this one included if it were made earlier.
    connect(MSFlexGrid2, &FlexGrid::DblClick, this, [this] { sortSideGrid(); });
    connect(MSFlexGrid3, &FlexGrid::Click, this, [this] { MSFlexGrid3->Sort(GridSort::GenericDescending); });

    Picture2 = new PictureBox(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setBackColor(rgb(255, 255, 255));
    placeOverTabs(Picture2, 350, 300);
    addView(Picture2);

    chartTitle = omissionChartLabel(Picture1, QStringLiteral("Label4"), QColor(0, 255, 255));
    // The newest value and the value labels are written in black: white ones would vanish on the
    // chart's white background.
    newestLabel = omissionChartLabel(Picture1, QStringLiteral("Label3"), Qt::black);
    Label11 = omissionChartLabel(Picture1, QStringLiteral("Label11"), palette().color(QPalette::HighlightedText));
    for (QLabel* l : {Label1, Label2}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        l->setPalette(p);
    }
}

// Brings the window to its starting state. compute() has to precede sjlb(), fbt() and ms4(), which
// show its results.
void form4::loadWindow()
{
    Picture1->hide();
    MSFlexGrid3->hide();
    chartTitle->hide();
    Picture2->hide();
    combined_drawn_ = false;
    omission_value_ = 0;
    qhxz();
    setWindowTitle(chartCaption(state_, spec_.title));
    view_window_ = initialViewWindow(state_);
    // The hits chart starts with the newest 25 draws, or with fewer if there are not that many.
    hits_window_ = std::min(25, state_.last_draw_index);
    Label1->hide();
    Label2->hide();
    compute();
    sjlb();
    fbt();
    ms4();
    view_mode_ = 0;
    // Keeps the tab strip quiet until the function ends, so that selecting the first tab does not
    // start a tab change while view_mode_ is still 0.
    const QSignalBlocker quiet(TabStrip1);
    TabStrip1->setCurrentIndex(0);
    MSFlexGrid1->show();
    nameGrids();
}

// The order is fixed: the current omissions are written to the shared state first, and zq_zs_hh()
// works on the stats_ that zq_zs() has just produced.
void form4::compute()
{
    Zqs_ps();
    zq_zs();
    zq_zs_hh();
}

void form4::Zqs_ps() { computeCurrentOmission(state_); }

void form4::zq_zs() { stats_ = omissionStats(state_); }

void form4::zq_zs_hh()
{
    const auto mixed = mixedCount(stats_, classOfText(Text4->text()), classOfText(Text5->text()));
    // If the two classes give no mixed count, zeros of the same length as the omission sums stand
    // in, so indexing by draw stays valid.
    mixed_count_ = mixed ? *mixed : Series(stats_.omissionSum.size(), 0);
}

void form4::sjlb()
{
    FlexGrid* g = MSFlexGrid1;  // the data list
    placeOverTabs(g, 350, 300);
    g->setScrollBars(2);
    // Painting is held back until the table is complete, then switched on again below.
    g->setRedraw(false);
    g->Clear();
    g->setRows(std::max(state_.last_draw_index - state_.first_draw_index + 2, 1));
    g->setCols(5);
    const QStringList header = {QStringLiteral("期数"), QStringLiteral("红球号码"), QStringLiteral("遗漏和"),
                                QStringLiteral("各数字遗漏数"), QStringLiteral("相异个数")};
    const int widths[] = {1000, 2500, 800, 2500, 1300};
    g->setColAlignment(-1, CellAlign::CenterCenter);
    for (int c = 0; c < 5; ++c) {
        g->setColWidth(c, widths[c]);
        g->setTextMatrix(0, c, header[c]);
    }
    // Prepares the strings that the loop reads for column 1, so it must run first.
    fillDrawNumberStrings(state_);
    for (int d = std::max(state_.first_draw_index, 1); d <= std::min(state_.last_draw_index, state_.draw_count); ++d) {
        const QStringList texts = omissionRowTexts(stats_, d);
        g->setTextMatrix(d, 0, drawNumberLabel(state_, d));
        g->setTextMatrix(d, 1, state_.draw_number_strings[size_t(d)]);
        // The three texts of a draw go into columns 2 to 4: sum, omissions of its numbers, and
        // count of distinct values, as the headings say.
        for (int c = 0; c < 3; ++c) g->setTextMatrix(d, c + 2, texts[c]);
    }
    g->setRedraw(true);
    // Puts the newest draw's sum into the query box as its starting value.
    Text1->setText(QString::number(seriesAt(stats_.omissionSum, state_.last_draw_index)));
}

// Rebuilds the side grid from scratch with the current omission of every number from 1 to 33. xb()
// writes to the same grid, which is why showTab() calls this again on tabs 1, 3 and 6.
void form4::ms4()
{
    FlexGrid* g = MSFlexGrid2;  // the side grid
    g->setRedraw(false);
    g->Clear();
    g->setCols(3);
    g->setRows(34);
    const QStringList header = {QStringLiteral("位置"), QStringLiteral("数字"), QStringLiteral("当期遗漏数")};
    const int widths[] = {500, 1000, 1000};
    g->setColAlignment(-1, CellAlign::CenterCenter);
    for (int c = 0; c < 3; ++c) {
        g->setColWidth(c, widths[c]);
        g->setTextMatrix(0, c, header[c]);
    }
    for (int n = 1; n <= 33; ++n) {
        g->setTextMatrix(n, 0, QString::number(n));
        g->setTextMatrix(n, 1, QString::number(n));
        g->setCellForeColor(n, 1, rgb(255, 0, 0));
        g->setCellFontBold(n, 1, true);
        g->setTextMatrix(n, 2, state_.current_omission[size_t(n)].text());
    }
    g->setRedraw(true);
    // Refreshes the texts that xb() shows for a class; loadWindow() comes through here, so they
    // exist before a tab is chosen.
    numbers_by_class_ = numbersByClass(state_);
}

void form4::fbt()
{
    FlexGrid* g = MSFlexGrid3;
    placeOverTabs(g, 350, 300, 100);
    g->setScrollBars(3);
    const DistributionTable t = numberGrid(state_);
    g->setRedraw(false);
    g->setRows(std::max(state_.draw_count, 0) + 1);
    g->setCols(34);
    g->setColAlignment(-1, CellAlign::CenterCenter);
    g->setTextMatrix(0, 0, QStringLiteral("期数"));
    for (int n = 1; n <= 33; ++n) {
        g->setColWidth(n, 330);
        g->setTextMatrix(0, n, QString::number(n));
    }
    for (int d = t.firstDraw; d <= t.lastDraw; ++d) {
        g->setTextMatrix(d, 0, drawNumberLabel(state_, d));
        for (int n = 1; n <= 33; ++n) {
            // Table columns count from 0 and grid columns from 1, because grid column 0 holds the
            // draw label: number 7 is read from column 6.
            const auto cell = t.at(d, n - 1);
            g->setTextMatrix(d, n, QString::number(cell.number));
            // A hit stands out in white bold on red, while the other cells stay pale grey.
            if (cell.hit) {
                g->setCellBackColor(d, n, rgb(255, 0, 0));
                g->setCellForeColor(d, n, rgb(255, 255, 255));
                g->setCellFontBold(d, n, true);
            } else {
                g->setCellForeColor(d, n, rgb(200, 200, 200));
            }
        }
    }
    g->setRedraw(true);
}

// Fills the side grid with what followed in the next draw, for the series belonging to the current
// tab and class. view_mode_ and omission_value_ must both be up to date before the call.
void form4::xb()
{
    std::optional<Series> series;
    // Tab 5 does not work by class, so a class left over from tab 4 or 8 is set back to 0.
    if (view_mode_ == 5) omission_value_ = 0;
    series = nextDrawSeries(stats_, view_mode_, omission_value_);
    if (view_mode_ == 4 || view_mode_ == 8) {
        // The class can come from typed text, so it is checked before it is used as an index;
        // outside 0 to kOmissionClasses - 1 the box is emptied.
        const bool known = omission_value_ >= 0 && omission_value_ < kOmissionClasses;
        RichTextBox1->setPlainText(known ? numbers_by_class_[size_t(omission_value_)] : QString());
    }
    fillTable(MSFlexGrid2, nextDrawTable(omissionNextDraw(series, state_.first_draw_index, state_.last_draw_index),
                                         QStringLiteral("遗漏种类")));
}

TextTable form4::cxGlFrame() const
{
    TextTable t;
    t.header = {QStringLiteral("下期种类"), QStringLiteral("总遗漏值"), QStringLiteral("出现次数"), QStringLiteral("出现概率")};
    t.widths = {800, 500, 800, 870};
    t.bold = {false, true, false, false};
    return t;
}

void form4::Cx_Gl()
{
    ChartWindow::Cx_Gl();
    // Remembers how many result rows the query gave, without the heading; sortSideGrid() numbers
    // that many rows again.
    query_kinds_ = MSFlexGrid2->Rows() - 1;
}

void form4::sortSideGrid()
{
    FlexGrid* g = MSFlexGrid2;
    // The column is read before the selection is changed and set again afterwards, so the sort
    // goes by the column that was double-clicked.
    const int col = g->Col();
    g->setRow(1);
    g->setRowSel(g->Rows() - 1);
    g->setCol(col);
    g->Sort(GridSort::GenericDescending);
    // Sorting carries the row numbers along with their rows, so column 0 is written anew as 1, 2,
    // 3 and so on.
    for (int r = 1; r <= query_kinds_ && r < g->Rows(); ++r) g->setTextMatrix(r, 0, QString::number(r));
}

void form4::showTab(int mode)
{
    // Serves as a set of the tabs on which the query button is switched off; the mapped zeros are
    // not read.
    static const std::map<int, int> noQuery = {{4, 0}, {5, 0}, {7, 0}, {8, 0}};
    QWidget* view = mode == 1 ? static_cast<QWidget*>(MSFlexGrid1)
                    : mode == 2 ? static_cast<QWidget*>(MSFlexGrid3)
                    : mode == 6 ? static_cast<QWidget*>(Picture2)
                                : static_cast<QWidget*>(Picture1);
    showOnly(view);
    MSFlexGrid2->show();
    if (mode == 1) queryButton->setEnabled(true);
    else if (noQuery.count(mode)) queryButton->setEnabled(false);
    chartTitle->setVisible(mode == 4 || mode == 7 || mode == 8);
    Label11->setVisible(mode == 3);
    newestLabel->setVisible(mode != 8);
    switch (mode) {
    case 1: ms4(); break;
    case 3: Zzq_tx(); ms4(); break;
    case 4: G_tx(); xb(); break;
    case 5: ZQxy_Tx(); xb(); break;
    case 6:
        // The combined chart has Picture2 to itself, so charts drawn on Picture1 leave it intact
        // and one drawing lasts until loadWindow() clears the flag.
        if (!combined_drawn_) drawCombined();
        ms4();
        break;
    case 7: G_tx_hh(); break;
    case 8: Ylzj_Tx(); break;
    default: break;
    }
}

// Moves to the neighbouring omission class on tabs 4 and 8 and ignores the call elsewhere.
void form4::stepClass(int step)
{
    if (view_mode_ != 4 && view_mode_ != 8) return;
    omission_value_ += step;
    // The classes 0 to 10 form a ring: one step up from 10 gives 11 and so 0, one step down from 0
    // gives -1 and so 10.
    if (omission_value_ > 10) omission_value_ = 0;
    if (omission_value_ < 0) omission_value_ = 10;
    if (view_mode_ == 4) {
        G_tx();
    } else {
        // The box and the label follow the new class, so the hit button would analyse the same
        // class next.
        Text2->setText(QString::number(omission_value_));
        Label18->setText(QString::number(omission_value_));
        Ylzj_Tx();
    }
    // Comes last for both tabs, as it looks up the class just set.
    xb();
}

void form4::left()
{
    if (current_chart_ == OmissionChart::None) return;
    // Each chart moves its own window, so paging through the hits leaves the range of the other
    // charts unchanged.
    if (current_chart_ == OmissionChart::Hits) hits_window_ = omissionLeft(hits_window_);
    else view_window_ = omissionLeft(view_window_);
    Picture1->Cls();
    Picture1->setDrawStyle(DrawStyle::Dot);
    redrawChart();
}

void form4::right()
{
    if (current_chart_ == OmissionChart::None) return;
    // A reference, so the assignment below changes the member that belongs to the chart on show.
    int& window = current_chart_ == OmissionChart::Hits ? hits_window_ : view_window_;
    window = omissionRight(current_chart_, window, state_.draw_count, state_.last_draw_index);
    Picture1->Cls();
    Picture1->setDrawStyle(DrawStyle::Dot);
    redrawChart();
}

void form4::toggle_number_labels()
{
    const bool show = showNumbers->isChecked();
    if (view_mode_ == 3) {
        // Tab 3 has one label per draw, and sum_label_draws_ lists the draws concerned; switching
        // their visibility avoids drawing the chart again.
        for (int d : sum_label_draws_) valueLabel(ChartSurface{Picture1, QStringLiteral("Label9")}, d)->setVisible(show);
    } else if (view_mode_ == 6) {
        showCountLabels(show);
    }
}

}  // namespace xylp
