// Form25, the red K-line window: one red number at a time, its strength rank charted like a share
// price with three moving averages (Picture1), a strength panel (Picture3), a lower panel of one of
// four indicators (Picture2), the number on a seven-segment display, a star rating, a report and
// the pick lists. The window ranks the newest 101 draws once at load, keeps the ranks in its own
// state and fills the shared number_at_rank; every redraw runs the members of its command's order
// (numbers/red_kline_orders.h) for the current number.
#pragma once

#include "core/shared_state.h"
#include "numbers/red_kline.h"
#include "numbers/red_number_series.h"
#include "numbers/red_kline_orders.h"
#include "numbers/ui/kline_window_base.h"

#include <QWidget>
#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTextEdit;
class QToolButton;

namespace xylp {

class Digital;
class PictureBox;

class Form25 : public KlineWindowBase {
    Q_OBJECT

public:
    explicit Form25(SharedState& state, QWidget* parent = nullptr);
    ~Form25() override;

    // Window state.
    int current_number() const { return current_number_; }
    int panel_mode() const { return panel_mode_; }
    const RedKlineData& data() const { return data_; }
    const RankCurve& curve() const { return series_.curve; }
    const RankScale& scale() const { return scale_; }
    const KlinePoints& points() const { return points_; }
    const RankAverages& averages() const { return series_.averages; }
    // The current number's series over the charted span (recomputed when the number or the span
    // changed), and what the panels last drew.
    const RedNumberSeries& series();
    const StrengthLines& strength_lines() const { return strength_; }
    const KdjSeries& kdj_series() const { return kdj_; }
    const BiasSeries& bias_series() const { return bias_; }
    const OmissionSeries& omission_series() const { return omissions_; }
    int shown_stars() const;
    int current_shape() const { return current_shape_; }
    const std::vector<int>& selection_flags() const { return selection_flags_; }
    int selected_count() const { return selected_count_; }
    // Runs the members of a command's redraw order for the current number.
    void redraw(KlineCommand command);
    void run(KlineMember member);

    // Members.
    void xzqx();
    void Three_line();
    void RSI();
    void RSI_TX();
    void KDJ();
    void KDJ_TX();
    void BIAS();
    void BIAS_TX();
    void Zqs_ps();
    void ZQ_TX();
    void Tz_tx();
    void xxbg();
    void Xqyc();

    // Commands: the form's key handler (key codes, shift ignored; true when the key has a
    // command), the buttons and the menus.
    bool keyDown(int code) override;
    void up() override;     // next number (PageDown)
    void down() override;   // previous number (PageUp)
    void left() override;   // span one draw shorter (A)
    void right() override;  // span one draw longer (D)
    void zoomIn();
    void zoomOut();
    void cyclePanel();  // Z
    void escape();
    void search();
    void menuTrend();
    void menuBias();
    void menuOmission();
    void menuSignals();
    void arrowleft();
    void ArrowRight();
    void pick(int heat);         // 冷码推荐 (0), 温码推荐 (1), 热码推荐 (2)
    void scan(int kind);         // the five scans of 技术分析, see numbers/number_scans.h
    bool save();                 // 保存选号结果
    void help();                 // 说明
    void selectCurrent(bool selected);  // Option1 / Option2
    QString saveFileName() const;

protected:
    void resizeRedraw() override;

private:
    void buildControls();
    void buildMenus(QMenuBar* bar);
    void buildParameterPanel();
    void load();
    QString caption() const;
    KlineSpan span() const { return {state_.chart_window, state_.chart_x_step}; }
    // Hides the lower panel's per-draw value labels ("Label29_<draw>").
    void startLowerPanel();
    void placePanelTitles(double y);
    bool drawn(int d) const;
    void connectCommands() override;
    void showSelectionOption();
    void rebuildSelectedList();
    void showReadout(int draw) override;
    void runMembers(const std::vector<KlineMember>& members);

    SharedState& state_;
    RedKlineData data_;
    RedNumberSeries series_;
    bool seriesValid_ = false;
    RankScale scale_;
    KlinePoints points_;
    StrengthLines strength_;
    KdjSeries kdj_;
    BiasSeries bias_;
    OmissionSeries omissions_;
    int current_number_ = 1;
    int panel_mode_ = kPanelKdj;
    double cursor_x_ = 0;
    int current_shape_ = 4;
    int heat_window_ = 11;
    std::vector<int> selection_flags_;
    int selected_count_ = 0;

public:
    // Controls, under the names the window knows them by.
    QMenuBar* menuBar = nullptr;
    QWidget* client = nullptr;
    QFrame* Picture4 = nullptr;
    QTextEdit* RichTextBox3 = nullptr;
    QPushButton* Command1 = nullptr;
    QFrame* Picture5 = nullptr;
    std::array<QLineEdit*, 3> Text1{}, Text2{}, Text3{};
    std::array<QSpinBox*, 10> UpDown{};  // [1..9]
    QPushButton *restoreDefaults = nullptr, *storeDefaults = nullptr, *Command2 = nullptr;
    QLabel* Label28 = nullptr;
    Digital* Digital1 = nullptr;
    QTextEdit* RichTextBox2 = nullptr;
    QFrame* Frame2 = nullptr;
    std::array<QLabel*, 7> Image1{};  // [1..6]
    QFrame* Frame1 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr;
    QTextEdit* RichTextBox1 = nullptr;
};

}  // namespace xylp
