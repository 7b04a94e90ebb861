// Keys as the platform hands them to the program, for tests that need what a QTest key event lacks:
// the physical key (its scan code) and the platform's time stamp, Qt's way from the window system to
// the control (where Qt drops a key sent to a window a modal dialog blocks), and the platform's own
// release event, heard by the application's native event filters before Qt turns it into a key.
#pragma once

#include <QEvent>
#include <QString>
#include <QtGlobal>

class QWindow;

namespace xylp::test {

// A key press or release sent to `window` as the window system sends it: Qt gives it to the
// window's focused control, or drops it while a modal dialog blocks the window.
void windowSystemKey(QWindow* window, QEvent::Type type, Qt::Key key, quint32 scanCode, quint64 ms,
                     const QString& text = QString(), bool repeat = false);

// The platform's own release of the physical key `scanCode` at `ms`, offered to the application's
// native event filters as the platform offers it (X11's KeyRelease, Windows' WM_KEYUP).
void nativeRelease(quint32 scanCode, quint64 ms);

// A key released where the platform sends it: its own release event, then the key event Qt makes
// of it, sent to `window`.
void platformRelease(QWindow* window, Qt::Key key, quint32 scanCode, quint64 ms);

// One repeat of a key held down, sent to `window` as the platform sends it: on X11 a release and a
// press stamped with one time (marked as a repeat, as Qt marks a pair it reads together), on
// Windows a press marked as a repeat.
void platformRepeat(QWindow* window, Qt::Key key, quint32 scanCode, quint64 ms, const QString& text = QString());

}  // namespace xylp::test
