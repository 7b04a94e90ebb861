/*
 * Shows 33 check boxes for the numbers of one line and carries ticks between them and that line's
 * edit box. openLine chooses the line and rebuilds the ticks from its text, recommend replaces
 * them with a band around centre, and confirm turns them into text and closes. line_ ties these
 * together: it names the edit box to read and write, and through last() limits the numbers to 16
 * or 33. Number n sits at index n - 1.
 */
#include "reduction/ui/number_picker.h"

#include "core/conventions.h"
#include "platform/ui/control_names.h"
#include "platform/ui/dialog_keys.h"
#include "platform/ui/key_conventions.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace xylp {

Form_xh::Form_xh(Form33* form, WindowOpener opener, const SharedState& state)
    : ConditionDialog(form, std::move(opener), QStringLiteral("Form_xh"), QStringLiteral("选号")), state_(state)
{
    auto* root = new QVBoxLayout(this);
    auto* numbers = new QWidget;
    auto* grid = new QGridLayout(numbers);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 33; ++i) {
        Check1[size_t(i)] = new QCheckBox(twoDigit(i + 1));
        Check1[size_t(i)]->setObjectName(QStringLiteral("Check1_%1").arg(i));
        grid->addWidget(Check1[size_t(i)], i / 11, i % 11);
    }
    const QList<QAbstractButton*> pad(Check1.begin(), Check1.end());
    makeNumberPad(pad);
    namePad(pad, QStringLiteral("红球"));
    root->addWidget(numbers);
    auto* row = new QHBoxLayout;
    auto* recommendButton = makeButton(QStringLiteral("Command3"), QStringLiteral("中心值智能推荐"));
    auto* none = makeButton(QStringLiteral("全不选"), QStringLiteral("全不选"));
    auto* ok = makeButton(QStringLiteral("Command1"), QStringLiteral("确定"));
    auto* cancel = makeButton(QStringLiteral("Command2"), QStringLiteral("取消"));
    for (QPushButton* b : {recommendButton, none, ok, cancel}) row->addWidget(b);
    root->addLayout(row);
    connect(recommendButton, &QPushButton::clicked, this, &Form_xh::recommend);
    connect(none, &QPushButton::clicked, this, &Form_xh::untickAll);
    connect(ok, &QPushButton::clicked, this, &Form_xh::confirm);
    closesWith(cancel);
    setDialogDefault(this, ok);

    if (!form) return;
    // A 选号 button pressed while the picker is open: edit its line from now on.
    for (int k = 0; k <= 6; ++k)
        if (auto* pick = formControl<QPushButton>(QStringLiteral("选号_%1").arg(k)))
            connect(pick, &QPushButton::clicked, this, [this, k] { openLine(k); });
    openLine(form->picker_position);
}

void Form_xh::openLine(int line)
{
    line_ = std::clamp(line, 0, 6);
    untickAll();
    // The blue line hides 17 to 33 and a switch back to a red line must show them again, so
    // visibility is set on each call.
    for (int n = 17; n <= 33; ++n) Check1[size_t(n - 1)]->setVisible(line_ != 6);
    if (auto* box = formControl<QLineEdit>(QStringLiteral("Text43_%1").arg(line_)))
        for (int n : redNumbersIn(box->text()))
            if (n <= last()) Check1[size_t(n - 1)]->setChecked(true);
}

std::optional<int> Form_xh::centre(const SharedState& state, int line)
{
    const int newest = state.last_draw_index;
    // Ten draws count both ends: newest 100 gives 91 to 100. The other two limits hold for a short
    // history, so newest 4 with first 1 gives 1 to 4.
    const int oldest = std::max({state.first_draw_index, newest - 9, 1});
    if (newest < oldest) return std::nullopt;
    // The mean of the balls of the field; an empty one is not counted.
    double sum = 0;
    int count = 0;
    for (int d = oldest; d <= newest; ++d)
        if (const int ball = state.ball(line + 1, d)) sum += ball, ++count;
    if (count == 0) return std::nullopt;
    return int(std::floor(sum / count));
}

void Form_xh::recommend()
{
    untickAll();
    const std::optional<int> c = centre(state_, line_);
    if (!c) return;
    for (int n = std::max(*c - 4, 1); n <= std::min(*c + 4, last()); ++n) Check1[size_t(n - 1)]->setChecked(true);
}

void Form_xh::untickAll()
{
    for (QCheckBox* b : Check1) b->setChecked(false);
}

void Form_xh::confirm()
{
    // With nothing ticked the text stays empty and clears the line. A space follows each number,
    // the last one too.
    QString text;
    for (int n = 1; n <= last(); ++n)
        if (Check1[size_t(n - 1)]->isChecked()) text += twoDigit(n) + u' ';
    if (auto* box = formControl<QLineEdit>(QStringLiteral("Text43_%1").arg(line_))) box->setText(text);
    close();
}

}  // namespace xylp
