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
//  3. Override only what differs: sjlbColumns() for the data list's attribute columns (each one
//     through dataListColumn()), xb() for the side table, conditionFor() for the `缩水条件` pair a
//     chart tab writes, showTab() for a different set of tabs (showOnly() shows one view),
//     redrawChart() for the chart the span moves redraw, left()/right() for other span moves (or
//     the setup's span rules), keyW()/keyS()/keyPageUp()/keyPageDown() and up()/down() where the
//     window binds them, cxGlFrame()/cxGlKind() for the query's side-table headers,
//     querySeries()/queryValue()/queryValueText() for a query over another series.
//     chartSeries() draws any series of the window as a line chart in a given style.
//  4. Call load() as the last statement of the window's constructor (virtual calls reach the
//     window only once it is constructed).
// Engine work (series, tables, bounds, chart plans) lives in src/charts/template/*.h; members here
// only move its results into the controls.
#pragma once

#include "charts/template/chart_query.h"
#include "charts/template/chart_series.h"
#include "charts/template/combined_class_chart.h"
#include "charts/template/line_chart.h"
#include "charts/template/next_draw_table.h"
#include "charts/template/text_table.h"
#include "core/shared_state.h"
#include "platform/ui/value_labels.h"

#include <QRect>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

class QComboBox;
class QFrame;
class QKeyEvent;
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
    QString queryLabel;                  // Label8 before Text1 ("" = the title)
    // The data list: its column count, the header and width of the reds' column, scroll bars.
    int dataListColumns = 4;
    QString redsHeader = QStringLiteral("开奖号码");
    int redsWidth = 3000;
    int dataListScrollBars = 2;
    // The distribution table: the values of its columns, their width, the grid's width beyond the
    // tab strip's, and the back colour of the totals row (0: the grid's own; white text otherwise).
    int firstValue = 0, lastValue = 10;
    int distributionColumnWidth = 650;
    int distributionExtraWidth = 100;
    Colour distributionTotalsBack = 0;
    int loadViewMode = 1;                // view_mode after the load (0: none yet)
    // Span moves: on the chart tab only or on every tab; whether a press at an end of the span
    // still redraws; what `left` makes of an empty span (-1: nothing).
    bool spanMovesOnEveryTab = false;
    bool redrawAtSpanEnds = false;
    int leftFromEmptySpan = -1;
    // How Cx_Gl writes a share: " 25%" or "25.00%".
    ShareForm shareForm = ShareForm::Plain;
};

// A picture box of the window and the name of the value labels its charts place ("Label3").
struct ChartSurface {
    PictureBox* picture = nullptr;
    QString labelName;
};

class ChartWindow : public QWidget {
    Q_OBJECT

public:
    ~ChartWindow() override;

    static QFont songti(double points, bool bold = false);  // "宋体" in points
    static void setTextColour(QWidget* w, const QColor& colour);  // text, window text and button text
    // The circles and segments of a plan in the style's colours, in the picture's current line
    // width and style; `afterSegment` runs after each segment is drawn.
    static void drawPoints(PictureBox* pic, const LineChartPlan& plan, const LineChartStyle& style,
                           const std::function<void(const ChartSegment&)>& afterSegment = {});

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
    // The same search for the newest draw's value of `series`, without reading Text1; then Cx_Gl1.
    void match_latest(const Series& series);
    virtual void Cx_Gl();
    // The distribution after match_latest: the kind-headed form of Cx_Gl.
    virtual void Cx_Gl1();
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
    // How many count labels the last combined chart placed (0 before the first).
    int count_label_total() const { return count_label_total_; }

signals:
    void closedToMain();

protected:
    ChartWindow(SharedState& state, const ChartWindowSpec& setup, QWidget* parent);

    // The load sequence: lists, caption, span, grid, compute, data list, side table, distribution.
    void load();
    // Gives the data list, the side table and the distribution table their names (by the
    // window's attribute; a name the window set first stays).
    void nameGrids();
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
    // Whether choosing the tab sets view_mode (a window may keep the last chart tab's mode).
    virtual bool tabSetsViewMode(int tab) const { return true; }
    virtual QString tabNote(int mode) const { return {}; }
    // Span moves act on these tabs only.
    virtual bool movesSpanOn(int mode) const { return spec_.spanMovesOnEveryTab || mode == 2; }
    // The draws fc bounds: that many back from last_draw_index (the charted span by default).
    virtual int boundsSpan() const { return view_window_; }
    // The span a line chart plans (the charted draws reach that many back from last_draw_index).
    virtual int planSpan() const { return view_window_; }
    // fc's scan of the bounds, from the preset view_max (chartBounds over boundsSpan() by default).
    virtual ChartBounds fcBounds(const Series& series) const;
    // Form key down: A and D move the span; W, S, PageUp and PageDown reach the hooks below.
    virtual void formKeyDown(int key);
    virtual void keyW() {}
    virtual void keyS() {}
    virtual void keyPageUp() { up(); }
    virtual void keyPageDown() { down(); }
    // The series 查询 searches, the value it looks for, how that series' values read in Cx_Gl's
    // table, and the data-list columns (0..n-1) it colours.
    virtual const Series& querySeries() const { return attribute_values_; }
    virtual double queryValue() const;
    virtual QString queryValueText(int value) const { return QString::number(value); }
    virtual int queryColumns() const;
    // Clears the colour of the last query's rows, colours the rows of `found` (draw indexes, found
    // by draw number) over queryColumns(), shows their count on Digital1 and keeps them.
    void showQueryHits(const std::vector<int>& found);
    // Headers, widths and value-column face of Cx_Gl's table (rows left empty); by default
    // kindFrame().
    virtual TextTable cxGlFrame() const;
    // The kind a tab's distribution is of ("奇数和"): the header of the value column, and the note
    // " 说明：上表数据的本期<kind>在以往开奖号码下期的分布情况；单击表头可排序" in Label9. "" for none.
    virtual QString cxGlKind(int mode) const { return {}; }
    TextTable kindFrame() const;
    // The side table's kind title of the next-draw table.
    virtual QString xbKindTitle() const { return spec_.title + QStringLiteral("种类"); }

