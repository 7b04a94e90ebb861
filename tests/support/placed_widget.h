// A widget made for a test window: named and placed at a rectangle in pixels.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

namespace xylp::test {

template <typename T>
T* put(QWidget* parent, const char* name, QRect place)
{
    auto* w = new T(parent);
    w->setObjectName(QString::fromUtf8(name));
    w->setGeometry(place);
    return w;
}

}  // namespace xylp::test
