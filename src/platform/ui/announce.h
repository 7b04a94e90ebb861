// What a screen reader is told of a change the user made, once, by the control that has the focus.
// Qt here (6.4) has no announcement of its own: the platform hears of a control's new name, which a
// reader speaks for the control it is on and passes over for any other. Every new name is told to
// the platform, whether or not the control has the keyboard: a reader keeps the names it was told,
// and a control renamed untold would be heard by its old name when the focus comes to it. Told
// while its window waits for the keyboard (a message box or an input box just closed, the window
// manager not yet giving the keyboard back), the new name is heard once, with the focus event that
// brings the reader back to the control.
#pragma once

class QString;
class QWidget;

namespace xylp {

// The end of long work the user started (the filter pass, a prize check, a generation): the control
// of `window` that has the focus (the button pressed) is heard with `result`, as a sighted user reads
// it ("共产生: 442883 注"), after its own name, once. It keeps that name until the focus leaves it,
// then has its own name again; a new result replaces the one before, and the same one again is told
// again. While the window's focus is on its menu bar (a command of the bar ran), the result is told
// by the control the focus then settles on, as the focus comes to it. `toldBy`, when given, tells
// the result itself (a chart by its name): it is not told again when it has the focus.
void announceResult(QWidget* window, const QString& result, const QWidget* toldBy = nullptr);

// The name `control` has of its own, without a result told with it.
QString ownName(const QWidget* control);
// Gives `control` (a chart named by what it shows) a new name of its own, told to the platform at
// once. With `result` (what a key changed besides, the draws a chart shows), the result is told
// after it in that same new name, as announceResult tells one, and goes as the focus leaves;
// without, a result told before goes with the old name.
void setOwnName(QWidget* control, const QString& name, const QString& result = QString());

}  // namespace xylp
