// What every program of the product (the workstation, the upgrade program) and every test program
// installs on its application before it makes a window: Qt's own texts in Chinese, text boxes that
// show the beginning of the program's texts, the keyboard and a screen reader reaching only the
// controls shown, and the program's keys (key_conventions.h).
#pragma once

class QApplication;

namespace xylp {

void installProgramConventions(QApplication& app);

}  // namespace xylp
