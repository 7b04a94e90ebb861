#include "support/platform_keys.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <xcb/xcb.h>
#endif

namespace xylp::test {

namespace {

// A key event of the platform, offered to the application's native event filters; what Qt hands on
// as the key's native modifiers (a filter may have marked them).
quint32 offerNative(bool press, quint32 scanCode, quint64 ms, bool repeat)
{
    qintptr result = 0;
#ifdef _WIN32
    MSG msg{};
    msg.message = press ? WM_KEYDOWN : WM_KEYUP;
    // The repeat count 1, the scan code with its extended-key bit, the key's previous state (down
    // before a repeat and a release) and, for a release, its going up.
    LPARAM lParam = LPARAM(1 | ((scanCode & 0x1ff) << 16));
    if (!press || repeat) lParam |= LPARAM(1) << 30;
    if (!press) lParam |= LPARAM(1u << 31);
    msg.lParam = lParam;
    msg.time = DWORD(ms);
    QAbstractEventDispatcher::instance()->filterNativeEvent("windows_generic_MSG", &msg, &result);
    return 0;
#else
    Q_UNUSED(repeat);  // on X11 a repeat is known by the release before it
    xcb_key_press_event_t event{};
    event.response_type = press ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
    event.detail = xcb_keycode_t(scanCode);
    event.time = xcb_timestamp_t(ms);
    QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &event, &result);
    return event.state;
#endif
}

}  // namespace

void windowSystemKey(QWindow* window, QEvent::Type type, Qt::Key key, quint32 scanCode, quint64 ms,
                     const QString& text, bool repeat, quint32 nativeModifiers)
{
    QWindowSystemInterface::handleExtendedKeyEvent(window, ulong(ms), type, key, Qt::NoModifier, scanCode, 0,
                                                   nativeModifiers, text, repeat);
    QWindowSystemInterface::flushWindowSystemEvents();
}

void nativeRelease(quint32 scanCode, quint64 ms) { offerNative(false, scanCode, ms, false); }

void platformPress(QWindow* window, Qt::Key key, quint32 scanCode, quint64 ms, const QString& text)
{
    const quint32 modifiers = offerNative(true, scanCode, ms, false);
    windowSystemKey(window, QEvent::KeyPress, key, scanCode, ms, text, false, modifiers);
}

void platformRelease(QWindow* window, Qt::Key key, quint32 scanCode, quint64 ms)
{
    nativeRelease(scanCode, ms);
    windowSystemKey(window, QEvent::KeyRelease, key, scanCode, ms);
}

void platformRepeat(QWindow* window, Qt::Key key, quint32 scanCode, quint64 ms, const QString& text, bool qtMarks)
{
#ifndef _WIN32
    nativeRelease(scanCode, ms);
    windowSystemKey(window, QEvent::KeyRelease, key, scanCode, ms, QString(), qtMarks);
#endif
    const quint32 modifiers = offerNative(true, scanCode, ms, true);
    windowSystemKey(window, QEvent::KeyPress, key, scanCode, ms, text, qtMarks, modifiers);
}

ScreenReaderBridge::ScreenReaderBridge() { QCoreApplication::instance()->installEventFilter(this); }

ScreenReaderBridge::~ScreenReaderBridge()
{
    QCoreApplication::instance()->removeEventFilter(this);
    handOn();
}

void ScreenReaderBridge::handOn()
{
    const auto taken = std::exchange(taken_, {});
    for (const auto& [target, key] : taken) {
        if (target) QCoreApplication::postEvent(target, key);
        else delete key;
    }
    QCoreApplication::sendPostedEvents();
}

bool ScreenReaderBridge::eventFilter(QObject* watched, QEvent* event)
{
    if (!event->spontaneous() || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    // The copy Qt's bridge makes: the key and its platform fields, not its time.
    taken_.append({watched, new QKeyEvent(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                                          key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                                          key->isAutoRepeat(), quint16(key->count()))});
    return true;
}

}  // namespace xylp::test
