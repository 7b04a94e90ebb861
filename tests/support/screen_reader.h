// Qt's accessibility made active, as it is when a screen reader starts: Qt and the program then send
// what they send only while a reader listens (QAccessible::isActive()). Qt has no public way to do
// it: its platform part is told that a reader listens, as the desktop's accessibility bus tells it
// on Linux (Qt's own accessibility tests do the same). Needs Qt's private headers (Qt6::GuiPrivate).
#pragma once

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace xylp::test {

// True when the platform has an accessibility part and it is now active.
inline bool activateAccessibility()
{
    QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration();
    QPlatformAccessibility* accessibility = platform ? platform->accessibility() : nullptr;
    if (!accessibility) return false;
    accessibility->setActive(true);
    return QAccessible::isActive();
}

}  // namespace xylp::test
