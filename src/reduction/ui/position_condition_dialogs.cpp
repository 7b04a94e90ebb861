/*
 * Builds the dialogs for conditions on chosen ball positions. hztz and hjgl form one list item
 * from their controls on request and use Text1 to show a line, while dwgl edits a single text. In
 * dwgl the data moves in three separate steps: fillList turns a row's two bounds into its list,
 * generate gathers the ticked rows into Text2, and confirm copies Text2 to the form. Handlers hang
 * on QComboBox::activated, which only a user's choice emits, so the constructors set matching
 * start values themselves.
 */
#include "reduction/ui/position_condition_dialogs.h"

#include "core/ball_place_name.h"
#include "core/conventions.h"
#include "platform/ui/control_names.h"
#include "platform/ui/dialog_keys.h"
#include "platform/ui/named_widget.h"
#include "reduction/condition_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace xylp {

namespace {

// Fills a drop-down list with the whole numbers first..last and shows `text`.
void refill(QComboBox* c, int first, int last, int text)
{
    // The old entries go first, so a call replaces the range instead of extending it. These lists
    // are not editable: a number outside first..last matches no entry and leaves the first one
    // current.
    c->clear();
    for (int n = first; n <= last; ++n) c->addItem(QString::number(n));
    c->setCurrentText(QString::number(text));
}

QComboBox* numberList(const QString& name, int first, int last, int text)
{
    auto* c = named(new QComboBox, name);
    refill(c, first, last, text);
    return c;
}

int valueOf(const QComboBox* c) { return int(readLenient(c->currentText())); }

QHBoxLayout* rowOf(std::initializer_list<QWidget*> widgets)
{
    auto* row = new QHBoxLayout;
    for (QWidget* w : widgets) row->addWidget(w);
    row->addStretch();
    return row;
}

// One choice of Combo3: the positions it ticks and the limits of its range, which also serve as
// the preset bounds. The table must keep the order of Combo3, since nameChosen looks a row up by
// the index of the chosen entry.
struct SumFeatureName {
    const char* name;
    int first, second;  // positions ticked (second 0: positions 1..6)
    int lowest, highest;
};
const SumFeatureName kSumFeatureNames[] = {
    {"12位和值", 1, 2, 3, 40},  {"34位和值", 3, 4, 9, 59},  {"56位和值", 5, 6, 27, 65},
    {"16位和值", 1, 6, 15, 48}, {"25位和值", 2, 5, 10, 54}, {"和值尾数", 1, 0, 0, 9},
};

}  // namespace

// --- hztz ---------------------------------------------------------------------------------------

QString hztz::helpText()
{
    return QStringLiteral("保留或滤除所选位置红球之和（和值尾数：六个红球之和的尾数）在所列数值中的号码。");
}

hztz::hztz(Form33* form, WindowOpener opener)
    : ListConditionDialog(form, std::move(opener), {"hztz", "和值特征过滤", "Text21", "关闭", nullptr})
{
    heading(QStringLiteral("[过滤设置]"));
    auto* frame = new QGroupBox(QStringLiteral("号码位选择"));
    auto* grid = new QGridLayout(frame);
    for (int i = 0; i < 7; ++i) {
        Check1[size_t(i)] = named(new QCheckBox(twoDigit(i + 1)), QStringLiteral("Check1_%1").arg(i));
        Check1[size_t(i)]->setAccessibleName(ballPlaceName(i + 1));  // as the label beside it reads
        auto* label = new QLabel(twoDigit(i + 1) + u' ' + ballPlaceName(i + 1));
        label->setStyleSheet(i < 6 ? QStringLiteral("color: red") : QStringLiteral("color: blue"));
        grid->addWidget(Check1[size_t(i)], i, 0);
        grid->addWidget(label, i, 1);
    }
    // These two ticks and the range 3 to 40 below repeat the first table row by hand:
    // setCurrentIndex(0) does not emit activated, so nameChosen does not run for the opening
    // choice. A change to that row has to be made here too.
    Check1[0]->setChecked(true);
    Check1[1]->setChecked(true);
    settings()->addWidget(frame);

    heading(QStringLiteral("[条件设置]"));
    Combo3 = named(new QComboBox, QStringLiteral("Combo3"));
    for (const SumFeatureName& n : kSumFeatureNames) Combo3->addItem(QString::fromUtf8(n.name));
    Combo3->setCurrentIndex(0);
    settings()->addLayout(rowOf({new QLabel(QStringLiteral("[过滤项目]")), Combo3}));
    Combo1 = numberList(QStringLiteral("Combo1"), 3, 40, 3);
    Combo2 = numberList(QStringLiteral("Combo2"), 3, 40, 40);
    settings()->addLayout(rowOf({new QLabel(QStringLiteral("[过滤范围]")), Combo1, Combo2}));
    nameBounds(Combo1, Combo2, QStringLiteral("过滤范围"));
    connect(Combo3, &QComboBox::activated, this, &hztz::nameChosen);
    settings()->addWidget(keepDropOptions());
    settings()->addWidget(trendButton(QStringLiteral("Form21")));

    Text1 = addEditBox();
    setHelp(helpText());
    finish();
}

