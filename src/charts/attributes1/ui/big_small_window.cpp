/*
 * Builds a chart window that splits the reds of a draw into big and small numbers and shows them
 * as a list, a count chart and two sum charts. bigSmallSpec() hands the base window its texts and
 * the isBig test; in split_, "first" then means big and "second" small. sjlbColumns() turns split_
 * into list columns. drawChart() sends the count chart to Picture1 and the sum charts to Picture3,
 * the same choice chartView() reports.
 */
#include "charts/attributes1/ui/big_small_window.h"

#include "charts/attributes1/big_small.h"
#include "platform/ui/picture_box.h"

#include <QLabel>
#include <QLineEdit>

namespace xylp {

namespace {

RedClassWindowSpec bigSmallSpec()
{
    RedClassWindowSpec setup;
    setup.frame = RedClassWindow::countDistributionFrame();
    ChartWindowSpec& f = setup.frame;
    f.title = QStringLiteral("大小号");
    f.queryLabel = QStringLiteral("大小比");
    f.tabs = {QStringLiteral("数据列表"), QStringLiteral("大数个数走势"), QStringLiteral("大数个数分布图"),
              QStringLiteral("大数和"), QStringLiteral("小数和")};
    f.usageNote = QStringLiteral("说明：大于等于17的数为大数，小于17的数为小数");
    f.qhxzVariant = QhxzVariant::B;
    f.dataListColumns = 7;
    f.redrawAtSpanEnds = true;
    f.leftFromEmptySpan = 2;
    // The test picks the side: 17 passes and counts as first (big), 16 fails and counts as second
    // (small).
    setup.inFirst = isBig;
    setup.conditions = {QStringLiteral("大数个数"), QStringLiteral("大数和"), QStringLiteral("小数和")};
    setup.countKind = QStringLiteral("大小比");
    setup.countNote = QStringLiteral("说明：上表的数据是大数个数在最后两期在历史上下期的分布情况");
    setup.xbKind = QStringLiteral("大数种类");
    setup.ratioSeparator = QStringLiteral(":");
    return setup;
}

}  // namespace

Form26::Form26(SharedState& state, QWidget* parent) : RedClassWindow(state, bigSmallSpec(), parent)
{
    setObjectName(QStringLiteral("Form26"));
    // This window's names for the frame's controls; the big-count chart shows the ends of its
    // scale (Label7(0), Label8) at the right edge, in brown.
    renameControls({{Frame2, "Frame3"}, {Label8, "Label1_0"}, {Label6, "Label20_1"}, {Label7, "Label7_1"},
                    {Label10, "Label12"}, {Label5, "Label10_1"}, {Frame3, "Frame1"}, {Label4, "Label11"},
                    {Label1, "Label7_0"}, {Label2, "Label8"}});
    Text1->setStyleSheet(QStringLiteral("color: rgb(128,0,0);"));
    for (QLabel* l : {Label1, Label2}) l->setStyleSheet(QStringLiteral("color: rgb(128,64,0);"));

    seriesCaption = new QLabel(QStringLiteral("大数"), Picture1);
    seriesCaption->setObjectName(QStringLiteral("Label6"));
    seriesCaption->setFont(songti(12, true));
    seriesCaption->setAttribute(Qt::WA_TranslucentBackground);
    seriesCaption->move(4, 2);

    Picture3 = new PictureBox(this);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    Picture3->setBackColor(rgb(255, 255, 255));
    placeOverTabs(Picture3, 350, 300);
    Picture3->hide();
    addView(Picture3);
    // chartView() and drawChart() hand out Picture3, so it has to exist before load() runs.
    load();
}

void Form26::sjlbColumns()
{
    dataListColumn(2, QStringLiteral("大数号码"), 1800, textsOf(split_.firstNumbers));
    dataListColumn(3, QStringLiteral("小数号码"), 1800, textsOf(split_.secondNumbers));
    dataListColumn(4, QStringLiteral("大小比"), 1000,
                   [this](int d) {
                       // A draw without a count leaves the cell blank; otherwise 4 big and 2 small
                       // reds read "4 : 2", with spaces that the spec's ratioSeparator does not
                       // have.
                       if (!isFigure(seriesAt(split_.firstCount, d))) return QString();
                       return ratioText(seriesAt(split_.firstCount, d), seriesAt(split_.secondCount, d), QStringLiteral(" : "));
                   });
    dataListColumn(5, QStringLiteral("大数和"), 1000, countsOf(split_.firstSum));
    dataListColumn(6, QStringLiteral("小数和"), 1000, countsOf(split_.secondSum));
}

QWidget* Form26::chartView(int chart) const { return chart == CountChart ? static_cast<QWidget*>(Picture1) : Picture3; }

void Form26::drawChart(int chart)
{
    // Both sum charts share Picture3 and return here, because the scale-end labels below belong to
    // the count chart on Picture1.
    if (chart != CountChart) {
        chartSeries({Picture3, QStringLiteral("Label19")}, seriesOf(chart), 1, classSumChartStyle(1));
        return;
    }
    chartSeries(mainSurface(), seriesOf(chart), state_.main_first_number, bigCountChartStyle());
    // The labels are right-aligned by hand: in a picture 600 wide the edge is 596, so a label 20
    // wide starts at 576. Its width is right only after adjustSize(), which therefore precedes the
    // move.
    const int right = Picture1->width() - 4;
    Label1->setText(QString::number(view_max_));
    Label1->adjustSize();
    Label1->move(right - Label1->width(), 2);
    Label2->setText(QString::number(view_min_));
    Label2->adjustSize();
    Label2->move(right - Label2->width(), Picture1->height() - Label2->height() - 2);
    Label1->show();
    Label2->show();
}

}  // namespace xylp
