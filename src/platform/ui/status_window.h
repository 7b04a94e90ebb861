// A small window saying what a program does while it does it: for a start whose work before its
// own window (an upgrade ended midway put back, a run copy made) may take longer than a start may
// keep the user without a window. It is shown and painted when made (the work after it may keep
// the thread busy), says what it does (say), and goes when destroyed.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace xylp {

class StatusWindow : public QWidget {
public:
    StatusWindow(const QString& title, const QString& text);
    // The text it shows now, painted at once.
    void say(const QString& text);
    QString text() const;

private:
    void paintNow();
    QLabel* label_;
};

}  // namespace xylp
