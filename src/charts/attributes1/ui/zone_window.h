// Form9: the zone window. Per draw, how many reds fall into 1-11, 12-22 and 23-33 (data list and
// zone grid), the line chart of how many reds fall into a chosen number range (one number or a
// zone of the 多区间 table), the combined chart of the newest eleven draws, and the three-count query.
#pragma once

#include "charts/attributes1/zone_counts.h"
#include "charts/template/ui/chart_window.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace xylp {

class Form9 : public ChartWindow {
    Q_OBJECT

public:
    explicit Form9(SharedState& state, QWidget* parent = nullptr);

    const ZoneSeries& zoneCounts() const { return zones_; }
    const Series& range_count_per_draw() const { return rangeCounts_; }
    bool combinedChartDrawn() const { return combined_chart_drawn_; }
    int numberLabelCount() const { return number_label_count_; }

    // `txzs` over the range of Combo1..Combo2, with Label4/Label5 showing its bounds.
    void drawRangeChart();
    void txzs_Jh();
    void toggle_number_labels();
    void Fd();  // W: zoom in
    void sx();  // S: zoom out
    void run_query() override;
    void xb() override;
    void left() override;
    void right() override;
    void up() override { stepRange(true); }
    void down() override { stepRange(false); }

protected:
    void compute() override;
    void sjlb() override;  // `Display` with the zone columns
    void fbt() override;
    void showTab(int mode) override;
    void keyW() override { Fd(); }
    void keyS() override { sx(); }

private:
    void buildZoneControls();
    void stepRange(bool up);
    void setRange(int from, int to);
    QLabel* chartLabel(const QString& name, int index);

    ZoneSeries zones_;
    Series rangeCounts_;
    bool combined_chart_drawn_ = false;
    int number_label_count_ = 0;
    std::map<QString, QLabel*> chartLabels_;

    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QGroupBox* Frame1_0 = nullptr;
    QRadioButton* singleNumber = nullptr;  // 单数字
    QRadioButton* multiZone = nullptr;     // 多区间
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QCheckBox* showNumbers = nullptr;      // 显示号码
    PictureBox* Picture2 = nullptr;
};

}  // namespace xylp
