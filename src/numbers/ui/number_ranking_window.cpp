/*
 * Builds the ranking window and answers its three buttons. The constructor creates the controls
 * and settles ranking_size_, which the refresh and history handlers then pass, along with the
 * shared state, to the ranking functions. A refresh ranks once and writes the result in two forms,
 * plain for Text1 and two-digit for the main window's box. The copy button does not rank again: it
 * takes whatever text Text1 holds at that moment.
 */
#include "numbers/ui/number_ranking_window.h"
#include "platform/ui/text_box_start.h"

#include "numbers/ui/kline_controls.h"
#include "numbers/number_ranking.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace xylp {

// Qt::Window makes this a top-level window even when a parent is given; the parent still owns and
// deletes it. The state is held by reference and must outlive the window.
NumberRankingWindow::NumberRankingWindow(SharedState& state, bool blue, QPlainTextEdit* mainBox, QWidget* parent)
    : QWidget(parent, Qt::Window), state_(state), mainBox_(mainBox)
{
    setObjectName(blue ? QStringLiteral("Form48") : QStringLiteral("Form47"));
    setWindowTitle(blue ? QStringLiteral("星渊号码排序") : QStringLiteral("星渊蓝球号码排序"));
    // Sizes are in twips, 1440 to the inch, so 9000 by 5200 is 6.25 by about 3.6 inches before the
    // conversion to pixels.
    resize(twipsToPixels(9000), twipsToPixels(5200));

    auto* label = make<QLabel>(this, QStringLiteral("Label1"), twipsRect(120, 160, 1700, 360));
    label->setText(QStringLiteral("星渊号码排序:"));
    Text1 = make<QLineEdit>(this, QStringLiteral("Text1"), twipsRect(1850, 100, 5800, 480));
    Text1->setFrame(false);
    Text1->setFont(songti(14, true));
    Text1->setStyleSheet(QStringLiteral("color: rgb(255,0,0); background: transparent;"));
    auto* copy = make<QPushButton>(this, QStringLiteral("Command2"), twipsRect(7750, 100, 1000, 420));
    copy->setText(QStringLiteral("复制"));
    connect(copy, &QPushButton::clicked, this, &NumberRankingWindow::Command2_Click);

    Text2 = make<QPlainTextEdit>(this, QStringLiteral("Text2"), twipsRect(120, 700, 7400, 3600));
    Text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text2->setTabChangesFocus(true);
    Text2->setAccessibleName(QStringLiteral("历史统计结果"));  // what 历史统计 writes
    Text2->setFont(songti(12, true));
    Text2->setStyleSheet(QStringLiteral("color: rgb(0,0,255);"));
    Option1 = make<QRadioButton>(this, QStringLiteral("Option1"), twipsRect(7700, 900, 1100, 360));
    Option1->setText(QStringLiteral("红球"));
    Option2 = make<QRadioButton>(this, QStringLiteral("Option2"), twipsRect(7700, 1400, 1100, 360));
    Option2->setText(QStringLiteral("蓝球"));
    (blue ? Option2 : Option1)->setChecked(true);

    auto* refresh = make<QPushButton>(this, QStringLiteral("Command1"), twipsRect(120, 4450, 1200, 420));
    refresh->setText(QStringLiteral("刷新"));
    connect(refresh, &QPushButton::clicked, this, &NumberRankingWindow::Command1_Click);
    auto* history = make<QPushButton>(this, QStringLiteral("Command3"), twipsRect(1450, 4450, 1400, 420));
    history->setText(QStringLiteral("历史统计"));
    connect(history, &QPushButton::clicked, this, &NumberRankingWindow::Command3_Click);
    auto* periods = make<QLabel>(this, QStringLiteral("Label2"), twipsRect(3000, 4500, 600, 360));
    periods->setText(QStringLiteral("期数"));
    Text3 = make<QLineEdit>(this, QStringLiteral("Text3"), twipsRect(3600, 4450, 800, 420));
    // This is just the starting text. The count is parsed when the history button is pressed, so
    // an edit takes effect at the next press.
    Text3->setText(QStringLiteral("30"));
    Check1 = make<QCheckBox>(this, QStringLiteral("Check1"), twipsRect(4600, 4480, 1500, 360));
    Check1->setText(QStringLiteral("自动生成"));
    Check1->setChecked(true);

    // The ranked numbers are fixed at the load by the option that is on.
    ranking_size_ = Option1->isChecked() ? 33 : 16;
}

void NumberRankingWindow::Command1_Click()
{
    const Ranking r = rankNumbers(state_, state_.last_draw_index, ranking_size_);
    setBoxText(Text1, r.plainText);  // 刷新 writes the same ranking again
    // mainBox_ is a QPointer and turns null when the main window's box is destroyed, so a refresh
    // after that still fills Text1.
    if (mainBox_) mainBox_->setPlainText(r.twoDigitText);
}

void NumberRankingWindow::Command2_Click()
{
    if (QClipboard* clipboard = QApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(copiedRanking(Text1->text()));
    }
}

void NumberRankingWindow::Command3_Click()
{
    Text2->clear();
    // Uses the same ranking_size_ as the refresh, so the history and the current ranking cover the
    // same set of numbers.
    Text2->setPlainText(historyStatistics(state_, historyPeriods(Text3->text()), ranking_size_));
}

}  // namespace xylp
