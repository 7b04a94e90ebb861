// A small window saying what a program does while it does it: for a start whose work before its
// own window (an upgrade ended midway put back, a run copy made) may take longer than a start may
// keep the user without a window. It is shown (centred on its screen, as every window opens) and
// painted when made (the work after it may keep the thread busy), says what it does (say), and is
// gone from the screen when destroyed. Its title is its own (kStatusWindowTitle), never a
// program's: what looks for a program's window by its title never takes it for one. It is active
// while it shows (a program started meanwhile may come to the front), and its owner lets it go
// before its next window or box shows, so a key meant for that one never comes to it.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace xylp {

inline const QString kStatusWindowTitle = QStringLiteral("请稍候");

// Shows window (when hidden) and paints it before the caller goes on: the window system's answer to
// the showing is taken and the window painted at once, not when the thread next waits for events
// (the work after it may keep the thread busy).
void showPaintedNow(QWidget* window);

class StatusWindow : public QWidget {
public:
    explicit StatusWindow(const QString& text);
    ~StatusWindow() override;
    StatusWindow(const StatusWindow&) = delete;
    StatusWindow& operator=(const StatusWindow&) = delete;
    // The text it shows now, painted at once.
    void say(const QString& text);
    QString text() const;

private:
    QLabel* label_;
};

}  // namespace xylp
