// ZoneTrendWindow: what the blue eight-zone window (form14) and the red eleven-zone window (Form34)
// share. A tab strip with one frame per tab, the grids of the newest draws with their numbers
// marked in the zone layout, the trend and omission charts of a zone or column, the percentage bars
// of the last 30, 20 and 10 draws, and check boxes whose rules run on every change of state (a box
// set from code runs its rule as a click does). The windows build their controls with the helpers
// here and add what differs.
#pragma once

#include "charts/attributes1/zone_trends.h"
#include "charts/template/line_chart.h"
#include "core/shared_state.h"

#include <QRect>
#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QTabBar;

namespace xylp {

class FlexGrid;
class PictureBox;

class ZoneTrendWindow : public QWidget {
    Q_OBJECT

public:
    int view_mode() const { return view_mode_; }
    int view_window() const { return view_window_; }
    int selected_zone() const { return selected_zone_; }
    int selected_column() const { return selected_column_; }
    int grid_first_draw() const { return grid_first_draw_; }
    const ZoneLayout& layout() const { return layout_; }
    // The plans of the last trend and omission charts drawn.
    const LineChartPlan& lastTrend() const { return lastTrend_; }
    const LineChartPlan& lastOmission() const { return lastOmission_; }
    const std::vector<Series>& zone_hits() const { return zone_hits_; }
    // The 30, 20 and 10 draw counts of zone `k` (nothing outside 1..zones).
    RecentCounts zoneRecent(int k) const;

    void h_zst();  // the hits of every zone
    void l_zst();  // the hits of every column
    void h_ylz();  // the omissions of every zone

    void fbt();
    void Command_up();
    void Command_down();

protected:
    ZoneTrendWindow(SharedState& state, const ZoneLayout& layout, const QString& caption, const QStringList& tabs,
                    int gridCount, QWidget* parent);

    // The frame of tab `tab` (1-based), laid over the strip: Frame1, Frame2, Frame6, Frame3.
    QFrame* tabFrame(int tab) const { return frames_[size_t(tab - 1)]; }
    // Shows the frame of the tab and runs the window's members for it.
    virtual void showTab(int tab) = 0;

    // Controls.
    enum class LabelStyle { Title, Axis, Small, Plain };
    static QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, LabelStyle style);
    static QPushButton* addButton(QWidget* parent, const QString& name, const QString& text, const QRect& at,
                                  const QString& backColour);
    static PictureBox* addPicture(QWidget* parent, const QString& name, const QRect& at);
    // Boxes named "<prefix>_<first + i>" with the captions given, placed by `at(i)`.
    static std::vector<QCheckBox*> addCheckBoxes(QWidget* parent, const QString& prefix, int first, const QStringList& captions,
                                                 const std::function<QRect(int)>& at);
    // Where the face in use needs more room than placed: a pad's boxes (`perColumn` a column) all
    // widen to the widest caption and the columns move apart; the frame holding them widens.
    static void fitPad(const std::vector<QCheckBox*>& pad, int perColumn);
    // A row of boxes: a box widens to its caption and pushes the boxes after it right.
    static void fitRow(const std::vector<QCheckBox*>& row);
    // The frames of the right-hand column take one width and move right of `row` where it would
    // reach under them.
    static void fitColumn(const std::vector<QWidget*>& column, const std::vector<QCheckBox*>& row);
    // Widens the window, the strip and the tab frames to hold every control of every tab.
    void fitWidth();
    // The grids of the newest draws: `count` grids named "<prefix>_<g>", `perRow` a row.
    void addGrids(const QString& prefix, int perRow, int width, int height);
    // The rule of a group box: whenever any of `groups` changes state, every member box follows
    // its group box.
    static void linkBoxes(const std::vector<QCheckBox*>& groups, const std::function<std::vector<QCheckBox*>(int group)>& members);
    // Three bars under their labels (30, 20, 10 draws) in `frame`.
    struct Bars {
        std::array<QLabel*, 3> labels{};
        std::array<QFrame*, 3> bars{};
    };
    // The labels are spaced to hold the widest percentage a zone can reach; the frame widens to them.
    Bars addBars(QFrame* frame, const std::array<int, 3>& labelIndexes, const std::array<int, 3>& imageIndexes) const;
    static void showPercentages(const Bars& bars, const RecentCounts& counts);

    // The labels under a trend chart: the oldest charted draw, "----", the newest (D26).
    struct DrawLabels {
        QLabel* first = nullptr;
        QLabel* middle = nullptr;
        QLabel* last = nullptr;
    };

