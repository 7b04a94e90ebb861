#include "button_control/ole_color.h"

namespace xylp {

QColor OleColor::toColor(const QPalette& palette) const
{
    if (!isSystem())
        return QColor(int(value_ & 0xff), int((value_ >> 8) & 0xff), int((value_ >> 16) & 0xff));
    switch (value_ & 0xff) {
    case 5: return palette.color(QPalette::Base);                 // window background
    case 7: return palette.color(QPalette::WindowText);           // menu text
    case 8: return palette.color(QPalette::Text);                 // window text
    case 15: return palette.color(QPalette::Button);              // button face
    case 16: return palette.color(QPalette::Dark);                // button shadow
    case 17: return palette.color(QPalette::Disabled, QPalette::Text);  // grey text
    case 18: return palette.color(QPalette::ButtonText);          // button text
    case 20: return palette.color(QPalette::Light);               // button highlight
    case 21: return palette.color(QPalette::Shadow);              // dark shadow
    case 22: return palette.color(QPalette::Midlight);            // light
    default: return palette.color(QPalette::Window);
    }
}

}  // namespace xylp
