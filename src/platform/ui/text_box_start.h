// Single-line text boxes show the beginning of a text the program puts into them (Qt's own boxes
// scroll to its end, hiding the first numbers of a long ranking). Installed once on the application,
// it covers every box of every window, those filled before they are first shown included. A text
// the user is typing is left as it is.
#pragma once

class QApplication;
class QLineEdit;
class QString;

namespace xylp {

void installTextBoxStart(QApplication& app);

// Puts the program's text into a box showing its beginning, also when the box holds that text
// already (Qt then moves the caret to the end without reporting a change).
void setBoxText(QLineEdit* box, const QString& text);

}  // namespace xylp
