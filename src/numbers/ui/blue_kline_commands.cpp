// 蓝球走势's commands and views: keys, buttons, span and zoom, the number entry, the read-out, the
// option buttons with the whole-history views and the resize rule.
#include "core/number_format.h"
#include "numbers/ui/blue_kline_window.h"
#include "numbers/ui/kline_controls.h"
#include "numbers/ui/kline_panels.h"
#include "platform/ui/input_box.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/option_change.h"
#include "platform/ui/value_labels.h"

#include <QLabel>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace xylp {

void BlueKlineWindow::connectCommands()
{
    // The options are wired after the base commands: the first returns to the hit chart, the
    // others each draw a whole-history view.
    KlineWindowBase::connectCommands();
    onOptionChange(Option1[0], this, [this] { showHitView(); });
    onOptionChange(Option1[1], this, [this] { Qqjzs(); });
    onOptionChange(Option1[2], this, [this] { TXxs(); });
    onOptionChange(lastDigitOption, this, [this] { TXxs_ws(); });
    onOptionChange(differenceOption, this, [this] { differenceChart(); });
}

bool BlueKlineWindow::keyDown(int code)
{
    // No key works before the data is loaded; returning false reports the key as not handled.
    if (!loaded_) return false;
    // Windows virtual key codes: 33 and 34 are Page Up and Page Down, 37 to 40 the arrows, 27 Esc,
    // and 65, 68, 75 and 82 the letters A, D, K and R.
    switch (code) {
    case 33: up(); break;
    case 34: down(); break;
    case 38: zoomIn(); break;
    case 40: zoomOut(); break;
    case 65: left(); break;
    case 68: right(); break;
    case 37: arrowleft(); break;
    case 39: ArrowRight(); break;
    case 27: escape(); break;
    case 75:
        xzqx();
        refreshReadout(points_);
        break;
    case 82:
        xzqx();
        RSI();
        RSI_TX();
        refreshReadout(points_);
        break;
    default:
        // 96 to 108 are the numeric keypad's digits, multiply, add and separator keys. They open
        // the entry box, but the pressed key is not passed on to it.
        if (code < 96 || code > 108) return false;  // F1, Q and every other key do nothing
        entry();
        break;
    }
    focusChart();
    return true;
}

void BlueKlineWindow::klineRedraw()
{
    xzqx();
    RSI();
    RSI_TX();
    Three_line();
    xxbg();
    Zqs_ps();
    ZQ_TX();
    // The read-out is refreshed after all the panels, so it stands on the finished drawing.
    refreshReadout(points_);
}

void BlueKlineWindow::up()
{
    // Stepping to another number also leaves a whole-history view and returns to the hit chart.
    chart_mode_ = 1;
    // The step wraps round: in a range of 1 to 16, going up from 1 leads to 16.
    current_number_ = current_number_ - 1 < state_.special_first_number ? state_.special_last_number : current_number_ - 1;
    klineRedraw();
    focusChart();
}

void BlueKlineWindow::down()
{
    chart_mode_ = 1;
    current_number_ = current_number_ + 1 > state_.special_last_number ? state_.special_first_number : current_number_ + 1;
    klineRedraw();
    focusChart();
}

void BlueKlineWindow::setChartWindow(int chartWindow)
{
    state_.chart_window = chartWindow;
    // The hit chart and the omission view are redrawn for the new span. In mode 3 only the stored
    // span changes.
    if (chart_mode_ == 1) klineRedraw();
    else if (chart_mode_ == 2) Qqjzs();
    focusChart();
}

void BlueKlineWindow::left()
{
    const auto s = spanShorter(span());
    // No result means there is no shorter span, so neither the state nor the drawing is touched.
    if (!s) return;
    setChartWindow(s->chart_window);
}

void BlueKlineWindow::right()
{
    const auto s = spanLonger(span(), state_.last_draw_index);
    if (!s) return;
    setChartWindow(s->chart_window);
}

void BlueKlineWindow::zoomIn()
{
    // The namespace is needed because the member function of the same name hides the free one.
    const auto s = xylp::zoomIn(span(), state_.last_draw_index);
    if (!s) return;
    // Span and step belong together; both are stored before any panel is redrawn with them.
    state_.chart_window = s->chart_window;
    state_.chart_x_step = s->chart_x_step;
    RSI();
    RSI_TX();
    xzqx();
    Three_line();
    Zqs_ps();
    ZQ_TX();
    refreshReadout(points_);
}

