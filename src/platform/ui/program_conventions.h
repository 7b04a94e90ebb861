// What every program of the product (the workstation, the upgrade program) and every test program
// installs on its application before it makes a window: Qt's own texts in Chinese, text boxes that
// show the beginning of the program's texts, the keyboard and a screen reader reaching only the
// controls shown, the program's keys (key_conventions.h), and every control named for a screen
// reader, by its label when it has no name of its own (control_names.h). A MinGW build of a
// program that links these matches Qt's regular expressions without the JIT, from before main()
// (program_conventions.cpp says why: a thread that matched one faulted at its end).
#pragma once

class QApplication;

namespace xylp {

void installProgramConventions(QApplication& app);

}  // namespace xylp
