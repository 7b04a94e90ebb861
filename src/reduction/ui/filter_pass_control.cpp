/*
 * Ties one button of the window to a filter run. A click gathers the entries of the three
 * condition frames into a fresh ConditionSet, hands it with the window's shared state to the pass,
 * then refreshes the page or just the count. No conditions are kept between runs, so each run sees
 * the entries as they stand.
 */
#include "reduction/ui/filter_pass_control.h"

#include "platform/ui/msg_box.h"
#include "reduction/filter_pass.h"
#include "reduction/ui/advanced_condition_frame.h"
#include "reduction/ui/common_filter_frame.h"
#include "reduction/ui/condition_frames.h"
#include "reduction/ui/reduction_window.h"

#include <QPushButton>

namespace xylp {

FilterPassControl::FilterPassControl(Form33& window)
    : QObject(&window), window_(window), common_(new CommonFilterFrame(window)),
      frames_(new ConditionFrames(window)), advanced_(new AdvancedConditionFrame(window))
{
    // The button is found by object name, so the window's controls have to exist before this
    // object is constructed.
    if (auto* button = window.findChild<QPushButton*>(QStringLiteral("后缩号"))) {
        button->setEnabled(true);
        connect(button, &QPushButton::clicked, this, &FilterPassControl::run);
    }
}

ConditionSet FilterPassControl::readConditions() const
{
    ConditionSet c;
    c.common = common_->read();
    frames_->read(c);
    advanced_->read(&c);
    return c;
}

void FilterPassControl::run()
{
    const GenerationProgress progress = window_.progressReporter();
    window_.showPassRunning();
    const FilterPassResult r = runFilterPass(window_.state(), readConditions(), progress);
    // The bar ends full: every ticket was read. The count line shows what is left.
    if (r.replaced) window_.showFirstPage();
    else window_.showTicketCount();
    if (!r.message().isEmpty())
        MsgBox::show(&window_, r.message(), MsgBox::Buttons::Ok, MsgBox::Icon::Warning, QStringLiteral("系统提示"));
    window_.tellTicketCount();
}

}  // namespace xylp
