// The formula workbench `Form22`: the formula box with its keypad, the formula library (name box,
// formula list, library buttons, exchange-file import and export), the kill settings (kill type,
// digit taking, normalisation, replacement table, drop decimals), the random-formula key with its
// shapes, and the two back-tests with their grid and chart.
#pragma once

#include "core/formula_backtest.h"
#include "core/formula_evaluator.h"
#include "core/formula_exchange.h"
#include "core/formula_library.h"
#include "core/random_formula.h"

#include <QWidget>
#include <array>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QRadioButton;
class QTabWidget;

namespace xylp {

class FlexGrid;
class PictureBox;
struct SharedState;

class Form22 : public QWidget {
    Q_OBJECT

public:
    explicit Form22(SharedState& state, QWidget* parent = nullptr);
    ~Form22() override;

    // The evaluator for other windows (formulas are evaluated at state.current_draw_index).
    QString EvaluateExpr(const QString& text);

    // Window state the library buttons and back-tests use.
    const DigitSetting& digitSetting() const { return digit_setting_; }
    int killType() const { return kill_type_; }
    const QString& killSubtype() const { return kill_subtype_; }
    const QString& sortChoice() const { return sort_choice_; }
    std::optional<int> rangeFirst() const { return range_first_; }
    std::optional<int> rangeLast() const { return range_last_; }
    FormulaLibrary& library() { return library_; }

    // The formula entry the library buttons build from the controls.
    FormulaEntry currentEntry() const;
    // The kill settings the back-test of one formula reads from the controls.
    KillSettings killSettings() const;

    // Sizes the window for a screen's available area so the result grid has room, and centres
    // it there. Done once, at the first show.
    void placeOnScreen(const QRect& available);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildEditor();
    QWidget* buildKeypad();
    QWidget* buildLibraryArea();
    QWidget* buildSettingsTab();
    QWidget* buildReplacementTab();
    QWidget* buildBacktestArea();
    void load();

    // Keypad.
    void appendToFormula(const QString& text);
    void wrapFormula(const QString& head, const QString& tail, int caretBeforeEnd);

    // Library.
    void refreshList();
    void pickFormula(QListWidgetItem* item);
    void saveFormula();
    void modifyFormula();
    void deleteFormula();
    void importFormula();
    void exportFormula();
    void applyImported(const ImportedFormula& imported);
    void tell(const QString& message);

    // Settings.
    void selectKillType(int type);
    void killTypeSelected(int type);
    void updateDigitSetting();
    void showChart(bool chart);
    FormulaShape selectedShape() const;

    // Ranges and back-tests.
    void fillRangeLists();
    void pickRange(bool first, const QString& text);
    void showRangeSpan();
    std::optional<BacktestRange> checkedRange();
    void runSingleBacktest();
    void runMultiBacktest();
    void Showgrid();
    void ZS(const SingleBacktest& run);

    SharedState& state_;
    FormulaEvaluator evaluator_;
    FormulaLibrary library_;

    DigitSetting digit_setting_;
    int kill_type_ = 1;
    QString kill_subtype_;
    QString sort_choice_ = QStringLiteral("0");
    std::optional<int> range_first_, range_last_;
    std::optional<SingleBacktest> lastRun_;  // drawn again whenever the chart changes size
    bool placed_ = false;

    QLineEdit* Text1 = nullptr;  // formula box
    QLineEdit* Text5 = nullptr;  // name box
    QListWidget* List1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QLabel* Label7_3 = nullptr;
    QButtonGroup* killTypes_ = nullptr;  // ids 1 red, 2 blue, 3 last digits
    QCheckBox* JGQS = nullptr;
    QRadioButton* JGQS_QW_1 = nullptr;  // "前"
    QRadioButton* JGQS_QW_2 = nullptr;  // "后"
    QLineEdit* JGQS_Ws = nullptr;
    QCheckBox* Check11 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QButtonGroup* Option6 = nullptr;  // ids 0..5: normalisation numbers
    QCheckBox* Del_dot = nullptr;
    std::array<QLineEdit*, 34> Text7{};
    QButtonGroup* Option3 = nullptr;  // ids 3..8: shapes 1..6
    QTabWidget* SSTab1 = nullptr;
    QRadioButton* Option2_0 = nullptr;
    QRadioButton* Option2_1 = nullptr;
    FlexGrid* MSFlexGrid1 = nullptr;
    QWidget* chartPanel_ = nullptr;  // Picture1 with its note
    PictureBox* Picture1 = nullptr;
};

}  // namespace xylp