void BlueKlineWindow::zoomOut()
{
    // This call gives back a span in every case, so the chart is redrawn even when nothing
    // changed.
    const KlineSpan s = xylp::zoomOut(span(), state_.last_draw_index);
    state_.chart_window = s.chart_window;
    state_.chart_x_step = s.chart_x_step;
    xzqx();
    RSI();
    RSI_TX();
    Three_line();
    Zqs_ps();
    ZQ_TX();
    refreshReadout(points_);
}

void BlueKlineWindow::escape()
{
    escapeView(state_);
}

void BlueKlineWindow::entry()
{
    const std::optional<QString> answer = InputBox::ask(this, QStringLiteral("输入要查询的数字"), QStringLiteral("蓝球K线"));
    // Whole numbers in range only; anything else keeps the number shown.
    const std::optional<double> value = answer ? readStrict(*answer) : std::nullopt;
    // The test for a missing value stands first because the others read it. 5.5 fails the floor
    // comparison, and the range check keeps the later conversion to int exact.
    if (!value || *value != std::floor(*value) || *value < state_.special_first_number || *value > state_.special_last_number) {
        MsgBox::show(this, QStringLiteral("数据输入错误,请重新输入!"), MsgBox::Buttons::Ok, MsgBox::Icon::None,
                     QStringLiteral("系统提示"));
        return;
    }
    current_number_ = int(*value);
    Picture1->show();
    // Drawn as after a step to the number: the omission panel follows it too.
    klineRedraw();
}

void BlueKlineWindow::arrowleft()
{
    // The flag picks the direction; the first charted draw and the newest draw are passed as the
    // limits.
    readOut(nextReadoutDraw(true, points_.first, state_.last_draw_index));
}

void BlueKlineWindow::ArrowRight()
{
    readOut(nextReadoutDraw(false, points_.first, state_.last_draw_index));
}

void BlueKlineWindow::showReadout(int d)
{
    // The position is kept in a member, and both the cursor lines and the read-out labels are
    // placed from it.
    cursor_x_ = points_.x_of_draw(d);
    showCursorLines(cursor_x_);
    setText(Label27, state_.drawNumberText(d));
    setText(Label26, QStringLiteral("蓝球：") + QString::number(state_.draw_table.number(7, d)));  // the file's text echoed
    placeReadout(Label27, Label26, Picture1, cursor_x_, -0.03);
    const BlueNumberSeries& s = series();
    QLabel* averages[3] = {Label24, Label23, Label22};
    for (int k = 0; k < 3; ++k) {
        // Before the first draw with averages the number is left blank, but the caption with its
        // period is still written.
        const QString value = d >= kBlueAveragesFrom ? formatFixed(valueAt(s.averages.values[size_t(k)], d), 2) : QString();
        setText(averages[k], QStringLiteral("均线%1(%2期): ").arg(k + 1).arg(s.averages.periods[size_t(k)]) + value);
    }
    QLabel* strength[3] = {Label20, Label18, Label17};
    // Strength lines count from 1 and the labels from 0, hence k - 1.
    for (int k = 1; k <= 3; ++k) setText(strength[k - 1], QStringLiteral("RSI%1: ").arg(k) + formatFixed(s.strength.at(k, d), 2));
}

void BlueKlineWindow::drawHitView()
{
    xzqx();
    Three_line();
    // The hit view puts the panel back to mode 5 before the panel is drawn; klineRedraw does not
    // assign the mode itself.
    panel_mode_ = 5;
    Zqs_ps();
    ZQ_TX();
    RSI();
    RSI_TX();
    xxbg();
    refreshReadout(points_);
}

void BlueKlineWindow::showHitView()
{
    chart_mode_ = 1;
    drawHitView();
}

void BlueKlineWindow::resizeRedraw()
{
    // Resize events can arrive before the data is loaded, when there is nothing to draw from.
    if (loaded_) drawHitView();
}

