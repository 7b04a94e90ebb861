#include "platform/ui/program_conventions.h"

#include "platform/ui/chinese_font.h"
#include "platform/ui/control_names.h"
#include "platform/ui/qt_translation.h"
#include "platform/ui/key_conventions.h"
#include "platform/ui/shown_controls_only.h"
#include "platform/ui/text_box_start.h"

#include <QApplication>

namespace xylp {

// A MinGW build: a thread that matched a pattern with Qt's JIT (a folder listed by name filters
// too) keeps the compiled matcher's stack in a thread-local variable of Qt's, and MinGW's runtime
// frees a thread's thread-local storage before it runs their destructors: at the thread's end that
// destructor read freed memory and faulted, in the threads library's cleanup, which was then left
// holding its lock of thread keys. The program crashed at the thread's end, or (Wine passes over a
// fault there) its exit waited on that lock for ever. Without the JIT no pattern touches that
// variable. Qt reads the setting once, as it compiles its first pattern. Programs this one starts
// inherit it: the product's own set it anyway, and any other Qt program only matches more slowly.
void matchPatternsWithoutJit()
{
#ifdef __MINGW32__
    if (!qEnvironmentVariableIsSet("QT_ENABLE_REGEXP_JIT")) qputenv("QT_ENABLE_REGEXP_JIT", "0");
#endif
}

void installProgramConventions(QApplication& app)
{
    installQtTranslation(app);
    installChineseFont(app);
    installTextBoxStart(app);
    installShownControlsOnly(app);
    installKeyConventions(app);
    installControlNames(app);
}

}  // namespace xylp
