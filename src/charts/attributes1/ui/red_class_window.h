// RedClassWindow: the chart windows whose attribute splits the reds of each draw into two classes
// (odd/even, prime/composite, big/small). The count of the first class is charted on tab 2, which
// also fills the next-draw table; the sum of each class is charted on two further tabs, which look
// for the newest draw's sum in the chosen range (match_latest). Each chart writes its pair of
// 缩水条件, and the distribution of the next values is headed by the tab's kind. 查询 looks for the
// ratio of the two counts as text, or for the first count as a number.
#pragma once

#include "charts/attributes1/red_classes.h"
#include "charts/template/ui/chart_window.h"

namespace xylp {

struct RedClassWindowSpec {
    // The frame; the constructor adds what every red-class window has: a data list with both
    // scroll bars and a 2000-twip reds column, span moves on every tab.
    ChartWindowSpec frame;
    RedClass inFirst = nullptr;
    int firstSumTab = 4, secondSumTab = 5;
    // The pairs the count tab and the two sum tabs write ("奇数个数", "奇数和", "偶数和"); the sum
    // tabs' distributions are headed by theirs.
    QStringList conditions;
    QString countKind;       // the distribution's heading on the count tab ("" for none)
    QString countNote;       // Label9 when the count tab opens
    QString xbKind;          // the next-draw table's kind title
    QString ratioSeparator;  // 查询 looks for the ratio text so written; "" = for the first count
};

class RedClassWindow : public ChartWindow {
    Q_OBJECT

public:
    const RedClassSeries& split() const { return split_; }
    // The distribution table of the prime/composite and big/small windows: the first count 0..6
    // (six of a class included), 490-twip columns as wide as the tab strip, totals white on blue;
    // view_mode stays empty until a tab sets it.
    static ChartWindowSpec countDistributionFrame();

protected:
    RedClassWindow(SharedState& state, const RedClassWindowSpec& setup, QWidget* parent);

    enum Chart { CountChart = 0, FirstSumChart = 1, SecondSumChart = 2 };
    int chartOfTab(int mode) const;  // -1 for a tab without a chart
    const Series& seriesOf(int chart) const;
    // Draws one of the three charts (fc writes its pair on its tab).
    virtual void drawChart(int chart) = 0;
    virtual QWidget* chartView(int chart) const;
    // The grid a tab without a chart shows (1: data list, 3: distribution table).
    virtual QWidget* tableView(int mode) const;
    QString ratioOf(int draw) const;  // the newest draw's ratio is Text1's at load

    void compute() override;
    void showTab(int mode) override;
    void redrawChart() override;
    QString conditionFor(int mode) const override;
    QString cxGlKind(int mode) const override;
    QString xbKindTitle() const override { return classSpec_.xbKind; }
    const Series& querySeries() const override;
    double queryValue() const override;
    QString queryValueText(int value) const override;

    RedClassWindowSpec classSpec_;
    RedClassSeries split_;
    Series ratio_codes_;
};

}  // namespace xylp
