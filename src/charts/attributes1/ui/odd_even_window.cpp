/*
 * Fills the red-class frame with odd and even figures and adds a caption on the picture and six
 * buttons that chart one position. compute leaves split_ and, derived from it, parity_, which the
 * data list, the position table and the button charts read. Tab charts arrive through drawChart
 * from the base's showTab and redrawChart, while the buttons call jsgs_aw directly; both routes
 * rewrite seriesCaption to suit what they draw.
 */
#include "charts/attributes1/ui/odd_even_window.h"

#include "charts/attributes1/ui/position_table.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/option_change.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace xylp {

namespace {

const QString kOddCount = QStringLiteral("奇数个数");
const QString kOddSum = QStringLiteral("奇数和");
const QString kEvenSum = QStringLiteral("偶数和");

RedClassWindowSpec oddEvenSpec()
{
    RedClassWindowSpec setup;
    ChartWindowSpec& f = setup.frame;
    f.title = QStringLiteral("奇偶");
    f.queryLabel = QStringLiteral("奇偶比");
    f.tabs = {QStringLiteral("数据列表"), QStringLiteral("奇偶个数走势"), QStringLiteral("分布图"), kOddSum, kEvenSum};
    f.usageNote = QStringLiteral("说明：奇数号码为：1,3,5,7,9,11,13,15,17,19,21,23,25,27,29,31,33") + QString(53, u' ')
                  + QStringLiteral("偶数号码为：2,4,6,8,10,12,14,16,18,20,22,24,26,28,30,32");
    f.qhxzVariant = QhxzVariant::A;
    f.dataListColumns = 10;
    f.redrawAtSpanEnds = true;
    setup.inFirst = isOdd;
    // The order follows the Chart enum, because conditionFor and cxGlKind index this list by
    // chart. The sum tabs stay at their defaults 4 and 5, which match the fourth and fifth titles
    // above.
    setup.conditions = {kOddCount, kOddSum, kEvenSum};
    setup.countKind = QStringLiteral("奇偶比");
    setup.countNote = QStringLiteral(" 说明：上表数据的最后两期奇数个数在以往开奖号码下期的分布情况；单击表头可排序");
    setup.xbKind = QStringLiteral("奇数种类");
    // A non-empty separator switches the base's query from the first count to the ratio of both
    // counts.
    setup.ratioSeparator = QStringLiteral(" : ");
    return setup;
}

}  // namespace

Form18::Form18(SharedState& state, QWidget* parent) : RedClassWindow(state, oddEvenSpec(), parent)
{
    setObjectName(QStringLiteral("Form18"));
    // This window's names for the frame's controls; the chart has a caption instead of its bounds.
    renameControls({{Frame2, "Frame3"}, {Label8, "Label1"}, {Label6, "Label9"}, {Label10, "Label12"}, {Label5, "Label10"},
                    {Frame3, "Frame1"}, {Label9, "Label2"}, {Label4, "Label8"}, {Label1, ""}, {Label2, ""}});
    Text1->setFont(songti(10.5, true));
    Text1->setStyleSheet(QStringLiteral("color: rgb(128,0,0);"));

    // The base made this grid 3650 twips high; it shrinks here to make room for the buttons. The
    // note runs from 3060 to 3860 and the option frame starts at 3880.
    MSFlexGrid2->setGeometry(MSFlexGrid2->x(), MSFlexGrid2->y(), MSFlexGrid2->width(), twipsToPixels(2250));
    Label9->setGeometry(Label9->x(), twipsToPixels(3060), Label9->width(), twipsToPixels(800));
    Label9->setFont(songti(9));
    setSideNote(QStringLiteral("说明：上表数据的最近两期奇数个数在以往开奖号码下期的分布情况；单击表头可排序"));

    optionFrame = new QFrame(this);
    optionFrame->setObjectName(QStringLiteral("Frame2"));
    optionFrame->setFrameShape(QFrame::StyledPanel);
    optionFrame->setGeometry(MSFlexGrid2->x(), twipsToPixels(3880), MSFlexGrid2->width(), twipsToPixels(1550));
    // Button k charts position k + 1. The last one ends at 40 + 5 * 245 + 240 = 1505 twips, inside
    // the frame's 1550.
    for (int k = 0; k < 6; ++k) {
        auto* option = new QRadioButton(QStringLiteral("第%1位奇数个数线性走势").arg(k + 1), optionFrame);
        option->setObjectName(QStringLiteral("Option1_%1").arg(k));
        option->setGeometry(twipsToPixels(100), twipsToPixels(40 + k * 245), twipsToPixels(3000), twipsToPixels(240));
        option->setFont(songti(9));
        onOptionChange(option, this, [this, k] { jsgs_aw(k + 1); });
        Option1[size_t(k)] = option;
    }

    seriesCaption = new QLabel(kOddCount, Picture1);
    seriesCaption->setObjectName(QStringLiteral("Label6"));
    seriesCaption->setFont(songti(12, true));
    seriesCaption->setAttribute(Qt::WA_TranslucentBackground);
    seriesCaption->move(4, 2);

    // Comes last: drawChart writes through seriesCaption, and virtual calls made in a base
    // constructor would not reach this class's overrides.
    load();
}

