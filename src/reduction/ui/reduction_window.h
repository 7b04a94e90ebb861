// The reduction window: number pads, per-position lists, banker box and wheel choice, the ten
// condition frames, candidate generation and the result list with paging, save and import.
#pragma once

#include "core/shared_state.h"
#include "reduction/candidate_generation.h"
#include "reduction/ui/ticket_page.h"

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QRect;
class QShowEvent;
class QTabBar;
class QTabWidget;

namespace xylp {

class FlexGrid;

// The title of the reduction window's message boxes.
inline const QString kReductionMessageTitle = QStringLiteral("系统提示");

class Form33 : public QWidget {
    Q_OBJECT

public:
    explicit Form33(SharedState& state, QWidget* parent = nullptr);

    // Shows another window by name and tells whether it exists; the program hands in its window
    // registry. Buttons whose window does not exist stay disabled.
    struct WindowOpener {
        std::function<QWidget*(const QString& name)> show;
        std::function<bool(const QString& name)> available;
    };
    void setWindowOpener(WindowOpener opener);

    // The chart window each trend button 走势(i) (i = 0..15) shows.
    static QString trendWindowName(int i);

    // Window state.
    std::array<OptNum, 34> red_selection{};   // [n]: n while Check1(n) is ticked, else empty
    int red_count = 0;
    std::array<int, 17> blue_selection{};     // [n]: n while Check15(n) is ticked, else 0
    int blue_count = 0;
    std::array<OptNum, 8> newest_draw{};      // [1..7]: reds and blue of the draw chosen in Combo8
    int picker_position = 0;                  // the position list the number picker fills
    std::array<OptNum, 34> heat_class{};      // [n]: 0 cold, 1 warm, 2 hot; empty until 冷温热判断 is clicked

    // The ten condition frames of TabStrip3, by tab (0-based), and the grid of the common
    // conditions: row 0 holds the master box, rows 1..16 one condition each with its trend
    // button in kTrendColumn.
    static constexpr int kConditionTabs = 10;
    static constexpr int kTrendColumn = 12;
    QFrame* conditionFrame(int tab) const { return frames_[size_t(tab)]; }
    QGridLayout* commonConditionGrid() const { return commonGrid_; }
    // The grid of the dialog-fed conditions: row r (0..5) holds the hover button of one dialog in
    // kTrendColumn, in the order 分组, 和值特征, 相生相克, 尾数, 定位, 号距; "条件全清" sits below.
    QGridLayout* advancedConditionGrid() const { return advancedGrid_; }

    // The result list: shows the page the pager points at, and restarts at page 1 of the
    // current ticket file (after a generation, a filter pass or an import).
    void Display();
    void showFirstPage();
    // Reports long work on the window's progress bar.
    GenerationProgress progressReporter();
    // The count line while a filter pass runs: it reads "缩水中…" at once, until the pass's count
    // (or, when the pass ends without a result, the count before it) takes its place again.
    void showPassRunning();
    void showTicketCount();
    // The end of a run (开始组号, 红球过滤): a screen reader hears the count once (共产生: n 注).
    void tellTicketCount() { paging_.tellCount(this); }

    // Sizes the window to its usual size, or less where the screen's free area is smaller, and
    // centres it there. The first showing does it on the window's screen unless done before.
    void placeOnScreen(const QRect& available);

    SharedState& state() { return state_; }
    // The last name of the window's one file dialog (ticket save and import, scheme save and load).
    QString& dialogFileName() { return lastFileName_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildNumberTabs(QWidget* host);
    void buildBankerTabs(QWidget* host);
    void buildSchemeFrame(QWidget* host);
    void buildConditionArea(QWidget* host);
    void buildActions(QWidget* host);
    void buildResults(QWidget* host);
    void load();

    void redBoxClicked();
    void blueBoxClicked();
    void setRedBoxes(const std::function<bool(bool)>& next);
    void setBlueBoxes(bool ticked);
    void pickNumbers(bool red, const std::vector<int>& numbers);  // 机选, 智能: clear the pad, then tick
    void showConditionTab(int index);
    void drawChosen();
    void wheelChoiceChanged();
    void clearAdvancedConditions();
    void openWindow(const QString& name);
    QWidget* dialogButton(const QString& name, const QString& dialog, const QString& caption);

    void startGeneration();  // cshm
    void wheelGeneration();  // 旋转矩阵产生号码
    void endGeneration(const GenerationResult& r, const QString& doneTitle);
    void saveTickets();      // 保存投注结果
    void importTickets();    // 结果处理

    std::vector<int> chosenReds() const;
    std::vector<int> chosenBlues() const;

    SharedState& state_;
    WindowOpener opener_;
    ResultPaging paging_;
    QString lastFileName_;  // the one file dialog keeps the last name between uses
    bool placed_ = false;

    QTabWidget* SSTab1 = nullptr;
    QTabWidget* SSTab2 = nullptr;
    QGroupBox* Frame7_0 = nullptr;
    QGroupBox* Frame15 = nullptr;
    std::array<QCheckBox*, 34> Check1{};
    std::array<QCheckBox*, 17> Check15{};
    std::array<QLineEdit*, 7> Text43{};
    QLineEdit* Text19 = nullptr;
    QRadioButton* Option8 = nullptr;
    QComboBox* Combo3 = nullptr;
    QComboBox* Combo4 = nullptr;
    QComboBox* Combo8 = nullptr;
    QWidget* Picture8 = nullptr;
    QTabBar* TabStrip3 = nullptr;
    std::array<QFrame*, kConditionTabs> frames_{};
    QGridLayout* commonGrid_ = nullptr;
    QGridLayout* advancedGrid_ = nullptr;
    std::vector<std::pair<QAbstractButton*, QString>> windowButtons_;  // buttons that show a window
    QPixmap dialogPicture_;  // the picture of every dialog button, read from the style once
    FlexGrid* MSFlexGrid1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
};

}  // namespace xylp