    // Helpers for windows.
    static void placeInTwips(QWidget* w, int left, int top, int width, int height);
    static void placeInTwips(QWidget* w, const QRect& twips) { placeInTwips(w, twips.x(), twips.y(), twips.width(), twips.height()); }
    void placeOverTabs(QWidget* view, int topOffset, int heightLess, int extraWidth = 0);
    // A word-wrapped label grows downward to the height its text, or the tallest of the `notes` it
    // shows in turn, needs in the face in use (it never shrinks); the pixels it grew, for the
    // controls around it to make room.
    static int growToText(QLabel* label, const QStringList& notes = {});
    // The side note under the side table shows `text`, grown to the lines it needs.
    void setSideNote(const QString& text);
    // The usage note at the window's foot goes to the given place (twips); the window grows by
    // the lines its text needs beyond that height.
    void placeUsageNote(int left, int top, int width, int height);
    void fillTable(FlexGrid* grid, const TextTable& table);
    // One attribute column of the data list: header (centred), width in twips (0 keeps the
    // grid's; wider where the face in use needs more to show a cell whole) and the text of each
    // draw of the analysis window (centred).
    using DrawText = std::function<QString(int draw)>;
    void dataListColumn(int col, const QString& header, int width, const DrawText& text);
    // Texts of per-draw values: the text itself, plain digits, digits with "" for 0 (a counter
    // that never counted). The value is read when the text is asked for.
    static DrawText textsOf(const std::vector<QString>& texts);
    static DrawText numbersOf(const Series& series);
    static DrawText countsOf(const Series& series);
    // Gives the frame's controls the names a window knows them by (all at once, so names may swap).
    static void renameControls(std::initializer_list<std::pair<QWidget*, const char*>> names);
    // Shows the one view and hides every other view over the tab strip.
    void showOnly(QWidget* view);
    void addView(QWidget* view);  // a further view over the tab strip
    ChartSurface mainSurface() const { return {Picture1, spec_.valueLabelName}; }
    // Clears a picture for a chart: line width 1, persistent drawing, dotted black, over the tabs.
    void preparePicture(PictureBox* picture);
    // The line chart of `series`: fc from startMax (writing the tab's pair), then the plan in
    // `style` drawn on `on`; view_max/view_min end as the bounds the scale stands on.
    LineChartPlan chartSeries(const ChartSurface& on, const Series& series, int startMax, const LineChartStyle& style);
    // Label1 and Label2: view_max at the top-left corner, view_min at its level on the left.
    void showScaleLabels(const LineChartPlan& plan);
    // Scale, white background, level lines, points and value labels of a plan.
    void drawPlan(const ChartSurface& on, const LineChartPlan& plan, const LineChartStyle& style);
    // The chart the span moves redraw: clear, dotted style, TXxs.
    virtual void redrawChart();
    // Moves the span by `move` (spanLeft, spanRight) on a tab that moves it, and redraws.
    void moveSpan(std::optional<int> (*move)(int viewWindow, int lastDrawIndex), int fromEmptySpan = -1);
    QLabel* valueLabel(int draw) { return valueLabel(mainSurface(), draw); }
    QLabel* valueLabel(const ChartSurface& on, int draw);
    void hideValueLabels(const ChartSurface& on);
    void selectTab(int mode);
    // `Zh_zs`: draws a combined class chart into `picture` (cleared, placed over the tab strip) and
    // places its labels, the count labels hidden; `toggle_number_labels` shows or hides those.
    void Zh_zs(PictureBox* picture, const CombinedChartPlan& plan);
    void showCountLabels(bool show);
    // The background of a query's rows.
    static constexpr Colour kQueryColour = rgb(0, 200, 200);
    // A query's highlight: the rows of the last query's draws lose the query colour in columns
    // 0..columns-1, the rows of `found` (found by draw number) get it, and query_rows becomes `found`.
    void colourQueryRows(const std::vector<int>& found, int columns);

    bool formKey(QWidget* receiver, QKeyEvent* key);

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
    QComboBox* fromList = nullptr;  // Combo1 (or the setup's name)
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
    void query(const Series& series, double value, bool fromQueryBar);
    // Cx_Gl's table for `frame`, and the kind note of the current tab.
    void showShares(const TextTable& frame);
    void TabStrip1_Click();
    int rowOfDraw(int draw, const std::map<QString, int>& rows) const;
    std::map<QString, int> dataListRows() const;

    ValueLabels valueLabels_;  // by label name and draw
    std::vector<QWidget*> views_;
    bool nextFromQueryBar_ = true;  // next_values_ hold values of querySeries()
    std::unique_ptr<Database> fnc_database_;  // kept open between bounds writes
    QString conditionError_;
    PictureBox* combinedPicture_ = nullptr;  // where the last combined chart was drawn
    int count_label_total_ = 0;
};

}  // namespace xylp
