#include "platform/ui/program_conventions.h"

#include "platform/ui/chinese_font.h"
#include "platform/ui/control_names.h"
#include "platform/ui/qt_translation.h"
#include "platform/ui/key_conventions.h"
#include "platform/ui/shown_controls_only.h"
#include "platform/ui/text_box_start.h"

#include <QApplication>

namespace xylp {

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