void BlueKlineWindow::drawView(BlueView view)
{
    // The plan is kept in a member because Qqjzs reads its limits, newest value and omissions
    // after the drawing.
    viewPlan_ = blueViewPlan(view, state_, blue_, state_.chart_window);
    const BlueViewPlan& p = viewPlan_;
    PictureBox* pic = Picture1;
    pic->setAutoRedraw(true);
    pic->show();
    pic->Cls();
    if (p.background) pic->setBackColor(*p.background);
    // The scale is set before any drawing, since every coordinate below is in its units. Only the
    // omission view raises its top, to keep its values clear of the labels there.
    pic->Scale(kKlineScaleLeft, view == BlueView::Omissions ? topBelowLegendRow(p) : p.top, kKlineScaleRight, p.bottom);
    // Each view shows only its own value labels, and neither the read-out nor the legend row of the
    // hit chart's averages.
    valueLabels_.hide(QStringLiteral("Label30"));
    hideReadout();
    Label1->hide();
    for (QLabel* l : {Label24, Label23, Label22}) l->hide();
    pic->setDrawWidth(1);
    // Dots are for the grid only; the solid style is restored before the reference lines and the
    // curve.
    pic->setDrawStyle(DrawStyle::Dot);
    for (int v = p.gridFrom; v <= p.gridTo; ++v) guideLine(pic, v, rgb(0, 100, 0));
    if (p.verticalGrid) {
        for (int x = 0; x <= 145; x += 5) pic->Line(x, p.gridTo, x, p.gridFrom, rgb(0, 100, 0));
    }
    pic->setDrawStyle(DrawStyle::Solid);
    for (double y : p.referenceLines) guideLine(pic, y, p.referenceColour);
    if (p.hideRowLabels) {
        Label3->hide();
        Label4->hide();
    }
    pic->setDrawWidth(2);
    std::vector<QLabel*> shown;
    for (const BlueViewPoint& pt : p.points) {
        pic->Circle(pt.x, pt.y, 0.5, rgb(255, 255, 0));
        // Each point draws its own segment to the next one, so the plan has to supply the
        // neighbour's height with it.
        pic->Line(pt.x, pt.y, pt.x + kBlueViewStep, pt.nextY, paletteColour(12));
        QLabel* l = valueLabels_.label(pic, QStringLiteral("Label30"), pt.labelDraw);
        contrastWith(l, pic);
        setText(l, pt.label);
        placeValue(l, pic, pt.labelX, pt.labelY);
        shown.push_back(l);
    }
    // Neighbouring values never read as one number ("10" beside "4" as "104").
    standApart(shown, pic);
}

double BlueKlineWindow::topBelowLegendRow(const BlueViewPlan& p) const
{
    // The row at the top of the chart: the legend row of the hit chart and the bound under it.
    int row = 0;
    // bottom() of a QRect is the last row inside it, so 1 is added to get the first free row.
    for (const QLabel* l : {Label24, Label23, Label22, Label3}) row = std::max(row, l->geometry().bottom() + 1);
    // Two more pixels are kept free, and the cap of one half keeps the divisor below at 0.5 or
    // more. With a maximum of 40, a bottom of 0 and a part of 0.2 the top becomes 40 / 0.8 = 50,
    // which puts 40 a fifth of the way down.
    const double part = std::min(double(row + 2) / std::max(Picture1->height(), 1), 0.5);
    // The highest value stands that part of the height below the top; a higher top only lowers it.
    return std::max(p.top, (p.max - part * p.bottom) / (1 - part));
}

void BlueKlineWindow::Qqjzs()
{
    chart_mode_ = 2;
    // Has to run first: it fills viewPlan_, and it hides Label1, which is placed again further
    // down.
    drawView(BlueView::Omissions);
    const BlueViewPlan& p = viewPlan_;
    setText(Label3, QString::number(p.max));
    setText(Label4, QString::number(p.min));
    Label3->show();
    Label4->show();
    // Without points there is no newest value, and Label1 stays hidden.
    if (!p.points.empty()) {
        setText(Label1, p.newestText);
        place(Label1, Picture1, p.newestX, p.newestY);
    }
    RichTextBox2->clear();
    RichTextBox2->show();
    for (int b = 1; b <= 16; ++b) {
        // Entries are separated by 60 blanks instead of line breaks, so they form one running
        // paragraph. Element 0 of the omissions is not shown.
        RichTextBox2->insertPlainText(QStringLiteral("蓝球%1,当前遗漏:%2").arg(b).arg(p.currentOmissions[size_t(b)])
                                      + QString(60, u' '));
    }
}

void BlueKlineWindow::TXxs()
{
    // Mode 3 is shared by the three views without an omission list, so the mode alone does not
    // tell which of them is on screen.
    chart_mode_ = 3;
    drawView(BlueView::Numbers);
}

void BlueKlineWindow::TXxs_ws()
{
    chart_mode_ = 3;
    drawView(BlueView::LastDigits);
}

void BlueKlineWindow::differenceChart()
{
    chart_mode_ = 3;
    drawView(BlueView::Differences);
}

}  // namespace xylp
