// Keys as the platform hands them to the program, for tests that need what a QTest key event lacks:
// the physical key (its scan code) and the platform's time stamp, Qt's way from the window system to
// the control (where Qt drops a key sent to a window a modal dialog blocks), the platform's own key
// events, heard by the application's native event filters before Qt turns them into keys, and the
// platform's mark of a repeat, which Qt does not always make its own.
#pragma once

#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtGlobal>
#include <utility>

class QKeyEvent;
class QWindow;

namespace xylp::test {

// A key press or release sent to `window` as the window system sends it: Qt gives it to the
// window's focused control, or drops it while a modal dialog blocks the window. `nativeModifiers`
// as the platform's event gave them to Qt.
void windowSystemKey(QWindow* window, QEvent::Type type, Qt::Key key, quint32 scanCode, quint64 ms,
                     const QString& text = QString(), bool repeat = false, quint32 nativeModifiers = 0);

// The platform's own release of the physical key `scanCode` at `ms`, offered to the application's
// native event filters as the platform offers it (X11's KeyRelease, Windows' WM_KEYUP).
void nativeRelease(quint32 scanCode, quint64 ms);

// A key pressed where the platform sends it: its own press event (X11's KeyPress, Windows'
// WM_KEYDOWN, not a repeat), then the key event Qt makes of it, sent to `window`.
void platformPress(QWindow* window, Qt::Key key, quint32 scanCode, quint64 ms, const QString& text = QString());

// A key released where the platform sends it: its own release event, then the key event Qt makes
// of it, sent to `window`.
void platformRelease(QWindow* window, Qt::Key key, quint32 scanCode, quint64 ms);

// One repeat of a key held down, sent to `window` as the platform sends it: on X11 a release and a
// press stamped with one time, on Windows a press with the key's previous state set. `qtMarks`:
// whether Qt marks it as a repeat too (X11's pair when Qt finds the press already arrived as it
// reads the release); the platform's own events always mark it.
void platformRepeat(QWindow* window, Qt::Key key, quint32 scanCode, quint64 ms, const QString& text = QString(),
                    bool qtMarks = false);

// Qt's accessibility bridge on Linux while a screen reader listens: every key the window system
// sends is taken at its window and handed on late, once the reader's registry has answered, as a
// copy posted to that window without the platform's time stamp. While one lives, keys wait until
// handOn().
class ScreenReaderBridge : public QObject {
public:
    ScreenReaderBridge();
    ~ScreenReaderBridge() override;
    // Hands on every key taken so far, in their order.
    void handOn();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<std::pair<QPointer<QObject>, QKeyEvent*>> taken_;
};

}  // namespace xylp::test
