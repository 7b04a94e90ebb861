// Form20 (蓝球分析): three grids of the blue number's history, one shown at a time: by "201" road,
// by remainder modulo 3 and by remainder modulo 5. Filled once when the window opens.
#pragma once

#include "charts/attributes2/blue_residue.h"

#include <QWidget>
#include <array>

class QRadioButton;

namespace xylp {

class FlexGrid;

class Form20 : public QWidget {
    Q_OBJECT

public:
    explicit Form20(SharedState& state, QWidget* parent = nullptr);

    void blue201();
    void blue_c3();
    void blue_c5();

private:
    void fill(FlexGrid* grid, BlueGrid kind);
    void Option1_Click(int index);

    SharedState& state_;
    std::array<QRadioButton*, 3> Option1{};
    std::array<FlexGrid*, 3> grids_{};  // MSFlexGrid1..3
};

}  // namespace xylp
