/*
 * Builds three dialogs that turn numbers marked on a pad into lines of a condition list. Each
 * constructor lays out the pad, the extra choices and the buttons and calls finish() last;
 * buildItem then reads the controls afresh to form one line. For the two count dialogs
 * CountItemDialog also works the other way, taking a clicked line apart to set the pad and both
 * bounds. That way back relies on the pad being indexed by number.
 */
#include "reduction/ui/pad_condition_dialogs.h"

#include "core/conventions.h"
#include "reduction/condition_text.h"
#include "reduction/ui/pad_label.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace xylp {

namespace {

// The constructors pass these records by address, so they have static lifetime and outlast the
// dialogs.
const ConditionListFiles kGroupFiles{"分组过滤条件(*.fzl)|*.fzl", "分组过滤条件.fzl", "分组过滤条件保存",
                                     "分组过滤条件导入", "All Files|*.fzl"};
const ConditionListFiles kLastDigitFiles{"尾数过滤条件(*.fsk)|*.fsk", "尾数过滤条件.fsk", "尾数过滤条件保存",
                                         "尾数过滤条件导入", "All Files|*.fsk"};
const ConditionListFiles kGenerateRestrainFiles{"相生相克过滤条件(*.fsk)|*.fsk", "相生相克过滤条件.fsk",
                                                "相生相克过滤条件保存", "相生相克过滤条件导入", "All Files|*.fsk"};

}  // namespace

QString CountItemDialog::buildItem() const
{
    return countItem(markedCaptions(), lowerCount()->currentText(), upperCount()->currentText());
}

void CountItemDialog::lineClicked(const QString& line)
{
    markAll(false, false);
    // A line such as "01 02 03:1-2" splits into the numbers and the range 1-2. A line without a
    // colon still has a first part, and value() gives empty text for the missing range instead of
    // reading past the list.
    const QStringList parts = line.split(u':');
    const QStringList range = splitPieces(parts.value(1), u'-');
    lowerCount()->setCurrentText(plainText(readLenient(range.value(0))));
    upperCount()->setCurrentText(plainText(readLenient(range.value(1))));
    for (const QString& piece : splitPieces(parts[0], u' ')) {
        const double v = readLenient(piece);
        // The number is used as an index, so negative, fractional and too large values are dropped
        // before the cast. A slot may be null, and a disabled label is left unmarked.
        if (v < 0 || v >= double(pad().size()) || v != int(v)) continue;
        PadLabel* label = pad()[size_t(v)];
        if (label && label->isEnabled()) label->setMarked(true);
    }
}

QString fzgl::explanation()
{
    return QStringLiteral(
        "分组过滤是为一个选定的号码组合中分出现若干个号码而设计的。例如 01 02 03 04 05:1-2 表示"
        "01 02 03 04 05这五个号码中出现1到2个。使用时首先在号码选择中选择号码，然后在条件设置中选择"
        "出现的个数，再按‘添加’按钮完成设置，最后按确定按钮加入过滤条件中");
}

fzgl::fzgl(Form33* form, WindowOpener opener)
    : CountItemDialog(form, std::move(opener), {"fzgl", "分组过滤", "Text39", "关闭", &kGroupFiles})
{
    addRedPad();
    addCountRange(QStringLiteral("1"), QStringLiteral("4"));
    addPadButtons();
    setExplanation(QStringLiteral("[说明]"), explanation());
    setHelp(explanation());
    finish();
}

QString wsgl::lastDigitsText(const SharedState& state)
{
    QStringList digits;
    for (int p = 1; p <= 6; ++p) {
        // The test is on the ball and not on its digit: a missing ball (0) is skipped, while 10
        // still gives 0. Reds 3, 13 and 20 give "3 3 0", repeats kept.
        if (const int red = state.red(state.last_draw_index, p)) digits << QString::number(red % 10);
    }
    return QStringLiteral("上期尾数：") + digits.join(u' ');
}

wsgl::wsgl(Form33* form, WindowOpener opener, const SharedState& state)
    : CountItemDialog(form, opener, {"wsgl", "尾数过滤", "Text40_11", "取消", &kLastDigitFiles})
{
    heading(QStringLiteral("尾数选择]"));
    settings()->addWidget(buildPad(0, 9, 10, false, QStringLiteral("尾数")));
    auto* last = new QLabel(lastDigitsText(state));
    last->setObjectName(QStringLiteral("Label7"));
    settings()->addWidget(last);
    heading(QStringLiteral("[条件设置]"));
    addCountRange(QStringLiteral("0"), QStringLiteral("1"));
    addPadButtons();
    setExplanation(QString(), QStringLiteral(
        "尾数过滤是为了在给定尾数例如03789 只出现n个尾数例如1-2个尾数而设计的。使用时首先在尾数选择中选择"
        "所需尾数然后在条件设置中选择出现的个数再按‘添加’按钮完成设置，最后按确定按钮加入过滤条件中"));
    addToBottomRow(trendButton(QStringLiteral("Form24")));
    finish();
}

xsgl::xsgl(Form33* form, WindowOpener opener)
    : ListConditionDialog(form, std::move(opener), {"xsgl", "相生相克过滤", "Text41", "取消", &kGenerateRestrainFiles})
{
    addRedPad();
    generate_ = new QRadioButton(QStringLiteral("相生"));
    generate_->setObjectName(QStringLiteral("Option1_0"));
    auto* restrain = new QRadioButton(QStringLiteral("相克"));
    restrain->setObjectName(QStringLiteral("Option1_1"));
    // One of the two buttons has to be on from the start, because buildItem looks at 相生 alone and
    // takes its unchecked state as 相克.
    generate_->setChecked(true);
    auto* row = new QHBoxLayout;
    row->addWidget(generate_);
    row->addWidget(restrain);
    row->addStretch();
    settings()->addLayout(row);
    addPadButtons();
    setExplanation(QString(), QStringLiteral(
        "相生号码为该组合一定会出现例如 S|01 02;表示号码01和02同时出现在同一注号码中，相克号码为该组合一定"
        "不会出现。例如 K|02 03;表示号码02 03不会出现在同一注号码中"));
    finish();
}

QString xsgl::buildItem() const
{
    return generateRestrainItem(generate_->isChecked(), markedCaptions());
}

}  // namespace xylp
