// Form17: the remainder window. For a divisor N (3..9, Combo1) and a remainder r (Combo2): which
// reds of every draw leave r and how many (data list), the count charted over the newest draws
// with its next-draw table (MSFlexGrid10), the combined chart of every remainder class of N, the
// numbers of each remainder (MSFlexGrid2) and one distribution grid per divisor (MSFlexGrid3 ..
// MSFlexGrid9). It writes nothing into 缩水条件 and has no query.
#pragma once

#include "charts/attributes2/remainder_series.h"
#include "charts/template/ui/chart_window.h"

#include <array>

class QCheckBox;

namespace xylp {

class Form17 : public ChartWindow {
    Q_OBJECT

public:
    explicit Form17(SharedState& state, QWidget* parent = nullptr);

    int divisor() const { return divisor_; }
    int remainder() const { return remainder_; }
    const RemainderSeries& series() const { return series_; }
    FlexGrid* grid(int divisor) const;  // MSFlexGrid3 .. MSFlexGrid9

    void JxGc();           // the remainder series of divisor and remainder
    void Displayrecord();  // the data list
    void remainderList();  // MSFlexGrid2
    void txzs_remainder(); // the line chart of Picture1
    void Zh_zs_remainder();
    void Combo1_Click();
    void Combo2_Click();
    void xb() override;
    void fbt() override;  // `y3fbt` .. `y9fbt`
    void up() override;
    void down() override;

protected:
    void compute() override { JxGc(); }
    void Setgrid() override;
    void qhxz() override {}
    void showTab(int mode) override;
    void redrawChart() override { txzs_remainder(); }

private:
    void loadWindow();
    void fillRemainderCombo();
    void stepRemainder(int step);

    int divisor_ = 3, remainder_ = 0;
    RemainderSeries series_;
    QFrame* choiceFrame = nullptr;  // Frame2
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    FlexGrid* MSFlexGrid10 = nullptr;
    std::array<FlexGrid*, 7> divisorGrids{};  // MSFlexGrid3 .. MSFlexGrid9
    PictureBox* Picture2 = nullptr;
    QCheckBox* showNumbers = nullptr;  // 显示号码
};

}  // namespace xylp
