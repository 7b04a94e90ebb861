// Every control a screen reader comes to has a name. A control without a name of its own (a text
// box, a spin box, a combo box, a grid, a list, a scrolled pane) is named by the label that belongs
// to it, as Windows names a box by the static text before it: the label at its left on its (first)
// row with no other control between (only a row's check box names every bound after it), else the
// nearest label above it with nothing between, else its group box's title. A grid is named by its
// group box's title first, then by the label above it, the one at its left, or its column headings.
// A label belongs to no control when it is another's: the label at another control's left, or the
// unit just after a control ("[10] 次"). An option's caption, a pad's number, a tab (a page's
// caption), a paragraph and a text drawn inside a chart or a grid name nothing. Where no label
// belongs, the window gives the control a name of its own from what stands beside it
// (setAccessibleName, or a label's buddy), and that name is kept; what has neither takes its
// window's title. A tab strip is heard by its chosen tab, and the platform is told of each new one.
// A text that tells nothing alone (an arrow sign, a number, a list number, a
// conjunction between two boxes) is no label, and a label at the left of a display that shows a
// value ("号码: [12]") is the display's. A heading in brackets ("[过滤项目]") names without them. A
// box that edits a cell of a grid is named by that cell: its row's heading and its column's. The arrows of an UpDown are named by the box they step. Controls on pages not shown are named as they will stand when shown. A combo box
// is heard with its name and its entry (shown_controls_only.cpp).
//
// A button, an option and a check box are heard by their captions as read, without the blanks around
// them and without the signs at their ends that a reader speaks as symbols ("开始组号>>", "<<上页",
// "添加=>"; the caption on screen keeps them). A menu entry is heard by its words, its letter as its shortcut (menu_entries.h).
//
// Installed once on the application, the rule covers every window: the controls of a window are
// named each time it is shown, and a control again when it takes the focus (a control made later, a
// label whose text changed), before a screen reader is told of the focus.
#pragma once

#include <QList>
#include <QString>

class QAbstractButton;
class QApplication;
class QWidget;

namespace xylp {

void installControlNames(QApplication& app);

// Names the controls of `window` that have no name of their own by their labels.
void nameControlsByLabels(QWidget* window);

// The text that names `control` by the rule above (empty when no label or frame caption does).
QString labelNameOf(const QWidget* control);

// The name of box `index` (from 0, left to right) of `count` boxes that one caption stands before:
// the caption alone for one box, with 下限 and 上限 for the two bounds of a range, else numbered.
QString boundName(const QString& caption, int index, int count);

// Gives the two bounds of a range whose caption stands before both ("[过滤范围] [1] [17]") their
// names as the rule names those after a row's check box.
void nameBounds(QWidget* lower, QWidget* upper, const QString& caption);

// Gives the two boxes of a run "[from] 到 [to]" that one caption stands before their names: the
// caption with 从 and with 到 ("第1位 从", "第1位 到").
void nameRun(QWidget* from, QWidget* to, const QString& caption);

// Names each number of a pad by what the pad picks and the number it shows ("蓝球1", "尾数0"): Tab
// into a pad lands on one of its numbers, which alone does not tell which pad it is.
void namePad(const QList<QAbstractButton*>& numbers, const QString& caption);

// A caption as read out: "&&" is a "&", a single "&" marks the mnemonic and is not read.
QString withoutMnemonic(const QString& caption);

}  // namespace xylp
