/*
 * Builds two windows about pairs of numbers a fixed distance apart from one class, with a
 * LinkWindowSpec holding what differs: distance, texts, columns and layout. compute() derives
 * links_ once from the state, and the list, both charts and the next-draw table read it; the
 * number grid and the query go back to the state with the same difference. Tabs 2 and 3 pass
 * through showTab() and redrawChart() to drawLinkChart(), and xb() then fills the side table from
 * the series charted. The derived constructors call load() once the controls stand.
 */
#include "charts/attributes2/ui/link_window.h"

#include "charts/attributes2/ui/number_grid.h"
#include "platform/ui/digital.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/picture_box.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

namespace xylp {

namespace {

// Client size of the link windows, in twips.
constexpr int kLinkWidth = 11880, kLinkHeight = 8085;

// Holds the frame settings both windows share. The column count has to match what sjlbColumns()
// writes: two leading columns, four run columns if runColumns is set, then numbers, total and
// count, which makes 9 with runs and 5 without.
ChartWindowSpec linkFrame(const QString& title, const QString& queryLabel, const QStringList& tabs, int columns,
                          const QString& redsHeader)
{
    ChartWindowSpec f;
    f.title = title;
    f.queryLabel = queryLabel;
    f.tabs = tabs;
    f.valueLabelName = QStringLiteral("Label9");
    f.dataListColumns = columns;
    f.redsHeader = redsHeader;
    f.redsWidth = 2000;
    f.dataListScrollBars = 3;
    f.spanMovesOnEveryTab = true;
    f.redrawAtSpanEnds = true;
    f.leftFromEmptySpan = 1;
    return f;
}

}  // namespace

// linkSpec_ is copied only after the base constructor has finished, so code reached from there
// cannot read it. load() is left to the derived constructors, which set their object name first.
LinkWindow::LinkWindow(SharedState& state, const LinkWindowSpec& setup, QWidget* parent)
    : ChartWindow(state, setup.frame, parent), linkSpec_(setup)
{
    buildLinkControls();
}

void LinkWindow::buildLinkControls()
{
    setFixedSize(twipsToPixels(kLinkWidth), twipsToPixels(kLinkHeight));
    // This window's names: the query frame Frame1, the bound labels Label2 (top) and Label1
    // (bottom), the note beside the side table Label11, the footnote Label10.
    renameControls({{Frame2, "Frame1"},
                    {Label10, "Label3"},
                    {Label4, "Label10"},
                    {Label9, "Label11"},
                    {Label1, "Label2"},
                    {Label2, "Label1"}});
    placeInTwips(Frame2, linkSpec_.queryFrame);
    auto* and_ = new QLabel(QStringLiteral("和"), Frame2);
    and_->setObjectName(QStringLiteral("Label4"));
    // Starts from the text already in Text1; the connection below keeps the two in step
    // afterwards.
    Text2 = new QLineEdit(partnerText(Text1->text(), linkSpec_.difference), Frame2);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setFont(Text1->font());
    Text2->setPalette(Text1->palette());
    // "连号 [5] 和 [6]": the pair of numbers queried; 和 names neither.
    QString pair = linkSpec_.frame.queryLabel;
    // The label may end in a colon, which does not belong in a spoken name: \"间隔码:\" becomes
    // \"间隔码\", while \"连号\" stays as it is.
    if (pair.endsWith(u':')) pair.chop(1);
    Text1->setAccessibleName(pair + QStringLiteral("第一个号码"));
    Text2->setAccessibleName(pair + QStringLiteral("第二个号码"));
    for (QLabel* l : {Label8, and_, Label6, Label7, Label10, Label5}) l->setFont(songti(12, true));
    placeInTwips(Label8, 60, 170, 960, 330);
    placeInTwips(Text1, 1040, 100, 480, 420);
    placeInTwips(and_, 1540, 170, 280, 330);
    placeInTwips(Text2, 1830, 100, 480, 420);
    placeInTwips(Label6, 2330, 170, 280, 330);
    placeInTwips(fromList, 2620, 110, 1400, 400);
    placeInTwips(Label7, 4040, 170, 560, 330);
    placeInTwips(toList, 4610, 110, 1400, 400);
    placeInTwips(Label10, 6020, 170, 1000, 330);
    placeInTwips(Digital1, 7030, 80, 900, 460);
    placeInTwips(Label5, 7940, 170, 280, 330);
    placeInTwips(queryButton, 8230, 100, 520, 420);
    // The link runs one way. An edit in Text1 rewrites Text2, so a partner typed by hand lasts
    // until Text1 changes again.
    connect(Text1, &QLineEdit::textChanged, this,
            [this](const QString& text) { Text2->setText(partnerText(text, linkSpec_.difference)); });

    placeInTwips(TabStrip1, QRect(linkSpec_.tabStrip.x(), linkSpec_.tabStrip.y(), linkSpec_.tabStrip.width(), 330));
    // The views lie viewOffset below the tab strip's top; placeOverTabs adds 350 of it.
    tabArea = linkSpec_.tabStrip.translated(0, linkSpec_.viewOffset - 350);
    // Depends on the tabArea set just above. Form3's offset of 400 moves the area from 720 to 770,
    // so its views start at 1120; Form16's offset of 350 leaves it at 720 and the views at 1070.
    placeOverTabs(Picture1, 350, 300);
    placeInTwips(MSFlexGrid2, linkSpec_.sideTable);
    placeInTwips(Frame3, linkSpec_.moveFrame);
    upButton->hide();
    downButton->hide();
    placeInTwips(Label4, linkSpec_.footnoteArea);
    Label4->setFont(songti(10.5));
    Label4->setText(linkSpec_.footnote);
    for (QLabel* bound : {Label1, Label2}) {
        QPalette p = bound->palette();
        p.setColor(QPalette::WindowText, QColor(128, 64, 0));
        bound->setPalette(p);
    }
    // Without chart notes the label stays hidden, and showTab() tests the same list before it
    // writes a note.
    if (linkSpec_.chartNotes.isEmpty()) {
        Label9->hide();
    } else {
        Label9->setText(QString());
        // Fits between the side table and the move frame: in Form16 the table ends at 5055, the
        // note runs from 5160 to 6135 and the frame begins at 6240. A specification with notes has
        // to leave this gap.
        placeInTwips(Label9, QRect(linkSpec_.sideTable.x(), 5160, linkSpec_.sideTable.width(), 975));
    }
    if (linkSpec_.closeButton) {
        auto* close = new QPushButton(QStringLiteral("关闭"), this);
        close->setObjectName(QStringLiteral("关闭"));
        close->setStyleSheet(QStringLiteral("background-color: rgb(0,255,255);"));
        placeInTwips(close, 11040, 120, 735, 375);
        connect(close, &QPushButton::clicked, this, [this] { close_to_main(); });
    }
}

// links_ must be current before the list, the charts or xb() run, as they take their series from
// it. The total of linked numbers also serves as the window's attribute.
void LinkWindow::compute()
{
    links_ = linkSeries(state_, linkSpec_.difference);
    attribute_values_ = links_.linked_total;
}

void LinkWindow::Setgrid()
{
    // The base runs first, so that the heading written next is the one that remains.
    ChartWindow::Setgrid();
    MSFlexGrid1->setTextMatrix(0, 0, QStringLiteral("期数"));
}

void LinkWindow::sjlb()
{
    ChartWindow::sjlb();
    placeOverTabs(MSFlexGrid1, 350, 300);
}

void LinkWindow::sjlbColumns()
{
    MSFlexGrid1->setColWidth(0, 1000);
    const int cols = MSFlexGrid1->Cols();
    // Sets a common width before the columns are filled; calls below that pass 0 name no width of
    // their own, while the numbers column brings numbersWidth.
    for (int c = 2; c < cols; ++c) MSFlexGrid1->setColWidth(c, 1100);
    const auto& draws = links_.draws;
    // Answers a draw outside the computed list with empty statistics. The explicit reference type
    // avoids a copy, and the static object keeps that reference valid.
    const auto stats = [&draws](int d) -> const LinkStatistics& {
        static const LinkStatistics none;
        return d >= 0 && d < int(draws.size()) ? draws[size_t(d)] : none;
    };
    int col = 2;
    if (linkSpec_.runColumns) {
        const QStringList runs = {QStringLiteral("二连号码"), QStringLiteral("三连号码"), QStringLiteral("四连号码"),
                                  QStringLiteral("五连号码")};
        // k + 2 is the run length, so k = 0 fills the column for runs of two and k = 3 the one for
        // runs of five.
        for (int k = 0; k < 4; ++k)
            dataListColumn(col++, runs[k], 0, [&stats, k](int d) { return runText(stats(d), k + 2); });
    }
    // The linked numbers keep the grid's own alignment.
    const int numbers = col++;
    dataListColumn(numbers, linkSpec_.numbersHeader, linkSpec_.numbersWidth,
                   [&stats](int d) { return stats(d).linkedNumbers; });
    // Starts at 1 at the lowest, because row 0 holds the headings.
    for (int d = std::max(state_.first_draw_index, 1); d <= state_.last_draw_index; ++d)
        MSFlexGrid1->setCellAlignment(d, numbers, CellAlign::General);
    dataListColumn(col++, QStringLiteral("总个数"), 0, countsOf(links_.linked_total));
    dataListColumn(col++, linkSpec_.countHeader, 0, countsOf(links_.link_count));
}

void LinkWindow::fbt()
{
    placeOverTabs(MSFlexGrid3, 350, 300, 100);
    // The callback is used only while the grid is being filled, so capturing this is enough.
    fillNumberGrid(MSFlexGrid3, state_, [this](int d) { return linkGridMarks(state_, d, linkSpec_.difference); });
}

QString LinkWindow::conditionFor(int mode) const { return mode == 3 ? linkSpec_.condition : QString(); }

// Takes the current view_max_ as an input, which is why drawLinkChart() sets it to 1 before
// calling fc().
ChartBounds LinkWindow::fcBounds(const Series& series) const
{
    return linkBounds(series, state_.last_draw_index, view_window_, view_max_);
}

// Draws either series in the same steps: reset the maximum, get the bounds through fc(), plan,
// correct a flat scale, draw, then place the labels. The order matters, since each step uses what
// the one before it left behind.
void LinkWindow::drawLinkChart(const Series& series, double flatTop, double flatBottom)
{
    preparePicture(Picture1);
    view_max_ = 1;
    fc(series);
    LineChartStyle style = txxsStyle();
    style.marginAbove = style.marginBelow = 0.1;
    style.flat = FlatScale::Hundred;
    style.blankZeroLabels = true;  // a draw without links is charted at 0 with an empty label
    LineChartPlan plan = planLineChart(series, state_.last_draw_index, view_window_, {view_max_, view_min_}, style);
    // Equal bounds give no height to scale by, so the caller's fixed range takes over: 100 to 1
    // for the total, 101 to 0 for the number of links.
    if (view_max_ == view_min_) {
        plan.top = flatTop;
        plan.bottom = flatBottom;
    }
    // The plan may carry other bounds than it was given; copying them back makes the members
    // describe the chart as drawn.
    view_max_ = plan.bounds.max;
    view_min_ = plan.bounds.min;
    drawPlan(mainSurface(), plan, style);
    showScaleLabels(plan);
    Label2->move(Label2->x(), twipsToPixels(5760));
    Label1->show();
    Label2->show();
}

void LinkWindow::TXxs() { drawLinkChart(links_.linked_total, 100, 1); }

void LinkWindow::lhgszs() { drawLinkChart(links_.link_count, 101, 0); }

void LinkWindow::xb()
{
    // On tabs without a chart there is no series, and the side table keeps its contents.
    const Series* series = view_mode_ == 2 ? &links_.linked_total : view_mode_ == 3 ? &links_.link_count : nullptr;
    if (!series) return;
    fillTable(MSFlexGrid2, nextDrawTable(nextDrawCounts(*series, state_.first_draw_index, state_.last_draw_index),
                                         QStringLiteral("种类")));
}

// Chooses the view by mode, but redrawChart() and xb() go by view_mode_, so that must already hold
// the same tab when this is called.
void LinkWindow::showTab(int mode)
{
    const bool chart = mode == 2 || mode == 3;
    showOnly(mode == 1 ? MSFlexGrid1 : chart ? static_cast<QWidget*>(Picture1) : mode == 4 ? MSFlexGrid3 : nullptr);
    Label1->setVisible(chart);
    Label2->setVisible(chart);
    if (!chart) return;
    // Tab 2 takes note 0 and tab 3 note 1; value() gives an empty text if the list is shorter.
    if (!linkSpec_.chartNotes.isEmpty()) Label9->setText(linkSpec_.chartNotes.value(mode - 2));
    redrawChart();
    xb();
}

void LinkWindow::redrawChart()
{
    if (view_mode_ == 2) TXxs();
    else if (view_mode_ == 3) lhgszs();
}

void LinkWindow::formKeyDown(int key)
{
    // Without key preview the window hears keys only while none of its controls has the focus.
    if (!linkSpec_.keyPreview && focusWidget() && focusWidget() != this) return;
    ChartWindow::formKeyDown(key);
}

// Reads both boxes rather than recomputing the partner, so a number typed into Text2 counts. The
// draws found are coloured across the full width of the list and their number goes to Digital1.
void LinkWindow::run_query()
{
    const QueryRange range = queryRange(state_, fromList->currentText(), toList->currentText());
    const std::vector<int> found =
        pairQuery(state_, range.from, range.to, readLenient(Text1->text()), readLenient(Text2->text()));
    colourQueryRows(found, MSFlexGrid1->Cols());
    Digital1->setDigital(double(found.size()));
}

namespace {

LinkWindowSpec consecutiveSpec()
{
    LinkWindowSpec s;
    s.frame = linkFrame(QStringLiteral("连号"), QStringLiteral("连号"),
                        {QStringLiteral("数值列表"), QStringLiteral("总个数"), QStringLiteral("组数"), QStringLiteral("分布图")}, 9,
                        QStringLiteral("开奖号码"));
    s.difference = 1;
    s.condition = QStringLiteral("连号组数");
    s.numbersHeader = QStringLiteral("号码");
    s.countHeader = QStringLiteral("连号组数");
    s.chartNotes = {QStringLiteral("上表为连号总个数在最后两期在历史上下期的分布情况"),
                    QStringLiteral("上表为连号组数在最后两期在历史上下期的分布情况")};
    s.footnote = QStringLiteral("说明：连号组数为将三连码拆成两个二连码再加上二连码所得的个数。");
    s.queryFrame = QRect(240, 0, 8775, 615);
    s.tabStrip = QRect(360, 720, 8415, 6495);
    s.sideTable = QRect(9000, 1080, 2775, 3975);
    s.moveFrame = QRect(9000, 6240, 2775, 975);
    s.footnoteArea = QRect(360, 7320, 11295, 700);
    return s;
}

// Leaves chartNotes empty, which hides the note label and lets the side table reach down to 6135,
// close to the move frame.
LinkWindowSpec intervalSpec()
{
    LinkWindowSpec s;
    s.frame = linkFrame(QStringLiteral("间隔码"), QStringLiteral("间隔码:"),
                        {QStringLiteral("数值列表"), QStringLiteral("间隔号码总个数"), QStringLiteral("间隔号码组数"),
                         QStringLiteral("分布图")},
                        5, QStringLiteral("红球号码"));
    s.difference = 2;
    s.condition = QStringLiteral("间隔组数");
    s.numbersHeader = QStringLiteral("间隔号码");
    s.numbersWidth = 1500;
    s.countHeader = QStringLiteral("组数");
    s.runColumns = false;
    s.footnote = QStringLiteral("说明：间隔码是指号码间隔出现，组数是间隔码出现的对数;右表中是后两期数据在以往开奖号码中的下期的分布情况。");
    s.queryFrame = QRect(0, 0, 9135, 615);
    s.tabStrip = QRect(120, 720, 8415, 6495);
    s.viewOffset = 400;
    s.sideTable = QRect(8760, 1080, 2775, 5055);
    s.moveFrame = QRect(8760, 6240, 2775, 975);
    s.footnoteArea = QRect(120, 7320, 11415, 700);
    s.closeButton = false;
    s.keyPreview = false;
    return s;
}

}  // namespace

Form16::Form16(SharedState& state, QWidget* parent) : LinkWindow(state, consecutiveSpec(), parent)
{
    setObjectName(QStringLiteral("Form16"));
    load();
}

Form3::Form3(SharedState& state, QWidget* parent) : LinkWindow(state, intervalSpec(), parent)
{
    setObjectName(QStringLiteral("Form3"));
    load();
}

}  // namespace xylp
