/*
 * Presents the AC value of each draw as a data list, a line chart and a distribution, on top of
 * the shared ChartWindow behaviour. The specification handed to the base sets the title, tabs,
 * usage note and value range. acvalue stores the series and its counts in members that sjlbColumns
 * and xb read, so it must run before the columns or the frequency table are filled.
 */
#include "charts/attributes1/ui/ac_value_window.h"

#include "charts/attributes1/ac_value.h"
#include "charts/template/data_list.h"
#include "platform/ui/flex_grid.h"

#include <QLineEdit>

namespace xylp {

namespace {

const QString kAc = QStringLiteral("AC值");

ChartWindowSpec acSpec()
{
    ChartWindowSpec setup;
    setup.title = kAc;
    setup.tabs = {QStringLiteral("数据列表"), QStringLiteral("线性走势"), QStringLiteral("分布图")};
    setup.usageNote = QStringLiteral(
        "使用说明： AC值也称作“数字复杂指数”，值越大表示号码越分散、越没有规律。计算方法：一组号码中所有两个号码相减，"
        "然后对所得的差求绝对值，如果有相同的数字，则只保留一个，得到不同差值个数，用个数值减(位数-1)得到AC值。"
        "其值在0到10之间波动。\n");
    setup.qhxzVariant = QhxzVariant::B;
    setup.firstValue = 0;
    // Six reds make 15 pairs, so at most 15 distinct differences less 5 give 10.
    setup.lastValue = 10;
    return setup;
}

}  // namespace

Form6::Form6(SharedState& state, QWidget* parent) : ChartWindow(state, acSpec(), parent)
{
    setObjectName(QStringLiteral("Form6"));
    load();
}

void Form6::acvalue()
{
    // The xylp:: prefix is needed because inside this class the member of the same name hides the
    // free function.
    const AcValueSeries ac = xylp::acvalue(state_);
    attribute_values_ = ac.values;
    ac_value_counts_ = ac.counts;
    Text1->setText(figureText(seriesAt(attribute_values_, state_.last_draw_index)));
}

void Form6::sjlbColumns()
{
    MSFlexGrid1->setRedraw(false);
    MSFlexGrid1->setColWidth(2, 2000);
    MSFlexGrid1->setColWidth(3, 2500);
    MSFlexGrid1->setTextMatrix(0, 2, kAc);
    MSFlexGrid1->setTextMatrix(0, 3, QStringLiteral("出现次数"));
    MSFlexGrid1->setCellAlignment(0, 2, CellAlign::CenterCenter);
    MSFlexGrid1->setCellAlignment(0, 3, CellAlign::CenterCenter);
    for (int d = std::max(state_.first_draw_index, 1); d <= state_.last_draw_index; ++d) {
        const int ac = seriesAt(attribute_values_, d);
        // The range test keeps kNoFigure, or a value above 20, from indexing outside the counts.
        const int count = ac >= 0 && ac < int(ac_value_counts_.size()) ? ac_value_counts_[size_t(ac)] : 0;
        MSFlexGrid1->setTextMatrix(d, 2, figureText(ac));
        // An unreadable draw gets an empty cell instead of an occurrence text for 0.
        MSFlexGrid1->setTextMatrix(d, 3, isFigure(ac) ? occurrenceText(count) : QString());
        MSFlexGrid1->setCellAlignment(d, 2, CellAlign::CenterTop);
        MSFlexGrid1->setCellAlignment(d, 3, CellAlign::CenterTop);
    }
    MSFlexGrid1->setRedraw(true);
}

QString Form6::conditionFor(int mode) const { return mode == 2 ? kAc : QString(); }

QString Form6::tabNote(int mode) const
{
    if (mode == 1) return QStringLiteral("上表为AC值历史上出现次数，单击表头可排序");
    if (mode == 2) return QStringLiteral("上表为AC值个数最后两期在历史上出现情况，单击表头可排序");
    return {};
}

void Form6::xb()
{
    // The frequency table covers the whole analysis window, with the last value of the
    // specification as its top; other modes keep the base table.
    if (view_mode_ == 1)
        fillTable(MSFlexGrid2, valueFrequencyTable(attribute_values_, state_.first_draw_index, state_.last_draw_index,
                                                   spec_.lastValue, kAc));
    else
        ChartWindow::xb();
}

TextTable Form6::cxGlFrame() const
{
    TextTable t;
    t.header = {QStringLiteral("种类"), kAc, QStringLiteral("出现次数"), QStringLiteral("出现概率")};
    t.widths = {500, 500, 800, 870};
    t.bold = {false, true, false, false};
    return t;
}

}  // namespace xylp
