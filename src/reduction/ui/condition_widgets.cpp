/*
 * Builds the controls of condition rows in a caller's grid and reads them back into condition
 * values. No widget pointers are stored: the add functions give each control the object name from
 * its design, and the matching read function looks that name up below root. Both sides therefore
 * need the same design, and a name must be unique under root. A control that is not found reads as
 * unticked, empty or unselected.
 */
#include "reduction/ui/condition_widgets.h"

#include "platform/ui/named_widget.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace xylp {

namespace {

QCheckBox* checkBox(const QString& name, const QString& caption) { return named(new QCheckBox(caption), name); }

QLineEdit* textBox(const QString& name, const QString& text, int width)
{
    auto* box = named(new QLineEdit(text), name);
    box->setFixedWidth(width);
    return box;
}

bool ticked(const QWidget* root, const QString& name)
{
    const auto* box = root->findChild<QCheckBox*>(name);
    // A partially checked box does not count as ticked.
    return box && box->checkState() == Qt::Checked;
}

QString text(const QWidget* root, const QString& name)
{
    const auto* box = root->findChild<QLineEdit*>(name);
    return box ? box->text() : QString();
}

bool selected(const QWidget* root, const QString& name)
{
    const auto* option = root->findChild<QRadioButton*>(name);
    return option && option->isChecked();
}

// An option pair in a frame of its own, the first button selected.
QFrame* optionPairFrame(const QString& first, const QString& firstCaption, const QString& second,
                   const QString& secondCaption, const QString& frameName = {})
{
    // Radio buttons with the same parent exclude each other, so each pair needs its own frame;
    // otherwise choosing an option in one row would clear the others.
    auto* frame = new QFrame;
    if (!frameName.isEmpty()) frame->setObjectName(frameName);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(2, 0, 2, 0);
    auto* a = named(new QRadioButton(firstCaption), first);
    auto* b = named(new QRadioButton(secondCaption), second);
    a->setChecked(true);
    row->addWidget(a);
    row->addWidget(b);
    return frame;
}

}  // namespace

QCheckBox* addSwitch(QGridLayout* grid, int row, int column, const SwitchDesign& d, int span)
{
    auto* box = checkBox(d.box, d.caption);
    grid->addWidget(box, row, column, 1, span);
    return box;
}

// Takes three neighbouring columns: the check box, then the lower and the upper bound.
QCheckBox* addRange(QGridLayout* grid, int row, int column, const RangeDesign& d, int boundWidth)
{
    auto* box = checkBox(d.box, d.caption);
    grid->addWidget(box, row, column);
    grid->addWidget(textBox(d.lower, d.lowerDefault, boundWidth), row, column + 1);
    grid->addWidget(textBox(d.upper, d.upperDefault, boundWidth), row, column + 2);
    return box;
}

QCheckBox* addText(QGridLayout* grid, int row, int column, const TextDesign& d, int boxWidth, int span)
{
    auto* box = checkBox(d.box, d.caption);
    grid->addWidget(box, row, column);
    grid->addWidget(textBox(d.text, d.textDefault, boxWidth), row, column + 1, 1, span);
    return box;
}

QCheckBox* addPair(QGridLayout* grid, int row, int column, const PairDesign& d, int span)
{
    // d.box is both object name and caption, so changing it alters the visible text as well as the
    // name readPair() looks up.
    auto* box = checkBox(d.box, d.box);
    grid->addWidget(box, row, column);
    QFrame* options = optionPairFrame(d.first, d.firstCaption, d.second, d.secondCaption);
    grid->addWidget(options, row, column + 1, 1, span);
    // Every row offers the same two options: each is named with its row's caption.
    for (auto* option : options->findChildren<QRadioButton*>())
        option->setAccessibleName(box->text() + u' ' + option->text());
    return box;
}

// Names the boxes prefix_0 to prefix_15, the names readPatterns() rebuilds. perRow must be at
// least 1.
void addPatterns(QGridLayout* grid, int row, int column, const PatternDesign& d, int perRow)
{
    for (int i = 0; i < 16; ++i)
        grid->addWidget(checkBox(QStringLiteral("%1_%2").arg(d.prefix).arg(i), QString::fromUtf8(d.captions[size_t(i)])),
                        row + i / perRow, column + i % perRow);
    QFrame* joins = optionPairFrame(d.all, QStringLiteral("与"), d.any, QStringLiteral("或"), d.frame);
    // 与 and 或 alone are conjunctions: what each asks of the ticked patterns.
    joins->findChild<QRadioButton*>(d.all)->setAccessibleName(QStringLiteral("与 全部满足"));
    joins->findChild<QRadioButton*>(d.any)->setAccessibleName(QStringLiteral("或 任一满足"));
    // 15 / perRow is the row offset of the last pattern, so the options go directly below it: with
    // perRow 5 the patterns fill offsets 0 to 3 and the options take offset 4.
    grid->addWidget(joins, row + (15 / perRow) + 1, column, 1, perRow);
}

// Accepts a null option and does nothing when the state already matches. Switching an option on
// clears its siblings through exclusivity; switching it off selects no other, so the group can end
// up with none chosen.
void setOption(QRadioButton* option, bool on)
{
    if (!option || option->isChecked() == on) return;
    if (on) {
        option->setChecked(true);
        return;
    }
    // An exclusive button cannot be cleared while it is the one selected.
    option->setAutoExclusive(false);
    option->setChecked(false);
    // Restored so that later clicks are exclusive again.
    option->setAutoExclusive(true);
}

bool readSwitch(const QWidget* root, const SwitchDesign& d) { return ticked(root, d.box); }

RangeCondition readRange(const QWidget* root, const RangeDesign& d)
{
    return {ticked(root, d.box), text(root, d.lower), text(root, d.upper)};
}

TextCondition readText(const QWidget* root, const TextDesign& d) { return {ticked(root, d.box), text(root, d.text)}; }

// Both choices can be false, since setOption() can leave a pair with nothing selected.
PositionChoice readPair(const QWidget* root, const PairDesign& d)
{
    return {ticked(root, d.box), selected(root, d.first), selected(root, d.second)};
}

PatternConditions readPatterns(const QWidget* root, const PatternDesign& d)
{
    PatternConditions c;
    for (int i = 0; i < 16; ++i) c.ticked[size_t(i)] = ticked(root, QStringLiteral("%1_%2").arg(d.prefix).arg(i));
    c.all = selected(root, d.all);
    c.any = selected(root, d.any);
    return c;
}

}  // namespace xylp
