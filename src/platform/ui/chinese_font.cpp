/*
 * Extends the application-wide default font with fallback families on Windows, and does nothing
 * elsewhere.
 */
#include "platform/ui/chinese_font.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

namespace xylp {

void installChineseFont(QApplication& app)
{
#ifdef _WIN32
    // Starting from the current default keeps its size and weight; only the family list changes.
    QFont font = QApplication::font();
    font.setFamilies({font.family(), QStringLiteral("Microsoft YaHei"), QStringLiteral("微软雅黑"),
                      QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("Noto Sans CJK SC")});
    QApplication::setFont(font);
#else
    Q_UNUSED(app);
#endif
}

}  // namespace xylp
