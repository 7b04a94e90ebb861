// A key held down as its window closes goes on repeating into the window that gets the focus; the
// key conventions let it do nothing there until it is released: no text typed, no button pressed,
// no shortcut run. The platform may mark the repeats as repeats or, once the closed window took the
// key's release with it, send them as presses of their own; X11's own key repeat sends each repeat
// as a release and a press at one time, most of them unmarked: none acts.
#include "platform/ui/input_box.h"
#include "platform/ui/key_conventions.h"
#include "platform/ui/scripted_seam.h"
#include "support/platform_keys.h"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>
#include <optional>

namespace xylp::test {
namespace {

// The window the key went down in, and the window the focus goes to when that one closes: a text
// box, a button and a shortcut of the window (F5).
struct TwoWindows {
    QWidget first;
    QLineEdit* firstBox = new QLineEdit(&first);
    QWidget second;
    QLineEdit* box = new QLineEdit;
    QPushButton* button = new QPushButton(QStringLiteral("确定"));
    QAction* refresh = new QAction(&second);
    int clicks = 0, refreshes = 0;

    TwoWindows()
    {
        auto* layout = new QVBoxLayout(&second);
        layout->addWidget(box);
        layout->addWidget(button);
        refresh->setShortcut(Qt::Key_F5);
        second.addAction(refresh);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        QObject::connect(refresh, &QAction::triggered, [this] { ++refreshes; });
        for (QWidget* w : {&second, &first}) {
            w->show();
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        }
    }
    // The first window closes and the second gets the focus, on `to`.
    void closeFirst(QWidget* to)
    {
        first.hide();
        second.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&second));
        to->setFocus();
        EXPECT_EQ(QApplication::focusWidget(), to);
    }
};

// A press or release of `key` sent where the keyboard sends it (the focused control), as the
// platform stamps it: `repeat` as its repeat mark, `ms` as its time (0: unstamped).
void send(QEvent::Type type, Qt::Key key, bool repeat, quint64 ms = 0)
{
    const QString text = key == Qt::Key_A ? QStringLiteral("a") : key == Qt::Key_Return ? QStringLiteral("\r") : QString();
    QKeyEvent e(type, key, Qt::NoModifier, text, repeat);
    e.setTimestamp(ms);
    QApplication::sendEvent(QApplication::focusWidget(), &e);
}

// The application loses the keyboard for a moment and gets it back, as between two windows on a
// desktop whose window manager takes the focus as one window closes and gives it to the next.
void leaveApplicationForAMoment()
{
    for (const Qt::ApplicationState state : {Qt::ApplicationInactive, Qt::ApplicationActive}) {
        QApplicationStateChangeEvent e(state);
        QApplication::sendEvent(qApp, &e);
    }
}

// A key held into the second window: a letter into its text box, Enter onto its button.
struct HeldKey {
    const char* what;
    Qt::Key key;
    QWidget* (*focus)(TwoWindows&);  // where the focus goes in the second window
    int (*acted)(TwoWindows&);       // how often the key acted there
};
const HeldKey heldKeys[] = {
    {"a letter into a text box", Qt::Key_A, [](TwoWindows& w) -> QWidget* { return w.box; },
     [](TwoWindows& w) { return int(w.box->text().size()); }},
    {"Enter onto a button", Qt::Key_Return, [](TwoWindows& w) -> QWidget* { return w.button; },
     [](TwoWindows& w) { return w.clicks; }},
};

TEST(HeldKeys, AKeyHeldIntoTheNextWindowDoesNothingThereUntilReleased)
{
    for (const HeldKey& c : heldKeys) {
        for (const bool marked : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (marked ? ", repeats marked" : ", repeats unmarked"));
            TwoWindows w;
            w.firstBox->setFocus();
            send(QEvent::KeyPress, c.key, false);
            w.closeFirst(c.focus(w));
            for (int i = 0; i < 5; ++i) send(QEvent::KeyPress, c.key, marked);
            EXPECT_EQ(c.acted(w), 0);
            send(QEvent::KeyRelease, c.key, false);
            send(QEvent::KeyPress, c.key, false);
            send(QEvent::KeyRelease, c.key, false);
            EXPECT_EQ(c.acted(w), 1) << "released and pressed again, it acts";
        }
    }
}

// A shortcut of the next window does not run for a key held since the first.
TEST(HeldKeys, AKeyHeldIntoTheNextWindowRunsNoShortcut)
{
    TwoWindows w;
    w.firstBox->setFocus();
    QTest::keyPress(w.firstBox, Qt::Key_F5);
    w.closeFirst(w.box);
    QTest::keyPress(w.box, Qt::Key_F5);
    QTest::keyPress(w.box, Qt::Key_F5);
    EXPECT_EQ(w.refreshes, 0);
    QTest::keyRelease(w.box, Qt::Key_F5);
    QTest::keyClick(w.box, Qt::Key_F5);
    EXPECT_EQ(w.refreshes, 1);
}

