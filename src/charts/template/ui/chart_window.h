// ChartWindow: the frame every chart window is built from. It holds the controls of the chart
// window (query bar, tab strip over the data list / chart / distribution table, side table, move
// buttons, notes) under their usual names, the window state (`view_mode`, `view_window`,
// `view_max`, `view_min`, `attribute_values`, `query_rows`, `next_values`) and the template
// members as virtual functions, each doing what the AC value window does.
//
// How a window plugs in:
//  1. Derive from ChartWindow and pass a ChartWindowSpec (attribute title, tab texts, usage note,
//     `qhxz` variant, names of the draw-range lists, value range of the distribution table ...).
//  2. Implement compute(): fill attribute_values (draw index 0..draw_count) for the analysis
//     window; set Text1 when the window does.
//  3. Override only what differs: sjlbColumns() for the data list's attribute columns, xb() for
//     the side table, conditionFor() for the `缩水条件` pair a chart tab writes, showTab() for a
//     different set of tabs, left()/right() for other span moves, keyW()/keyS()/keyPageUp()/
//     keyPageDown() and up()/down() where the window binds them, cxGlFrame() for the query's
//     side-table headers.
//  4. Call load() as the last statement of the window's constructor (virtual calls reach the
//     window only once it is constructed).
// Engine work (series, tables, bounds, chart plans) lives in src/charts/template/*.h; members here
// only move its results into the controls.
#pragma once

#include "charts/template/chart_query.h"
#include "charts/template/chart_series.h"
#include "charts/template/line_chart.h"
#include "charts/template/next_draw_table.h"
#include "charts/template/text_table.h"
#include "core/shared_state.h"

#include <QRect>
#include <QWidget>
#include <map>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace xylp {

class Database;
class Digital;
class FlexGrid;
class PictureBox;

struct ChartWindowSpec {
    QString title;                      // "AC值": Label8 and the caption "<title>分析--第..."
    QStringList tabs;                   // texts of TabStrip1, view_mode 1..n
    QString usageNote;                  // Label4
    QhxzVariant qhxzVariant = QhxzVariant::B;
    QString fromListName = QStringLiteral("Combo1");
    QString toListName = QStringLiteral("Combo2");
    QString valueLabelName = QStringLiteral("Label3");  // value_labels: "<name>_<draw>"
    int firstValue = 0, lastValue = 10;  // the values of the distribution table's columns
};

class ChartWindow : public QWidget {
    Q_OBJECT

public:
    ~ChartWindow() override;

    SharedState& state() const { return state_; }
    int view_mode() const { return view_mode_; }
    int view_window() const { return view_window_; }
    int view_max() const { return view_max_; }
    int view_min() const { return view_min_; }
    const Series& attribute_values() const { return attribute_values_; }
    const std::vector<int>& query_rows() const { return query_rows_; }
    const std::vector<int>& next_values() const { return next_values_; }
    // The last failure of a bounds write ("" after a write that worked).
    QString lastConditionError() const { return conditionError_; }

    // Template members (no arguments, no result), as the controls and keys run them.
    virtual void Setgrid();
    virtual void Setgrid_head();
    virtual void qhxz();
    virtual void sjlb();
    virtual void TXxs();
    virtual void fc(const Series& series);
    virtual void xb();
    virtual void fbt();
    virtual void run_query();
    // The same search for the newest draw's value of `series`, without reading Text1.
    void match_latest(const Series& series);
    virtual void Cx_Gl();
    virtual void left();
    virtual void right();
    virtual void up() {}
    virtual void down() {}
    void close_to_main();
    // `txzs`: the chart of how many reds of each draw fall in rangeFrom..rangeTo (the zone
    // window's number range), scaled by `max_min`; and `xb1`, the side table of three-count
    // combinations.
    void txzs(int rangeFrom, int rangeTo);
    void max_min(const Series& series);
    void xb1(const CountCube& combinations);

signals:
    void closedToMain();

protected:
    ChartWindow(SharedState& state, const ChartWindowSpec& spec, QWidget* parent);

