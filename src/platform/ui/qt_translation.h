// Qt's own texts (the standard buttons of message boxes, the file dialogs, context menus) in the
// program's language, Chinese, from the Qt translations installed with the distribution.
#pragma once

class QCoreApplication;

namespace xylp {

// Loads Qt's Chinese translation into the application (once; later calls do nothing). False when
// the translation files are not installed: Qt's texts then stay in English.
bool installQtTranslation(QCoreApplication& app);

}  // namespace xylp
