// 蓝球走势, the blue K-line window: one blue number at a time, whether each charted draw holds it
// (1 "出现" or 0 "不出现") joined into a line with three moving averages (Picture1), its strength
// lines (Picture3) and its omissions (Picture2), the number on a seven-segment display and a
// report. It reads the blue field of the draw table only and keeps its series in its own state.
#pragma once

#include "core/shared_state.h"
#include "numbers/blue_kline.h"
#include "numbers/blue_views.h"
#include "numbers/rank_curve.h"
#include "numbers/kline_geometry.h"
#include "numbers/ui/kline_window_base.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QRadioButton;
class QTextEdit;
class QToolButton;

namespace xylp {

class Digital;
class PictureBox;

class BlueKlineWindow : public KlineWindowBase {
    Q_OBJECT

public:
    explicit BlueKlineWindow(SharedState& state, QWidget* parent = nullptr);
    ~BlueKlineWindow() override;

    bool loaded() const { return loaded_; }  // false with fewer than 40 draws
    int current_number() const { return current_number_; }
    int chart_mode() const { return chart_mode_; }
    int panel_mode() const { return panel_mode_; }
    const KlinePoints& points() const { return points_; }
    // The current number's series over the charted span, recomputed when the number or the span
    // changed; and the strength lines and omissions the panels last drew.
    const BlueNumberSeries& series();
    const StrengthLines& strength_lines() const { return strength_; }
    const OmissionSeries& omission_series() const { return omissions_; }

    // Members.
    void xzqx();
    void Three_line();
    void RSI();
    void RSI_TX();
    void Zqs_ps();
    void ZQ_TX();
    void xxbg();
    void Qqjzs();
    void TXxs();
    void TXxs_ws();
    void differenceChart();  // 对位差

    // Commands.
    bool keyDown(int code) override;
    void up() override;    // previous number (PageUp)
    void down() override;  // next number (PageDown)
    void left() override;  // span one draw shorter (A)
    void right() override; // span one draw longer (D)
    void zoomIn();
    void zoomOut();
    void escape();
    void entry();  // the number entry of the keypad
    void arrowleft();
    void ArrowRight();
    void showHitView();  // 各位走势图

    // The plan the last view drew, and its value label of a draw (nullptr when never made).
    const BlueViewPlan& view_plan() const { return viewPlan_; }
    QLabel* viewLabel(int draw) const { return valueLabels_.find(QStringLiteral("Label30"), draw); }

protected:
    void resizeRedraw() override;

private:
    void buildControls();
    void connectCommands() override;
    void klineRedraw();  // the hit view's redraw of the number and span commands
    void drawHitView();  // the hit view whole, as it opens and after a resize
    void setChartWindow(int chartWindow);  // the span commands: redraw the hit or the whole-history view
    void drawView(BlueView view);
    // The top of the overall omission view's scale: its highest point stands below the row of the
    // legend and the bound at the top of the chart.
    double topBelowLegendRow(const BlueViewPlan& p) const;
    void showReadout(int draw) override;
    void load();
    QString caption() const;
    KlineSpan span() const { return {state_.chart_window, state_.chart_x_step}; }

    SharedState& state_;
    DrawHits blue_;
    BlueNumberSeries series_;
    bool seriesValid_ = false;
    bool loaded_ = false;
    KlinePoints points_;
    StrengthLines strength_;
    OmissionSeries omissions_;
    int current_number_ = 1;
    int chart_mode_ = 1;
    int panel_mode_ = 2;
    BlueViewPlan viewPlan_;
    double cursor_x_ = 0;

public:
    // Controls, under the names the window knows them by.
    QLabel* Label28 = nullptr;
    Digital* Digital1 = nullptr;
    QTextEdit* RichTextBox2 = nullptr;
    QFrame* Frame7_1 = nullptr;
    std::array<QRadioButton*, 3> Option1{};
    QRadioButton *lastDigitOption = nullptr, *differenceOption = nullptr;  // 尾数, 对位差
    QFrame* Frame7_0 = nullptr;
    std::array<QCheckBox*, 17> Check1{};  // [1..16]
};

}  // namespace xylp