    // The load sequence: lists, caption, span, grid, compute, data list, side table, distribution.
    void load();
    // The window's compute member: fills attribute_values_ (and Text1 where the window does).
    virtual void compute() = 0;
    // The data list's attribute columns (columns 2 on); the draw-number and red columns are done.
    virtual void sjlbColumns() {}
    // The `缩水条件` attribute a tab's chart writes ("" for none). AC window: "AC值" on tab 2.
    virtual QString conditionFor(int mode) const;
    // TXxs's start value of view_max.
    virtual int chartFloor() const { return 2; }
    // TabStrip1 Click: shows the view of the tab and redraws it.
    virtual void showTab(int mode);
    virtual QString tabNote(int mode) const { return {}; }
    // Span moves act on these tabs only.
    virtual bool movesSpanOn(int mode) const { return mode == 2; }
    // Form key down: A and D move the span; W, S, PageUp and PageDown reach the hooks below.
    virtual void formKeyDown(int key);
    virtual void keyW() {}
    virtual void keyS() {}
    virtual void keyPageUp() { up(); }
    virtual void keyPageDown() { down(); }
    // The value a query looks for, and the data-list columns (0..n-1) it colours.
    virtual double queryValue() const;
    virtual int queryColumns() const;
    // Headers, widths and value-column face of Cx_Gl's table (rows left empty).
    virtual TextTable cxGlFrame() const;
    // The side table's kind title of the next-draw table.
    virtual QString xbKindTitle() const { return spec_.title + QStringLiteral("种类"); }

    // Helpers for windows.
    void placeOverTabs(QWidget* view, int topOffset, int heightLess, int extraWidth = 0);
    void fillTable(FlexGrid* grid, const TextTable& table);
    void drawPlan(const LineChartPlan& plan, const LineChartStyle& style);
    void redrawChart();  // clear, dotted style, TXxs
    // Moves the span by `move` (spanLeft, spanRight) on a tab that moves it, and redraws.
    void moveSpan(std::optional<int> (*move)(int viewWindow, int lastDrawIndex));
    QLabel* valueLabel(int draw);
    void hideValueLabels();
    void selectTab(int mode);

    bool eventFilter(QObject* watched, QEvent* event) override;

    SharedState& state_;
    ChartWindowSpec spec_;
    int view_mode_ = 1;
    int view_window_ = 0;
    int view_max_ = 0, view_min_ = 0;
    Series attribute_values_;
    std::vector<int> query_rows_;   // draw indexes coloured by the last query
    std::vector<int> next_values_;

    // Controls.
    QFrame* Frame2 = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label6 = nullptr;
    QComboBox* fromList = nullptr;  // Combo1 (or the spec's name)
    QLabel* Label7 = nullptr;
    QComboBox* toList = nullptr;    // Combo2
    QLabel* Label10 = nullptr;
    Digital* Digital1 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* queryButton = nullptr;  // 查询
    QTabBar* TabStrip1 = nullptr;
    QRect tabArea;  // the tab strip's area in twips (left, top, width, height)
    FlexGrid* MSFlexGrid1 = nullptr;
    PictureBox* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3_0 = nullptr;
    FlexGrid* MSFlexGrid3 = nullptr;
    FlexGrid* MSFlexGrid2 = nullptr;
    QFrame* Frame3 = nullptr;
    QPushButton* leftButton = nullptr;
    QPushButton* rightButton = nullptr;
    QPushButton* upButton = nullptr;
    QPushButton* downButton = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label4 = nullptr;

private:
    void buildControls();
    // Finds the draws of the chosen range whose value is `value`, colours their rows, shows the
    // count on Digital1 and hands the next values to Cx_Gl.
    void query(const Series& series, double value);
    void TabStrip1_Click();
    int rowOfDraw(int draw, const std::map<QString, int>& rows) const;
    std::map<QString, int> dataListRows() const;

    std::map<int, QLabel*> valueLabels_;
    std::unique_ptr<Database> fnc_database_;  // kept open between bounds writes
    QString conditionError_;
};

}  // namespace xylp
