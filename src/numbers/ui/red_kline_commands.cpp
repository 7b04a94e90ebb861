// Form25's commands: keys, buttons, span and zoom, the lower panel's modes, the search, the option
// pair and the resize rule.
#include "numbers/number_scans.h"
#include "numbers/ui/red_kline_window.h"

#include "platform/ui/input_box.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/option_change.h"

#include <QSignalBlocker>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>
#include <cmath>

namespace xylp {


// The base class connects its own commands first. Menu entries are then found by object name, and
// a name that the menu bar does not hold is passed over silently, so renaming an action
// disconnects it without an error.
void Form25::connectCommands()
{
    KlineWindowBase::connectCommands();
    onOptionChange(Option1, this, [this] { selectCurrent(true); });
    onOptionChange(Option2, this, [this] { selectCurrent(false); });
    // The slot is captured by value because the action fires long after this helper has returned.
    auto on = [this](const char* name, auto slot) {
        if (auto* a = menuBar->findChild<QAction*>(QString::fromLatin1(name)))
            connect(a, &QAction::triggered, this, [this, slot] { runCommand(slot); });
    };
    on("save_picks", [this] { save(); });
    on("search", [this] { search(); });
    on("kdj_search", [this] { menuTrend(); });
    on("BIAS_CLICK", [this] { menuBias(); });
    on("omission_menu", [this] { menuOmission(); });
    on("tz", [this] { menuSignals(); });
    on("pick_cold", [this] { pick(0); });
    on("pick_warm", [this] { pick(1); });
    on("pick_hot", [this] { pick(2); });
    on("scan_kdj", [this] { scan(int(NumberScan::KdjBullish)); });
    on("scan_cross", [this] { scan(int(NumberScan::AverageCross)); });
    on("scan_average_j", [this] { scan(int(NumberScan::RankOnAverage)); });
    on("scan_strength", [this] { scan(int(NumberScan::StrengthBottom)); });
    on("scan_bias", [this] { scan(int(NumberScan::BiasZero)); });
    on("help", [this] { help(); });
}

// Returns true when the code belongs to a command and false when it does not, so the caller can
// tell the two apart. Codes 96 to 108 all open the search; 95 and 109 return false and leave the
// focus alone.
bool Form25::keyDown(int code)
{
    switch (code) {
    case 33: down(); break;
    case 34: up(); break;
    case 38: zoomIn(); break;
    case 40: zoomOut(); break;
    case 65: left(); break;
    case 68: right(); break;
    case 90: cyclePanel(); break;
    case 37: arrowleft(); break;
    case 39: ArrowRight(); break;
    case 27: escape(); break;
    case 75: redraw(KlineCommand::KeyK); break;
    case 82: redraw(KlineCommand::KeyR); break;
    default:
        if (code < 96 || code > 108) return false;  // every other key does nothing
        search();
        break;
    }
    // The paging and span handlers already return the focus to the chart, but zooming, panel
    // cycling, escape and search do not, so it is done here for every handled key.
    focusChart();
    return true;
}

void Form25::showSelectionOption()
{
    // A number past the end of selection_flags_ counts as not picked.
    const bool picked = current_number_ < int(selection_flags_.size()) && selection_flags_[size_t(current_number_)] == 1;
    // The options show the number's state; showing it chooses nothing.
    const QSignalBlocker quiet1(Option1), quiet2(Option2);
    // The blockers last until the function returns and keep both calls from reaching
    // selectCurrent, which would write the flag and rebuild the list on a mere change of number.
    Option1->setChecked(picked);
    Option2->setChecked(!picked);
}

void Form25::up()
{
    // The step wraps round. With numbers 1 to 33, 33 + 1 exceeds the last number and gives 1;
    // down() goes from 1 to 33 in the same way.
    current_number_ = current_number_ + 1 > state_.main_last_number ? state_.main_first_number : current_number_ + 1;
    showSelectionOption();
    redraw(KlineCommand::NumberStep);
    focusChart();
}

void Form25::down()
{
    current_number_ = current_number_ - 1 < state_.main_first_number ? state_.main_last_number : current_number_ - 1;
    showSelectionOption();
    redraw(KlineCommand::NumberStep);
    focusChart();
}

void Form25::left()
{
    // An empty result means there is no shorter span to go to: the window and the chart stay as
    // they are, and just the focus moves.
    if (const auto s = spanShorter(span())) {
        state_.chart_window = s->chart_window;
        redraw(KlineCommand::SpanShorter);
    }
    focusChart();
}

void Form25::right()
{
    if (const auto s = spanLonger(span(), state_.last_draw_index)) {
        state_.chart_window = s->chart_window;
        redraw(KlineCommand::SpanLonger);
    }
    focusChart();
}

void Form25::zoomIn()
{
    // The xylp:: prefix is required. Inside this member the bare name finds Form25::zoomIn, which
    // takes no arguments, and hides the free function. The zoom changes the window and the x step
    // as a pair, so both are stored before the redraw.
    if (const auto s = xylp::zoomIn(span(), state_.last_draw_index)) {
        state_.chart_window = s->chart_window;
        state_.chart_x_step = s->chart_x_step;
        redraw(KlineCommand::ZoomIn);
    }
}

void Form25::zoomOut()
{
    // Unlike zooming in, this yields a span in every case, so the chart is redrawn even if the
    // span comes back unchanged.
    const KlineSpan s = xylp::zoomOut(span(), state_.last_draw_index);
    state_.chart_window = s.chart_window;
    state_.chart_x_step = s.chart_x_step;
    redraw(KlineCommand::ZoomOut);
}

void Form25::cyclePanel()
{
    const int next = nextPanelMode(panel_mode_);
    // Zero means there is no mode to move on to; the panel then keeps its mode and is not redrawn.
    if (next == 0) return;
    panel_mode_ = next;
    redraw(KlineCommand::PanelCycle);
}

void Form25::escape()
{
    escapeView(state_);
    redraw(KlineCommand::Escape);
}

void Form25::search()
{
    const std::optional<QString> answer = InputBox::ask(this, QStringLiteral("输入要查询的数字"), QStringLiteral("数字曲线走势线图"));
    // Whole numbers in range only; anything else keeps the number shown.
    const std::optional<double> value = answer ? readStrict(*answer) : std::nullopt;
    // No answer, unreadable text, a fraction and a number out of range all end in the same
    // message, before current_number_ is touched. With 33 numbers, 7.5 fails the floor test and 34
    // the upper bound.
    if (!value || *value != std::floor(*value) || *value < state_.main_first_number || *value > state_.number_space_size) {
        MsgBox::show(this, QStringLiteral("数据输入错误,请重新输入!"), MsgBox::Buttons::Ok, MsgBox::Icon::None, kProductTitle);
        return;
    }
    current_number_ = int(*value);
    Picture1->show();
    redraw(KlineCommand::Search);
}

void Form25::menuTrend()
{
    RichTextBox1->clear();
    redraw(KlineCommand::MenuTrend);
}

void Form25::menuBias() { redraw(KlineCommand::MenuBias); }

void Form25::menuOmission() { redraw(KlineCommand::MenuOmission); }

void Form25::menuSignals()
{
    // The mode is set here because Tz_tx, which draws the signals, does not set it, whereas KDJ
    // and BIAS set theirs themselves.
    panel_mode_ = kPanelSignals;
    redraw(KlineCommand::MenuSignals);
}

void Form25::selectCurrent(bool selected)
{
    // The index is checked at both ends before the write. Outside the list no flag changes, but
    // the text is still rebuilt.
    if (current_number_ >= 0 && current_number_ < int(selection_flags_.size())) selection_flags_[size_t(current_number_)] = selected ? 1 : 0;
    rebuildSelectedList();
}

// Derives both the text and selected_count_ from the flags, so the flags are what must be changed
// and the box merely follows. Flags set at 3 and 9 give "3 9 " and a count of 2. The loop stops at
// the last main number or at the end of the flag list, whichever comes first.
void Form25::rebuildSelectedList()
{
    RichTextBox1->clear();
    selected_count_ = 0;
    QString list;
    for (int m = state_.main_first_number; m <= state_.main_last_number && m < int(selection_flags_.size()); ++m) {
        if (selection_flags_[size_t(m)] != 1) continue;
        list += QString::number(m) + u' ';
        ++selected_count_;
    }
    RichTextBox1->setPlainText(list);
}

void Form25::resizeRedraw()
{
    // A resize puts the lower panel back to the omission mode, whichever mode was on before.
    panel_mode_ = kPanelOmission;
    redraw(KlineCommand::Resize);
}

}  // namespace xylp
