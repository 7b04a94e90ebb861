// The formula plans of the main window: the ten plan slots and the random formula list in the
// plan tabs (SSTab1), the plan kind, counts, chase lengths and text settings (SSTab2), the period,
// start draw, statistics grid and search buttons (Frame4), the draw list and the plan timer's
// refresh. The main window hands over its three empty containers; the controls keep their
// names as object names (Text4_0, Com_gs_10, Option5_9 ...).
#pragma once

#include "core/formula_evaluator.h"
#include "core/formula_search.h"
#include "core/plan_backtest.h"
#include "core/plan_storage.h"
#include "core/random_formula.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace xylp {

class Database;
class FlexGrid;
class Form1;
struct SharedState;

class PlanArea : public QObject {
    Q_OBJECT
public:
    // The main window's containers: plan tabs, plan settings, formula search; messages are shown
    // over `window`.
    struct Containers {
        QTabWidget* SSTab1 = nullptr;
        QTabWidget* SSTab2 = nullptr;
        QGroupBox* Frame4 = nullptr;
        QWidget* window = nullptr;
    };

    PlanArea(SharedState& state, const Containers& containers, QObject* parent = nullptr);
    ~PlanArea() override;

    // What the plan area asks of others; tests give their own.
    std::function<FormulaShape()> formulaShape = [] { return kDefaultFormulaShape; };  // the workbench's shape
    std::function<QDate()> today = [] { return QDate::currentDate(); };

    // Steps of the main window's load, in its order.
    void resetPlanSlot();        // the current slot back to the first
    void fillCountList();        // Combo2
    void openPlanDatabase();     // data/fnc_xj.db
    void fillPlanSettings();     // Text7 .. Text23 from 追号条件
    void fillPeriodList();       // Combo9 with "30期" chosen
    void GSK1();                 // the formula library
    void fillPlanSlots();        // Text8 from 参数1
    void refreshPlan();          // 刷新公式_Click: the draw list and the current slot's plan
    void Timer3_Timer();         // refresh when a newer draw has appeared
    void unload();               // stops a search and closes the plan database

    int CT() const;  // the current slot 0..9, or -1 on the other tabs
    PlanKind selectedKind() const;
    bool fixedMode() const;
    bool searching() const { return searching_; }
    QString libraryError() const { return libraryError_; }

    // Plan texts of the current slot, formula search and its grid, stores.
    void RX15_DT();
    void RXDM_DT();
    void computeCurrentPlan();  // with the selected kind's procedure
    void RED_Search();
    void RXDM_Search();
    void show_tj(const std::vector<FormulaStats>& stats);
    void MSFlexGrid1_Click();
    void DTGS(PlanKind kind);
    void save_search();
    void KJ();
    void Combo9_Click();

    // Controls (object names in brackets where they differ).
    std::array<QPlainTextEdit*, kPlanSlots> Text4{};
    std::array<QLineEdit*, kPlanSlots> Text8{};
    std::array<QLineEdit*, kPlanSlots> Text9{};
    std::array<QPushButton*, kPlanSlots> Com_gs{};  // "分析第": Com_gs_0, then Com_gs_10 .. Com_gs_18
    std::array<QPushButton*, kPlanSlots> Command1{};  // "保存"
    QListWidget* List3 = nullptr;

    QRadioButton* Option5_9 = nullptr;  // 红球
    QRadioButton* Option5_0 = nullptr;  // 红球胆码
    QComboBox* Combo2 = nullptr;
    QLineEdit* Text5_9 = nullptr;   // red chase length
    QLineEdit* Text10_0 = nullptr;  // banker count
    QLineEdit* Text10_1 = nullptr;  // banker chase length
    std::array<QCheckBox*, 7> Check1{};  // hidden hit set
    QPushButton* refreshButton = nullptr;    // 刷新计划 ["刷新公式"]
    QPushButton* copyPlanButton = nullptr;   // 复制计划 ["复制计划"]
    QPushButton* copyDrawsButton = nullptr;  // 复制开奖号码 ["复制开奖号码"]
    FlexGrid* MSFlexGrid2 = nullptr;         // the draw list

    QLineEdit* Text7 = nullptr;
    QLineEdit* Text13 = nullptr;
    QLineEdit* Text14 = nullptr;
    QLineEdit* Text15 = nullptr;
    QLineEdit* Text23 = nullptr;
    QCheckBox* Che_yl = nullptr;
    QPushButton* saveSettingsButton = nullptr;   // 保存设置 ["保存设置"]
    QPushButton* planSettingsButton = nullptr;   // 计划参数设置 ["计划参数设置"]

    QComboBox* Combo9 = nullptr;
    QLineEdit* Text28 = nullptr;
    FlexGrid* MSFlexGrid1 = nullptr;
    QRadioButton* Option1_0 = nullptr;  // 固定公式
    QRadioButton* Option1_1 = nullptr;  // 随机公式
    QPushButton* Command2 = nullptr;    // 公式搜索
    QPushButton* Command3 = nullptr;    // 公式锁定
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* Command15 = nullptr;   // 随机生成
    QLineEdit* Text18 = nullptr;
    QPushButton* Command16 = nullptr;   // 成功率测试
    QPushButton* Command17 = nullptr;   // 保存公式

private:
    void buildSlots(QTabWidget* tabs);
    void buildSettings(QTabWidget* tabs);
    void buildSearch(QGroupBox* frame);
    void connectControls();

    void planText(PlanKind kind);
    std::optional<PlanSettings> readSettings(PlanKind kind);
    PlanTextSettings textSettings() const;
    const QStringList& formulas() const;
    void search(PlanKind kind);
    void setSearching(bool on);
    void saveFormula(int slot, bool trimmed);
    void copyPlan();
    void saveSettings();
    void generateRandomFormulas();
    void message(const QString& text) const;
    bool databaseReady();

    SharedState& state_;
    QWidget* window_;
    QTabWidget* SSTab1_;
    FormulaEvaluator evaluator_;
    std::unique_ptr<Database> db_;
    QString dbError_;
    QString libraryError_;
    PlanTimerState timer_;
    bool searching_ = false;
    bool stopSearch_ = false;
    bool gridHasResults_ = false;
};

// Builds the plan area into the main window's containers and hands it the main window's load,
// timer and unload steps; the main window owns it.
PlanArea* attachPlanArea(Form1& main);

}  // namespace xylp