void hztz::nameChosen()
{
    const int i = Combo3->currentIndex();
    if (i < 0 || i >= int(std::size(kSumFeatureNames))) return;
    const SumFeatureName& n = kSumFeatureNames[i];
    // A pair row ticks exactly its two positions: "34位和值" ticks 3 and 4 and offers 9 to 59. With
    // second 0 the test is p >= first, so "和值尾数" ticks all six reds and offers 0 to 9. Ticks and
    // bounds set by hand before are overwritten.
    for (int p = 1; p <= 6; ++p)
        Check1[size_t(p - 1)]->setChecked(n.second == 0 ? p >= n.first : (p == n.first || p == n.second));
    Check1[6]->setChecked(false);
    refill(Combo1, n.lowest, n.highest, n.lowest);
    refill(Combo2, n.lowest, n.highest, n.highest);
}

QString hztz::buildItem() const
{
    // The mask follows the box order: entries 0 to 5 are the red positions 1 to 6 and entry 6 is
    // the blue ball.
    std::vector<bool> mask;
    for (QCheckBox* b : Check1) mask.push_back(b->isChecked());
    return sumFeatureItem(keepSelected(), Combo3->currentText(), mask, valueOf(Combo1), valueOf(Combo2));
}

void hztz::lineClicked(const QString& line) { Text1->setText(line); }
void hztz::itemAdded(const QString& item) { Text1->setText(item); }

// --- hjgl ---------------------------------------------------------------------------------------

QString hjgl::helpText() { return QStringLiteral("保留或滤除两个所选位置红球之差在所列距离中的号码。"); }

hjgl::hjgl(Form33* form, WindowOpener opener)
    : ListConditionDialog(form, std::move(opener), {"hjgl", "号距过滤", "Text44", "关闭", nullptr})
{
    heading(QStringLiteral("[过滤设置]"));
    auto* frame = new QGroupBox(QStringLiteral("号码位选择"));
    Combo4 = numberList(QStringLiteral("Combo4"), 1, 6, 1);
    Combo5 = numberList(QStringLiteral("Combo5"), 1, 6, 2);
    frame->setLayout(rowOf({Combo4, Combo5}));
    Combo4->setAccessibleName(QStringLiteral("号码位一"));
    Combo5->setAccessibleName(QStringLiteral("号码位二"));
    settings()->addWidget(frame);
    heading(QStringLiteral("[条件设置]"));
    // Two reds from 1 to 33 are at most 33 - 1 = 32 apart, which sets the upper end of both lists.
    Combo1 = numberList(QStringLiteral("Combo1"), 1, 32, 1);
    Combo2 = numberList(QStringLiteral("Combo2"), 1, 32, 17);
    settings()->addLayout(rowOf({new QLabel(QStringLiteral("[过滤范围]")), Combo1, Combo2}));
    nameBounds(Combo1, Combo2, QStringLiteral("过滤范围"));
    connect(Combo1, &QComboBox::activated, this, &hjgl::showRange);
    connect(Combo2, &QComboBox::activated, this, &hjgl::showRange);
    settings()->addWidget(keepDropOptions());
    settings()->addWidget(trendButton(QStringLiteral("Form28")));

    Text1 = addEditBox();
    setHelp(helpText());
    finish();
}

// Writes the chosen distances out in Text1. Presetting the bounds does not lead here, so the run
// first appears once the user picks a bound.
void hjgl::showRange() { Text1->setText(numberRun(valueOf(Combo1), valueOf(Combo2), u' ', true)); }

QString hjgl::buildItem() const
{
    // The item is formed from the four lists and not from Text1, so text typed there does not
    // change what is built here.
    return distanceItem(keepSelected(), valueOf(Combo4), valueOf(Combo5), valueOf(Combo1), valueOf(Combo2));
}

void hjgl::lineClicked(const QString& line) { Text1->setText(line); }

// --- dwgl ---------------------------------------------------------------------------------------

QString dwgl::openingText() { return QStringLiteral("B>12345位定位号码|1,2,3/2,3,4/10,11,12/14,15,16/17,18,19"); }
QString dwgl::helpText() { return QStringLiteral("保留或滤除所选位置的红球都在所列号码中的号码。"); }

