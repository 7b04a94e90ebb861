// Every control a screen reader comes to has a name. A control without a name of its own (a text
// box, a spin box, a combo box, a grid, a list, a scrolled pane) is named by its label, as Windows
// names a box by the static text before it: the label at its left on its row (the nearest, past
// other boxes of the row: the caption of a row's check box or option names the bounds after it),
// else the one above it (with no control between, and not the label at another control's left; a
// tab strip names what lies under it by its tab), else its frame's caption (a group box's title, a
// tab page's tab). A grid is named by its frame's caption first, then by the label above it, the
// one at its left, or its column headings. What nothing names takes its window's title. A label is
// a text label, or the caption of a check box or option, of the control's own frame (its group
// box, tab page or window) and shown there; a text drawn inside a chart or a grid labels nothing
// outside it. A name set by the window's code (setAccessibleName, a label's buddy) is its own and
// is kept. A combo box keeps its chosen entry as its value (shown_controls_only.cpp).
//
// Installed once on the application, the rule covers every window: the controls of a window are
// named each time it is shown, and a control again when it takes the focus (a control made later, a
// label whose text changed), before a screen reader is told of the focus.
#pragma once

#include <QString>

class QApplication;
class QWidget;

namespace xylp {

void installControlNames(QApplication& app);

// Names the controls of `window` that have no name of their own by their labels.
void nameControlsByLabels(QWidget* window);

// The text that names `control` by the rule above (empty when no label or frame caption does).
QString labelNameOf(const QWidget* control);

// A caption as read out: "&&" is a "&", a single "&" marks the mnemonic and is not read.
QString withoutMnemonic(const QString& caption);

}  // namespace xylp
