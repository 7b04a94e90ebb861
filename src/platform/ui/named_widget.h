// Gives a new widget the object name its window knows it by ("Text5_0", "Command4") and hands it
// back, so controls can be made, named and placed in one expression.
#pragma once

#include <QString>

namespace xylp {

template <class W>
W* named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

}  // namespace xylp