// A menu is part of the window it opens from: a key held there goes on moving through the menu the
// key opened.
TEST(HeldKeys, AKeyHeldIntoAMenuOfItsWindowMovesThroughIt)
{
    TwoWindows w;
    w.firstBox->setFocus();
    send(QEvent::KeyPress, Qt::Key_Down, false);
    QMenu menu(&w.first);
    for (const char* entry : {"一", "二", "三", "四"}) menu.addAction(QString::fromUtf8(entry));
    menu.popup(w.first.mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    menu.setActiveAction(menu.actions().at(0));
    for (int i = 0; i < 2; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(&menu, &repeat);
    }
    EXPECT_EQ(menu.activeAction(), menu.actions().at(2));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&menu, &release);
}

// A held key repeats many times a second: one not heard of for longer than its repeats take was
// released where the program did not see it (in another program), and its next press acts.
TEST(HeldKeys, AKeyNotHeardOfForLongerThanItsRepeatsTakeActsAgain)
{
    struct Case {
        quint64 next;  // the time of the press in the second window, after the first at 10,000 ms
        int acted;
    };
    for (const Case& c : {Case{10'040, 0}, Case{11'000, 0}, Case{13'000, 1}}) {
        SCOPED_TRACE(c.next);
        TwoWindows w;
        w.firstBox->setFocus();
        send(QEvent::KeyPress, Qt::Key_Return, false, 10'000);
        w.closeFirst(w.button);
        send(QEvent::KeyPress, Qt::Key_Return, false, c.next);
        EXPECT_EQ(w.clicks, c.acted);
        send(QEvent::KeyRelease, Qt::Key_Return, false, c.next + 10);
    }
}

// Held for 3 s into the next window, the key repeats there all along: each repeat counts as the key
// still down, so none of them acts, however long after the first press it comes.
TEST(HeldKeys, AKeyHeldSecondsIntoTheNextWindowDoesNothingThereAllAlong)
{
    for (const HeldKey& c : heldKeys) {
        for (const bool marked : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (marked ? ", repeats marked" : ", repeats unmarked"));
            TwoWindows w;
            w.firstBox->setFocus();
            send(QEvent::KeyPress, c.key, false, 10'000);
            w.closeFirst(c.focus(w));
            quint64 ms = 10'500;  // the first repeat comes about half a second after the press
            for (; ms <= 13'500; ms += 33) send(QEvent::KeyPress, c.key, marked, ms);
            EXPECT_EQ(c.acted(w), 0);
            send(QEvent::KeyRelease, c.key, false, ms);
            send(QEvent::KeyPress, c.key, false, ms + 200);
            send(QEvent::KeyRelease, c.key, false, ms + 260);
            EXPECT_EQ(c.acted(w), 1) << "released and pressed again, it acts";
        }
    }
}

// On an X11 desktop, held for 3 s as its window closes: the application inactive for a moment, then
// X11's repeats, each a release and a press stamped with one time, marked as a repeat only now and
// then (when Qt finds the press already arrived as it reads the release). None of them acts; the
// real release and a new press act once.
TEST(HeldKeys, AKeyHeldIntoTheNextWindowOnAnX11DesktopDoesNothingThereAllAlong)
{
    for (const HeldKey& c : heldKeys) {
        SCOPED_TRACE(c.what);
        TwoWindows w;
        w.firstBox->setFocus();
        send(QEvent::KeyPress, c.key, false, 10'000);
        leaveApplicationForAMoment();
        w.closeFirst(c.focus(w));
        quint64 ms = 10'660;
        for (int i = 0; ms <= 13'000; ms += 40, ++i) {
            const bool marked = i % 3 == 2;
            send(QEvent::KeyRelease, c.key, marked, ms);
            send(QEvent::KeyPress, c.key, marked, ms);
        }
        EXPECT_EQ(c.acted(w), 0);
        send(QEvent::KeyRelease, c.key, false, ms);
        send(QEvent::KeyPress, c.key, false, ms + 200);
        send(QEvent::KeyRelease, c.key, false, ms + 260);
        EXPECT_EQ(c.acted(w), 1) << "released and pressed again, it acts";
    }
}

// Held in one window on an X11 desktop, a key's unmarked repeats are repeats all the same: Enter on
// a button presses it once, and a letter in a text box goes on typing, once per repeat.
TEST(HeldKeys, X11RepeatsInTheKeysOwnWindowActAsRepeats)
{
    for (const HeldKey& c : heldKeys) {
        SCOPED_TRACE(c.what);
        TwoWindows w;
        w.closeFirst(c.focus(w));
        send(QEvent::KeyPress, c.key, false, 10'000);
        int repeats = 0;
        quint64 ms = 10'660;
        for (; ms <= 12'000; ms += 40, ++repeats) {
            send(QEvent::KeyRelease, c.key, false, ms);
            send(QEvent::KeyPress, c.key, false, ms);
        }
        send(QEvent::KeyRelease, c.key, false, ms);
        EXPECT_EQ(c.acted(w), c.key == Qt::Key_A ? 1 + repeats : 1);
    }
}

// A key let go while the application had lost the keyboard is released, though the program never
// heard its release: pressed anew in the next window, unmarked and without a release at its time,
// it acts at once. Repeats of a key still held (marked, or paired with a release) do not.
TEST(HeldKeys, AKeyReleasedWhileTheApplicationWasLeftActsAtItsNextPress)
{
    struct Case {
        const char* what;
        bool pairedRelease;  // a release at the press's time comes first
        bool marked;
        int acted;
    };
    for (const Case& c : {Case{"pressed anew", false, false, 1}, Case{"a repeat marked", false, true, 0},
                          Case{"a repeat paired with its release", true, false, 0}}) {
        SCOPED_TRACE(c.what);
        TwoWindows w;
        w.firstBox->setFocus();
        send(QEvent::KeyPress, Qt::Key_A, false, 10'000);
        leaveApplicationForAMoment();
        w.closeFirst(w.box);
        if (c.pairedRelease) send(QEvent::KeyRelease, Qt::Key_A, false, 10'300);
        send(QEvent::KeyPress, Qt::Key_A, c.marked, 10'300);
        EXPECT_EQ(w.box->text().size(), c.acted);
        send(QEvent::KeyRelease, Qt::Key_A, false, 10'400);
    }
}

// A window's key opens a modal box on the key's press (a K-line window's 搜索 on Enter): the
// key's release comes to the window the box now blocks, where Qt drops it before any filter sees
// it, as the window system sends it there while the box has not yet taken the keyboard. Released
// all the same, the key's next press in the box acts: the number typed and Enter at once close the
// box with that number. Held instead, its repeats (X11's each a release and a press at one time,
// the first ones into the blocked window) do nothing in the box until the key is let go.
TEST(HeldKeys, AKeyReleasedIntoAWindowItsDialogBlocksIsReleased)
{
    const RealDialogs real;
    constexpr quint32 kReturn = 36, kSeven = 16;  // the physical keys, as X11 numbers them
    const QString enter = QStringLiteral("\r");
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "Enter held" : "Enter released at once");
        QWidget window;
        auto* field = new QLineEdit(&window);
        std::optional<QString> answer;
        setWindowKeys(&window, [&window, &answer](QWidget*, QKeyEvent* key) {
            if (key->key() != Qt::Key_Return) return false;
            answer = InputBox::ask(&window, QStringLiteral("输入要查询的数字"), QStringLiteral("数字曲线走势线图"));
            return true;
        });
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        QWindow* blocked = window.windowHandle();
        bool closedByTheHeldKey = false, stillOpen = false;
        int boxes = 0;
        QTimer user;
        user.setInterval(10);
        QObject::connect(&user, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || boxes++) return;
            if (!QTest::qWaitForWindowActive(box)) {
                ADD_FAILURE() << "the box never took the keyboard";
                box->reject();
                return;
            }
            QWindow* boxWindow = box->windowHandle();
            quint64 ms = 10'080;
            if (held) {
                // The first repeats come to the blocked window, the rest to the box.
                for (ms = 10'500; ms < 10'620; ms += 40) platformRepeat(blocked, Qt::Key_Return, kReturn, ms, enter);
                for (; ms < 11'500; ms += 40) platformRepeat(boxWindow, Qt::Key_Return, kReturn, ms, enter);
                closedByTheHeldKey = !box->isVisible();
                if (closedByTheHeldKey) return;
                platformRelease(boxWindow, Qt::Key_Return, kReturn, ms);
            } else {
                platformRelease(blocked, Qt::Key_Return, kReturn, ms);
            }
            windowSystemKey(boxWindow, QEvent::KeyPress, Qt::Key_7, kSeven, ms + 60, QStringLiteral("7"));
            windowSystemKey(boxWindow, QEvent::KeyRelease, Qt::Key_7, kSeven, ms + 100);
            windowSystemKey(boxWindow, QEvent::KeyPress, Qt::Key_Return, kReturn, ms + 150, enter);
            windowSystemKey(boxWindow, QEvent::KeyRelease, Qt::Key_Return, kReturn, ms + 200);
            stillOpen = box->isVisible();
            if (stillOpen) box->reject();  // the Enter was dropped: the test fails, and goes on
        });
        user.start();
        windowSystemKey(blocked, QEvent::KeyPress, Qt::Key_Return, kReturn, 10'000, enter);  // returns with the box closed
        user.stop();
        EXPECT_EQ(boxes, 1);
        EXPECT_FALSE(closedByTheHeldKey) << "a repeat of the held Enter closed the box";
        EXPECT_FALSE(stillOpen) << "the first Enter typed in the box was dropped";
        EXPECT_EQ(answer, std::optional<QString>(QStringLiteral("7")));
    }
}

}  // namespace
}  // namespace xylp::test
