#include "support/platform_keys.h"

#include <QAbstractEventDispatcher>
#include <qpa/qwindowsysteminterface.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <xcb/xcb.h>
#endif

namespace xylp::test {

void windowSystemKey(QWindow* window, QEvent::Type type, Qt::Key key, quint32 scanCode, quint64 ms,
                     const QString& text, bool repeat)
{
    QWindowSystemInterface::handleExtendedKeyEvent(window, ulong(ms), type, key, Qt::NoModifier, scanCode, 0, 0, text,
                                                   repeat);
    QWindowSystemInterface::flushWindowSystemEvents();
}

void nativeRelease(quint32 scanCode, quint64 ms)
{
    qintptr result = 0;
#ifdef _WIN32
    MSG msg{};
    msg.message = WM_KEYUP;
    // The repeat count 1, the scan code with its extended-key bit, and the key's going up.
    msg.lParam = LPARAM(1 | ((scanCode & 0x1ff) << 16) | (1u << 30) | (1u << 31));
    msg.time = DWORD(ms);
    QAbstractEventDispatcher::instance()->filterNativeEvent("windows_generic_MSG", &msg, &result);
#else
    xcb_key_release_event_t event{};
    event.response_type = XCB_KEY_RELEASE;
    event.detail = xcb_keycode_t(scanCode);
    event.time = xcb_timestamp_t(ms);
    QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &event, &result);
#endif
}

void platformRelease(QWindow* window, Qt::Key key, quint32 scanCode, quint64 ms)
{
    nativeRelease(scanCode, ms);
    windowSystemKey(window, QEvent::KeyRelease, key, scanCode, ms);
}

void platformRepeat(QWindow* window, Qt::Key key, quint32 scanCode, quint64 ms, const QString& text)
{
#ifdef _WIN32
    windowSystemKey(window, QEvent::KeyPress, key, scanCode, ms, text, true);
#else
    // Both marked as a repeat, as Qt marks a pair it reads together.
    nativeRelease(scanCode, ms);
    windowSystemKey(window, QEvent::KeyRelease, key, scanCode, ms, QString(), true);
    windowSystemKey(window, QEvent::KeyPress, key, scanCode, ms, text, true);
#endif
}

}  // namespace xylp::test
