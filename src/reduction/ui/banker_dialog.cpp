/*
 * Shows a pad of red numbers for marking bankers and exchanges them with the form's Text19. The
 * constructor builds the pad, enables labels from the red pad and then marks the numbers already
 * in the box; confirm() turns the marked captions back into one text.
 */
#include "reduction/ui/banker_dialog.h"

#include "core/conventions.h"
#include "platform/ui/dialog_keys.h"
#include "reduction/condition_text.h"
#include "reduction/ui/pad_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace xylp {

QString xzdm::helpText() { return QStringLiteral("在号码上点击标记胆码，再按确定写入胆码框。"); }

xzdm::xzdm(Form33* form, WindowOpener opener) : ConditionDialog(form, std::move(opener), QStringLiteral("xzdm"), QStringLiteral("选择胆码"))
{
    auto* box = new QVBoxLayout(this);
    box->addWidget(new QLabel(QStringLiteral("[选择胆码]")));
    box->addWidget(buildPad(1, 33, 11, true, QStringLiteral("红球")));
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* ok = makeButton(QStringLiteral("Command1"), QStringLiteral("确定"));
    auto* cancel = makeButton(QStringLiteral("Command2"), QStringLiteral("取消"));
    auto* help = helpButton(helpText());
    help->setObjectName(QStringLiteral("Command3"));
    row->addWidget(ok);
    row->addWidget(cancel);
    row->addWidget(help);
    box->addLayout(row);
    connect(ok, &QPushButton::clicked, this, &xzdm::confirm);
    closesWith(cancel);
    setDialogDefault(this, ok);

    // Must come before the marking loop, which takes a disabled label to mean that the red is not
    // ticked.
    enablePadFromRedPad();
    if (auto* banker = formControl<QLineEdit>(QStringLiteral("Text19"))) {
        for (int n : redNumbersIn(banker->text())) {
            // The number itself is the index into the pad, so redNumbersIn must give values the
            // pad holds.
            PadLabel* label = pad()[size_t(n)];
            label->setMarked(true);
            if (label->isEnabled()) continue;
            // An unticked banker can be unmarked once, and not marked again.
            label->setEnabled(true);
            // Connected after setMarked, so the initial marking does not run it.
            connect(label, &PadLabel::toggled, label, [label](bool on) {
                if (!on) label->setEnabled(false);
            });
        }
    }
}

void xzdm::confirm()
{
    std::vector<int> marked;
    // Captions become numbers here, "07" giving 7, and bankerText sets the written form.
    for (const QString& caption : markedCaptions()) marked.push_back(int(readLenient(caption)));
    if (auto* banker = formControl<QLineEdit>(QStringLiteral("Text19"))) banker->setText(bankerText(marked));
    close();
}

}  // namespace xylp