dwgl::dwgl(Form33* form, WindowOpener opener)
    : ConditionDialog(form, std::move(opener), QStringLiteral("dwgl"), QStringLiteral("定位过滤"))
{
    auto* root = new QVBoxLayout(this);
    root->addWidget(new QLabel(QStringLiteral("[过滤设置]")));
    auto* frame = new QGroupBox(QStringLiteral("号码位选择"));
    auto* grid = new QGridLayout(frame);
    static const char* const listBoxes[] = {"Text3", "Text4", "Text5", "Text6", "Text7", "Text1"};
    static const int opening[6][2] = {{1, 5}, {6, 10}, {11, 15}, {16, 20}, {21, 22}, {29, 33}};
    for (int k = 1; k <= 6; ++k) {
        Row& r = rows_[size_t(k - 1)];
        r.box = named(new QCheckBox(QStringLiteral("第%1位").arg(k)), QStringLiteral("Check%1").arg(k));
        r.list = named(new QLineEdit, QString::fromLatin1(listBoxes[k - 1]));
        r.from = numberList(QStringLiteral("Combo%1_0").arg(k), 1, 33, opening[k - 1][0]);
        r.to = numberList(QStringLiteral("Combo%1_1").arg(k), 1, 33, opening[k - 1][1]);
        // Named by its position: else a screen reader gives each box the frame's caption.
        r.list->setAccessibleName(QStringLiteral("第%1位号码").arg(k));
        nameRun(r.from, r.to, r.box->text());  // the run of numbers the list is filled with
        grid->addWidget(r.box, k - 1, 0);
        grid->addWidget(r.list, k - 1, 1);
        grid->addWidget(r.from, k - 1, 2);
        grid->addWidget(r.to, k - 1, 3);
        grid->setColumnStretch(1, 1);
        connect(r.from, &QComboBox::activated, this, [this, k] { fillList(k); });
        connect(r.to, &QComboBox::activated, this, [this, k] { fillList(k); });
        // Presetting the bounds emits no activated, so the opening list is filled by a direct
        // call.
        fillList(k);
    }
    root->addWidget(frame);
    auto* generateButton = makeButton(QStringLiteral("生成条件"), QStringLiteral("生成条件"));
    root->addWidget(generateButton);
    root->addWidget(new QLabel(QStringLiteral("[过滤条件]")));
    // The opening text is fixed and not made from the rows above; it stays until generate replaces
    // it or the user edits it.
    Text2 = named(new QLineEdit(openingText()), QStringLiteral("Text2"));
    // The box is wide enough to show the condition the dialog opens with whole (frame and the
    // text's side margins included); the dialog widens with it.
    const int boxFrame = Text2->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, Text2);
    Text2->setMinimumWidth(Text2->fontMetrics().horizontalAdvance(Text2->text()) + 2 * (boxFrame + 2) + 2);
    root->addWidget(Text2);
    root->addWidget(keepDropOptions());

    auto* ok = makeButton(QStringLiteral("确定"), QStringLiteral("确定"));
    auto* close = makeButton(QStringLiteral("取消"), QStringLiteral("关闭"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(trendButton(QStringLiteral("Form27")));
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addWidget(close);
    bottom->addWidget(helpButton(helpText()));
    root->addLayout(bottom);
    connect(generateButton, &QPushButton::clicked, this, &dwgl::generate);
    connect(ok, &QPushButton::clicked, this, &dwgl::confirm);
    closesWith(close);
    setDialogDefault(this, ok);
}

void dwgl::fillList(int k)
{
    const Row& r = rows_[size_t(k - 1)];
    const int from = valueOf(r.from), to = valueOf(r.to);
    // Bounds 6 and 10 give the numbers 6 to 10 joined by commas. Equal or reversed bounds give the
    // second one alone: 12 and 5 leave just 5. Text typed into the list is replaced.
    r.list->setText(from >= to ? QString::number(to) : numberRun(from, to, u',', false));
}

void dwgl::generate()
{
    std::vector<std::optional<QString>> lists;
    // An unticked row becomes nullopt instead of being left out, so an entry's index still tells
    // its position: with rows 1 and 3 ticked, entry 1 is empty and entry 2 holds the third list. A
    // ticked row with an empty list also stays distinct from an unticked one.
    for (const Row& r : rows_) lists.push_back(r.box->isChecked() ? std::optional<QString>(r.list->text()) : std::nullopt);
    Text2->setText(positionalItem(keepSelected(), lists));
}

void dwgl::confirm()
{
    // Only Text2 is written, so ticks, lists or a keep/drop choice changed since the last generate
    // have no effect unless 生成条件 is pressed first.
    if (auto* box = formControl<QLineEdit>(QStringLiteral("Text43_7"))) box->setText(Text2->text());
    close();
}

}  // namespace xylp
