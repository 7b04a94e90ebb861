// Form28: the neighbour-distance window. The distance between the reds at two chosen positions
// (data list, chart of tab 2, next-value table and query), the sum of a draw's five neighbour
// distances (tab 3, with the most frequent sum drawn as a line) and the largest of them (tab 4,
// whose drawing writes the bounds 最大邻位差 of the reduction conditions).
#pragma once

#include "charts/attributes1/neighbour_distance.h"
#include "charts/template/ui/chart_window.h"

#include <array>

class QRadioButton;

namespace xylp {

class Form28 : public ChartWindow {
    Q_OBJECT

public:
    explicit Form28(SharedState& state, QWidget* parent = nullptr);

    const NeighbourDistances& distances() const { return zdhj_; }
    int most_frequent_sum() const { return most_frequent_sum_; }
    PositionPair positions() const;
    // The texts printed into the picture by the last chart, oldest first.
    const QStringList& printedValues() const { return printed_; }

    void JxGc();
    void Wczs();
    void Wchzs();
    void maxGapChart();  // 最大号距走势
    void xb() override;
    void up() override { movePair(pairUp(positions())); }
    void down() override { movePair(pairDown(positions(), state_.numbers_per_draw)); }

protected:
    void compute() override;
    void sjlbColumns() override;
    void fbt() override {}
    void showTab(int mode) override;
    void redrawChart() override;
    QString conditionFor(int mode) const override;
    void keyW() override { up(); }
    void keyS() override { down(); }
    TextTable cxGlFrame() const override;

private:
    void buildDistanceControls();
    void movePair(PositionPair pair);
    void positionsChanged();  // JxGc, Wczs, xb
    // One of the three charts: bounds (writing on tab 4 only when `writes`), grid, middle line,
    // points and the values printed beside them.
    void distanceChart(const Series& series, const QString& title, double margin, double radius, bool writes, bool sumLine);
    QString pairText() const;

    NeighbourDistances zdhj_;
    int most_frequent_sum_ = 0;
    bool writesBounds_ = false;
    bool loaded_ = false;
    QStringList printed_;
    QComboBox* Combo3 = nullptr;
    QComboBox* Combo4 = nullptr;
    QLabel* chartTitle = nullptr;  // Label4 on the picture
    std::array<QRadioButton*, 6> Option{};
};

}  // namespace xylp
