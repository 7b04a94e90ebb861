// The keyboard and a screen reader reach only the controls a window shows. A window's pages (tab
// pages, frames laid over a tab strip, stacked pages) hide their controls by hiding the page, and Qt
// then still lets the arrow keys walk an option group into the options of a hidden page, and
// performs a screen reader's press or toggle on a button whatever hides it. Installed once on the
// application, this covers every window: the arrow keys move among the options of a group that the
// window shows (in an exclusive group they choose the option they move to), and a button, option, check box or combo box on a hidden page offers no action and
// performs none. What the program itself does with hidden controls (choosing an option, clicking a
// button) is not touched. Other controls (text boxes, spin boxes, scroll bars) keep Qt's own
// description. The arrow keys are a rule of the key conventions (key_conventions.h);
// installShownControlsOnly installs the screen reader's part.
#pragma once

#include <QList>

class QAbstractButton;
class QApplication;
class QKeyEvent;
class QObject;
class QWidget;

namespace xylp {

void installShownControlsOnly(QApplication& app);

// True when nothing between `control` and its window hides it (the window itself need not be
// shown).
bool shownInItsWindow(const QWidget* control);

// The buttons the arrow keys move among from `option`, as Qt gathers them: its button group, or the
// self-exclusive buttons beside it (empty for a button of neither).
QList<QAbstractButton*> arrowKeyButtons(QAbstractButton* option);

// True when `option` is one of an exclusive group: choosing it clears the others.
bool isExclusiveOption(const QAbstractButton* option);

// The button an arrow key `key` moves to from `from`, among `buttons`: in the key's direction, one
// lying in line with `from` before one that does not, the nearest first (Qt's own choice);
// nullptr when there is none that way.
QAbstractButton* buttonInDirection(QAbstractButton* from, const QList<QAbstractButton*>& buttons, int key);

// An arrow key on the option `receiver` that has the focus: true when the rule decided on it.
bool arrowAmongOptions(QObject* receiver, QKeyEvent* key);

}  // namespace xylp
