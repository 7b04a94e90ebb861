// Form47 and Form48: the red and the blue number ranking. "刷新" (Command1_Click, which the main
// window's "生成" buttons invoke by name) ranks the numbers at the end of the analysis window and
// writes the order into Text1 and into the main window's ranking box; "历史统计" lists the rankings
// of the latest draws as they stood before each; "复制" copies the first ten numbers.
#pragma once

#include "core/shared_state.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace xylp {

class NumberRankingWindow : public QWidget {
    Q_OBJECT

public:
    // `blue`: Form48 (the blue option on at the load). `mainBox`: the main window's Text12 or Text16.
    NumberRankingWindow(SharedState& state, bool blue, QPlainTextEdit* mainBox, QWidget* parent = nullptr);

    int ranking_size() const { return ranking_size_; }

public slots:
    void Command1_Click();  // 刷新
    void Command2_Click();  // 复制
    void Command3_Click();  // 历史统计

private:
    SharedState& state_;
    QPointer<QPlainTextEdit> mainBox_;
    int ranking_size_ = 33;
    QLineEdit* Text1 = nullptr;
    QPlainTextEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QCheckBox* Check1 = nullptr;
};

}  // namespace xylp