    // The panels of the trend and column tabs. A label is made with its name and first text.
    struct NamedText {
        QString name, text;
    };
    // A trend chart: its picture with the labels on it, made in this order: a small caption at its
    // top left (none without a name), the title (filled in when drawn), the axis labels and the
    // three draw labels.
    struct TrendChart {
        PictureBox* pic = nullptr;
        QLabel* title = nullptr;
        std::vector<QLabel*> axis;
        DrawLabels draws;
    };
    TrendChart addTrendChart(QWidget* parent, const QString& name, const QRect& at, const NamedText& caption,
                             const QString& titleName, int titleX, const std::vector<NamedText>& axis,
                             const std::array<QString, 3>& drawNames) const;
    // An omission chart: its picture with a small caption at its top left (none without a name)
    // and the labels Label1_<n> of its top value, its 0 and its newest value.
    struct OmissionChart {
        PictureBox* pic = nullptr;
        QLabel *top = nullptr, *zero = nullptr, *value = nullptr;
    };
    static OmissionChart addOmissionChart(QWidget* parent, const QString& name, const QRect& at, const NamedText& caption,
                                          const std::array<int, 3>& labelIndexes);
    // Boxes on a grid in twips: box i stands in column i / perColumn, row i % perColumn.
    struct BoxGrid {
        int left, top, stepX, stepY, width, height, perColumn;
        QRect at(int i) const;
    };
    // The boxes that stand for groups of numbers: the zones or the columns.
    enum class Groups { Zones, Columns };
    // The column right of the charts, the bars over the pad of a box for every number (on the zone
    // tab frames Frame5 and Frame4, boxes Check2_<padFirst + i>; on the column tab Frame9, Frame10
    // and Check3_<padFirst + i>), and the row of zone or column boxes <rowPrefix>_<rowFirst + i>
    // that tick their numbers. The column widens and moves right of the row where the row stands
    // in the tab; a row with a frame of its own (Frame7 at rowFrameAt) stands below it.
    struct NumberPad {
        Bars bars;
        std::vector<QCheckBox*> numbers;  // [0] is number 1
        std::vector<QCheckBox*> groups;   // [0] is zone or column 1
    };
    NumberPad addNumberPad(QFrame* tab, Groups groups, int padHeight, int padFirst, const BoxGrid& padBoxes,
                           const QString& rowPrefix, int rowFirst, const BoxGrid& rowBoxes, const QRect& rowFrameAt = {}) const;
    // The ▲ and ▼ of the zone tab ("up", "down") or the column tab ("l_up", "l_down"), ▼ beside
    // ▲ at `upAt`: while that tab (2 or 3) is shown they step the zone or column back or on,
    // round at the ends, and run `redraw`.
    void addSteppers(QWidget* parent, Groups groups, const QRect& upAt, const std::function<void()>& redraw);
    // The recommendation of zones: every zone's hits counted afresh, its box ticked when its last
    // 30, 20 and 10 draws meet `rule` and unticked otherwise.
    void tickZones(const std::vector<QCheckBox*>& zoneBoxes, const std::function<bool(const RecentCounts&)>& rule);

    void showDrawLabels(PictureBox* pic, const DrawLabels& labels, double bottom);
    // A trend chart under its title: scale 10..140 by top + margin .. -margin, dotted levels
    // 0..top, the charted points (blue circles, red lines). `printCounts` writes " n" at the end of
    // every line.
    void drawTrend(const TrendChart& chart, const QString& title, const Series& hits, int top, double margin,
                   bool printCounts);
    // An omission chart of `omission` with its top label and the value label of the newest point.
    void drawOmission(const OmissionChart& chart, const Series& omission);
    // Moves a label to a point in a picture's scale, then back inside the picture where it would
    // reach past an edge.
    static void place(QLabel* label, PictureBox* pic, double x, double y);
    // Series `k` of `s`, an empty one outside it.
    static const Series& seriesAt(const std::vector<Series>& s, int k);
    // The omissions over the analysis window of every series of `hits` but the unused index 0.
    std::vector<Series> omissionsOf(const std::vector<Series>& hits) const;
    int span() const { return chartSpan(view_window_, state_.last_draw_index); }
    LineChartStyle trendStyle() const;

    SharedState& state_;
    ZoneLayout layout_;
    int view_mode_ = 0;
    int view_window_ = 40;
    int selected_zone_ = 1;
    int selected_column_ = 1;
    int grid_first_draw_ = 0;
    LineChartPlan lastTrend_, lastOmission_;
    std::vector<Series> zone_hits_, zone_omission_, column_hits_;

    QTabBar* TabStrip1 = nullptr;
    std::vector<QFrame*> frames_;
    std::vector<FlexGrid*> grids_;
    int gridCount_ = 0;
    QPushButton* Command_upButton = nullptr;
    QPushButton* Command_downButton = nullptr;

private:
    void TabStrip1_Click();
};

}  // namespace xylp
