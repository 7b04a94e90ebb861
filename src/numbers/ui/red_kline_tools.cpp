// Form25's cursor read-out, scans and pick lists, saving the picks and the help panel.
#include "core/number_format.h"
#include "numbers/number_scans.h"
#include "numbers/ui/kline_controls.h"
#include "numbers/ui/red_kline_window.h"
#include "platform/conventions.h"
#include "platform/text_file.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/picture_box.h"

#include <QDir>
#include <QLabel>
#include <QTextEdit>

namespace xylp {

namespace {
const QStringList& helpLines()
{
    static const QStringList lines{
        QStringLiteral("1.最上面的窗口是该号码的走势图，大点表示该号码在该期出现，小点则表示没有出现。三条细线是5期、8期和13期移动平均线。曲线上数字是该号码的强弱排名位次。"),
        QStringLiteral("2.中间的窗口是该号码的强弱指标，下面的窗口是其他指标，按字母'z'可实现指标变换"),
        QStringLiteral("3.按向上箭头可放大曲线，按向下箭头可缩小曲线."),
        QStringLiteral("4.按向左箭头可查看期数和开奖号码."),
        QStringLiteral("5.按字母'A'或向左箭头可向左移动曲线,按字母'D'或向右箭头可向右移动曲线"),
        QStringLiteral("6.按字母'PageUp'、'PageDown'或向上、向下箭头可查看其他号码."),
        QStringLiteral("7.按小键盘上数字键可直接查看该数字的走势。"),
    };
    return lines;
}

}  // namespace

// The read-out stays on the drawn points: the first press after a redraw shows the newest draw,
// each further press one point left or right, and the ends hold.
void Form25::arrowleft()
{
    // points_.first is the oldest draw on the chart and last_draw_index the newest; both arrows
    // pass the same two limits and differ in the direction flag.
    readOut(nextReadoutDraw(true, points_.first, state_.last_draw_index));
}

void Form25::ArrowRight()
{
    readOut(nextReadoutDraw(false, points_.first, state_.last_draw_index));
}

// Shows the values of draw d in the legend labels that otherwise hold those of the newest draw. It
// needs the points_ and scale_ that xzqx left behind, so the curve has to be drawn first.
void Form25::showReadout(int d)
{
    cursor_x_ = points_.x_of_draw(d);
    showCursorLines(cursor_x_);
    Label27->setText(state_.drawNumberText(d));
    Label26->setText(drawBallsText(state_, d, BallsText::Plain));
    placeReadout(Label27, Label26, Picture1, cursor_x_, scale_.rank_max);

    const RedNumberSeries& s = series();
    const ThreeAverages& a = s.averages.averages;
    QLabel* averages[3] = {Label24, Label23, Label22};
    for (int k = 0; k < 3; ++k) {
        // Draws before kAveragesFrom have no average to show: the label keeps its heading, and the
        // value after it stays empty.
        const QString value = d >= kAveragesFrom ? formatFixed(valueAt(a.values[size_t(k)], d), 2) : QString();
        averages[k]->setText(QStringLiteral("均线%1(%2期): ").arg(k + 1).arg(a.periods[size_t(k)]) + value);
        averages[k]->adjustSize();
    }
    QLabel* strength[3] = {Label20, Label18, Label17};
    for (int k = 1; k <= 3; ++k) {
        strength[k - 1]->setText(QStringLiteral("RSI%1: ").arg(k) + formatFixed(s.strength.at(k, d), 2));
        strength[k - 1]->adjustSize();
    }
}

// Runs the steps strictly in the order given, and callers depend on it: xzqx clears the picture
// and so precedes Three_line, and RSI and KDJ load what RSI_TX and KDJ_TX draw. The read-out is
// refreshed last, against the points_ of the new curve.
void Form25::runMembers(const std::vector<KlineMember>& members)
{
    for (KlineMember m : members) run(m);
    refreshReadout(points_);
}

void Form25::pick(int heat)
{
    const NumberScan kinds[3] = {NumberScan::Cold, NumberScan::Warm, NumberScan::Hot};
    // The clamp keeps the index inside the array: -1 is taken as cold and 5 as hot.
    scan(int(kinds[std::clamp(heat, 0, 2)]));
}

// Finds the numbers that pass one test, lists them, and marks them as picked if the scan is of a
// marking kind. current_number_ is not changed, so the chart stays on the same number.
void Form25::scan(int kind)
{
    using M = KlineMember;
    const auto k = NumberScan(kind);
    const std::vector<int> heat = heatClasses(data_.hits, state_.last_draw_index, state_.number_space_size, heat_window_);
    const std::vector<int> passing = numbersPassing(k, state_, data_, heat, state_.chart_window);
    QString list;
    for (int m : passing) {
        list += QString::number(m) + u' ';
        // Marks are only added here; picks made earlier stay set. A number past the end of the
        // flag list is still listed, but not marked.
        if (scanMarks(k) && m < int(selection_flags_.size())) selection_flags_[size_t(m)] = 1;
        // A cold number is stored in the slot of its own index, 7 in slot 7. The list is shared
        // state, and entries from earlier scans are not cleared here.
        if (k == NumberScan::Cold && m >= 1 && m < int(state_.kill_list.size())) state_.kill_list[size_t(m)] = m;
    }
    const QString title = scanTitle(k);
    RichTextBox1->setPlainText(title.isEmpty() ? list : title + u'\n' + list);
    // The closing sequence redraws the number shown.
    switch (k) {
    case NumberScan::KdjBullish: runMembers({M::xzqx, M::KDJ, M::KDJ_TX, M::RSI, M::RSI_TX, M::Three_line}); break;
    case NumberScan::AverageCross:
    case NumberScan::RankOnAverage: runMembers({M::xzqx, M::Three_line}); break;
    default: runMembers({M::xzqx, M::RSI, M::KDJ, M::Three_line, M::xxbg, M::Xqyc}); break;
    }
}

QString Form25::saveFileName() const
{
    // The file is named after the draw to come, the last stored draw number plus one: 24050 gives
    // 24051.
    const long long next = state_.draw_table.value(0, state_.last_draw_index) + 1;
    return cleanFileName(state_.lottery_type_name + QStringLiteral("第 ") + QString::number(next) + QStringLiteral(" 期选号数据.txt"));
}

// Exports from the selection flags rather than from the text box, so a scan's title or list on
// display does not get into the file. Returns true once the file has been written, and false after
// the warning.
bool Form25::save()
{
    QString numbers;
    int count = 0;
    for (int m = 1; m <= state_.number_space_size && m < int(selection_flags_.size()); ++m) {
        if (selection_flags_[size_t(m)] != 1) continue;
        numbers += u' ' + QString::number(m);
        ++count;
    }
    const QString name = saveFileName();
    const QString path = state_.path(QStringLiteral("ycsz/") + name);
    const QString text = state_.lottery_type_name + QString(10, u' ') + QStringLiteral("共选出") + QString::number(count)
                         + QStringLiteral("个号码") + QStringLiteral("\r\n") + numbers;
    QString error;
    // The folder is checked first and is not created here. A missing folder and a failed write
    // share the warning below, which differs just in the error text.
    if (!QDir(state_.path(QStringLiteral("ycsz"))).exists()) {
        error = QStringLiteral("文件夹不存在");
    } else if (TextFile::writeText(path, text, &error)) {
        MsgBox::show(this, QStringLiteral("成功导出到 ") + shownPath(state_.path(QStringLiteral("ycsz/"))) + u' ' + name
                               + QStringLiteral("共导出") + QString::number(count) + QStringLiteral("个记录。"),
                     MsgBox::Buttons::Ok, MsgBox::Icon::None, kProductTitle);
        return true;
    }
    MsgBox::show(this, QStringLiteral("无法保存 ") + shownPath(path) + QStringLiteral("：") + error,
                 MsgBox::Buttons::Ok, MsgBox::Icon::Warning, kProductTitle);
    return false;
}

void Form25::help()
{
    RichTextBox3->clear();
    Picture4->show();
    // raise() stacks the help above sibling widgets that overlap it; show() alone would leave the
    // stacking order as it was.
    Picture4->raise();
    for (const QString& line : helpLines()) RichTextBox3->insertPlainText(line + QString(60, u' '));
}

}  // namespace xylp
