// What a screen reader is told of a change the user made, once, by the control that has the focus.
// Qt here (6.4) has no announcement of its own: the platform hears of a control's new name, which a
// reader speaks for the control it is on and passes over for any other. A new name told while the
// control is not the one with the keyboard (its window waits for the window manager to give the
// keyboard back after a message box or an input box closed) would be heard a second time with the
// focus event that follows: such a name is set untold, and the focus event carries it.
#pragma once

class QString;
class QWidget;

namespace xylp {

// `control`'s accessible name becomes `name`: told to the platform while the control has the
// keyboard focus, set untold otherwise.
void renameHeardOnce(QWidget* control, const QString& name);

// The end of long work the user started (the filter pass, a prize check, a generation): the control
// of `window` that has the focus (the button pressed) is heard with `result`, as a sighted user reads
// it ("共产生: 442883 注"), after its own name, once. It keeps that name until the focus leaves it,
// then has its own name again; a new result replaces the one before, and the same one again is told
// again.
void announceResult(QWidget* window, const QString& result);

}  // namespace xylp
