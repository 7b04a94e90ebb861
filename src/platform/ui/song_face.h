// The face the windows write their numbers and notes in: a Chinese face whose Latin letters and
// digits are half as wide as its characters (6 pixels at 9 points), so that numbers fit the narrow
// places the windows give them. 宋体 where it is installed, else the monospaced Noto CJK face.
#pragma once

#include <QFont>
#include <QStringList>

namespace xylp {

inline QFont songFace(double points, bool bold = false)
{
    QFont font;
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Sans Mono CJK SC")});
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

}  // namespace xylp