void Form18::compute()
{
    // parityDetails takes split_, so the base has to fill it first.
    RedClassWindow::compute();
    parity_ = parityDetails(state_, split_);
}

void Form18::sjlbColumns()
{
    dataListColumn(2, QStringLiteral("奇数号码"), 1500, textsOf(split_.firstNumbers));
    dataListColumn(3, QStringLiteral("偶数号码"), 1500, textsOf(split_.secondNumbers));
    dataListColumn(4, QStringLiteral("奇偶比"), 1000, textsOf(parity_.ratioText));
    dataListColumn(5, QStringLiteral("出现次数"), 0, numbersOf(parity_.ratioOccurrences));
    dataListColumn(6, QStringLiteral("0-偶 1-奇"), 1700, textsOf(parity_.parityPattern));
    dataListColumn(7, QStringLiteral("出现次数"), 0, numbersOf(parity_.patternOccurrences));
    dataListColumn(8, kOddSum, 0, countsOf(split_.firstSum));
    dataListColumn(9, kEvenSum, 0, countsOf(split_.secondSum));
}

void Form18::fbt()
{
    placeOverTabs(MSFlexGrid3, 350, 300, 100);
    MSFlexGrid3->setFixedRows(2);
    fillPositionTable(MSFlexGrid3, state_, parity_.positionParity, QStringLiteral("奇"), QStringLiteral("偶"));
}

void Form18::drawChart(int chart)
{
    // Indexed by the Chart enum; the base passes on 0 to 2 and keeps back the -1 of a table tab.
    static const QString captions[] = {kOddCount, kOddSum, kEvenSum};
    seriesCaption->setText(captions[chart]);
    seriesCaption->adjustSize();
    chartSeries(mainSurface(), seriesOf(chart), 1, oddEvenChartStyle(OddEvenChart(chart)));
}

void Form18::jsgs_aw(int position)
{
    preparePicture(Picture1);
    // With mode 2 set, chartOfTab answers CountChart, so conditions and redraws follow the
    // odd-count tab.
    view_mode_ = 2;
    seriesCaption->setText(kOddCount);
    seriesCaption->adjustSize();
    view_max_ = 1;
    view_min_ = 0;
    const LineChartStyle style = positionParityChartStyle();
    // A position outside 1 to 6 goes to the nearest end: 0 charts the first position, 9 the sixth.
    const Series& parity = parity_.positionParity[size_t(std::clamp(position, 1, 6))];
    drawPlan(mainSurface(), planLineChart(parity, state_.last_draw_index, view_window_, {1, 0}, style), style);
}

}  // namespace xylp
