// Form5: the generate/restrain window. Two 34 x 34 tables in one place: which reds stood at the same
// position of the next draw ("下期生克", the analysis window) and how often two reds came together
// ("同期生克", the draw range of the two boxes), with the pairs drawn together least ("相克号码") and
// most often ("相生号码").
#pragma once

#include "numbers/generate_restrain.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QScrollArea;
class QRadioButton;

namespace xylp {

class FlexGrid;

class Form5 : public QWidget {
    Q_OBJECT

public:
    explicit Form5(SharedState& state, QWidget* parent = nullptr);

    int range_from() const { return range_from_; }
    int range_to() const { return range_to_; }
    const PairTable& next_draw_counts() const { return next_; }
    const PairTable& same_draw_pairs() const { return same_; }

    void JxGc();
    void JXGC1();
    void sjlb();
    void sjlb1();
    void mark_latest_rows();
    void query();  // 查询

private:
    void fillTable(FlexGrid* grid, const PairTable& table);

    SharedState& state_;
    int range_from_ = 1, range_to_ = 0;
    PairTable next_{}, same_{};
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    FlexGrid* MSFlexGrid1 = nullptr;
    FlexGrid* MSFlexGrid2 = nullptr;
    QLabel* Label1 = nullptr;
    QScrollArea* Label1_scroll = nullptr;  // the focus stop that shows Label1, the pairs
    QLabel* Label2 = nullptr;
};

}  // namespace xylp
