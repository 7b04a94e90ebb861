// The prize check window: the current tickets against one draw, the winners by level, the total
// and the report tzh/zj_data.txt.
#pragma once

#include "core/shared_state.h"
#include "reduction/prize_check.h"
#include "reduction/winner_texts.h"

#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QStatusBar;

namespace xylp {

class FlexGrid;
class VirtualGrid;

class Form_zjcx : public QWidget {
    Q_OBJECT

public:
    explicit Form_zjcx(SharedState& state, QWidget* parent = nullptr);

    const PrizeCheck& lastCheck() const { return check_; }
    long long winning_ticket_count() const { return check_.winning_ticket_count(); }

    void check_prizes();      // 中奖查询
    void save_prize_report(); // 保存结果
    QString reportPath() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTopBar();
    void buildLeft(QWidget* host);
    void buildRight(QWidget* host);
    void load();
    void buildPrizeTable();
    void drawChosen();        // Combo1
    void showDraw(int d);     // the draw's numbers in Combo2(k) and Text1
    void numberChosen();      // Combo2(k)
    void highlight();         // Combo3
    void prizeTableClicked();
    // Opens the amount box over the prize table's current cell when that is one of the first three
    // levels' amounts (false otherwise); `typed`, when given, replaces the amount.
    bool editAmount(const QString& typed = QString());
    void endAmountEdit(bool keep);  // the box closes, the focus back on the table
    void showWinners();

    SharedState& state_;
    PrizeCheck check_;
    QString checkedFile_;     // the ticket file of the last check
    WinnerTexts texts_;       // the winners' ticket texts, read from that file a page at a time
    QString highlighted_;     // the level entry whose rows are coloured

    QComboBox* Combo1 = nullptr;
    QComboBox* Combo3 = nullptr;
    QLineEdit* Text1 = nullptr;
    std::array<QComboBox*, 7> Combo2{};
    std::array<QLabel*, 5> Label5{};
    FlexGrid* MSFlexGrid2 = nullptr;
    QLineEdit* amountEditor_ = nullptr;
    int editedRow_ = 0;
    QString amountBefore_;  // the edited cell's text when the box opened
    QProgressBar* ProgressBar1 = nullptr;
    VirtualGrid* MSFlexGrid1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    std::array<QLabel*, 3> panels_{};
};

}  // namespace xylp
