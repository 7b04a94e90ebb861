// Form7, the scoring window: the score of every red number by the nine weighted rules in a sortable
// grid, the nine weights with their spin buttons, rescoring, storing and restoring the weights, a
// query that marks six chosen numbers and the score report under pf/.
#pragma once

#include "core/shared_state.h"

#include <QPointer>
#include <QWidget>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace xylp {

class FlexGrid;

class Form7 : public QWidget {
    Q_OBJECT

public:
    // mainWindow: the window that "关闭" brings to the front (may be null).
    explicit Form7(SharedState& state, QWidget* mainWindow = nullptr, QWidget* parent = nullptr);

    // Members.
    void Zqs_ps();  // the current omission of every red number
    void GlFx();    // the scores
    void ms4();     // the score grid in number order

    // Buttons and the grid.
    void rescore();            // 调整参数后重新评分
    bool restoreDefaults();    // 恢复默认参数
    bool storeDefaults();      // 设为默认参数
    bool save_score_report();  // 保存本期评分数据
    void query();              // 查询分数情况
    void sortByColumn(int col);
    void close_window();       // 关闭

    // Rule k's weight box and spin button (k = 1..9).
    QLineEdit* weightBox(int k) const { return weightBoxes_[size_t(k - 1)]; }
    QSpinBox* spin(int k) const { return spins_[size_t(k - 1)]; }

    FlexGrid* MSFlexGrid1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    std::array<QComboBox*, 6> Combo1{};
    QLabel* Label1 = nullptr;
    QPushButton* closeButton = nullptr;  // "close"

private:
    void buildControls();
    void buildRuleRows();
    void buildButtons();
    void load();
    void showWeights(bool spinsToo);
    void spinChanged(int k, int value);
    // The grid's data rows as they stand (texts of columns 0..4).
    std::vector<QStringList> gridRows() const;
    void warn(const QString& text);

    SharedState& state_;
    QPointer<QWidget> main_;
    std::array<QLineEdit*, 9> weightBoxes_{};
    std::array<QSpinBox*, 9> spins_{};
};

}  // namespace xylp
