// What every program of the product (the workstation, the upgrade program) and every test program
// installs on its application before it makes a window: Qt's own texts in Chinese, text boxes that
// show the beginning of the program's texts, the keyboard and a screen reader reaching only the
// controls shown, the program's keys (key_conventions.h), and every control named for a screen
// reader, by its label when it has no name of its own (control_names.h).
#pragma once

class QApplication;

namespace xylp {

void installProgramConventions(QApplication& app);

// In a MinGW build, Qt's regular expressions match without their compiler (the JIT) in this process
// (program_conventions.cpp says why: a thread that matched one faulted at its end), unless the
// user's environment says otherwise (QT_ENABLE_REGEXP_JIT). Every program and test program of that
// build calls it first in main(), before Qt compiles a pattern. Elsewhere it does nothing.
void matchPatternsWithoutJit();

}  // namespace xylp
