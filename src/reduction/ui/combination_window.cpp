/*
 * Lists the number combinations of a chosen size. Nothing is computed until the button is clicked;
 * analyse() then reads the radio buttons, passes the size and the shared state to
 * combinationAnalysis and shows the lines it returns.
 */
#include "reduction/ui/combination_window.h"

#include "platform/ui/dialog_keys.h"
#include "platform/ui/named_widget.h"
#include "reduction/combination_analysis.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace xylp {

Form8::Form8(SharedState& state, QWidget* parent) : QWidget(parent), state_(state)
{
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("组合分析"));
    auto* root = new QHBoxLayout(this);
    List1 = named(new QListWidget, QStringLiteral("List1"));
    // Lets the view measure one item for all, which keeps long lists quick but requires rows of
    // equal height.
    List1->setUniformItemSizes(true);
    List1->setAccessibleName(QStringLiteral("号码组合列表"));  // what 分析组合 lists
    root->addWidget(List1, 1);
    auto* side = new QVBoxLayout;
    const char* const captions[3] = {"两码", "三码", "四码"};
    for (int i = 0; i < 3; ++i) {
        options_[i] = named(new QRadioButton(QString::fromUtf8(captions[i])), QString::fromUtf8(captions[i]));
        side->addWidget(options_[i]);
    }
    options_[2]->setChecked(true);
    auto* run = named(new QPushButton(QStringLiteral("分析组合")), QStringLiteral("分析组合"));
    side->addWidget(run);
    side->addStretch();
    root->addLayout(side);
    connect(run, &QPushButton::clicked, this, &Form8::analyse);
    setDialogDefault(this, run);
    resize(460, 520);
}

void Form8::analyse()
{
    int k = 4;
    // Button i stands for size i + 2, so the middle one gives 3; the starting value 4 matches the
    // button checked at construction.
    for (int i = 0; i < 3; ++i)
        if (options_[i]->isChecked()) k = i + 2;
    List1->clear();
    List1->addItems(combinationAnalysis(state_, k));
}

}  // namespace xylp
