// One press acts once. A key held down repeats; the platform marks each repeat as one (X11 sends a
// release and a press stamped with one time, Windows sets the key's previous state), while Qt marks
// only some of them, and while a screen reader listens Qt's accessibility bridge hands every key on
// late and without its time stamp. Whatever way the repeats come: a key held into the next window
// does nothing there until it is released, no shortcut runs for it, a repeat on another control
// does nothing, and a repeated Space, Return or Enter presses nothing; a text box the key went down
// in types its repeats.
#include "platform/ui/dialog_keys.h"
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
#include <QPlainTextEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace xylp::test {
namespace {

// The physical keys, as X11 numbers them.
constexpr quint32 kScanA = 38, kScanReturn = 36, kScanSpace = 65, kScanEnter = 104, kScanF5 = 71, kScanRight = 114;

// How a held key's repeats come.
enum class Repeats {
    QtMarks,       // Qt marks every one as the platform does
    PlatformOnly,  // only the platform marks them
    SomeQtMarks,   // Qt marks every third, as it does with X11's pairs it reads together
    LateAndUnstamped,  // the platform's mark only, handed on late by a screen reader's bridge
};
// (Qt's bridge to a screen reader holds keys back on Linux only.)
const Repeats allRepeats[] = {Repeats::QtMarks, Repeats::PlatformOnly, Repeats::SomeQtMarks,
#ifndef _WIN32
                              Repeats::LateAndUnstamped
#endif
};
std::string nameOf(Repeats r)
{
    switch (r) {
    case Repeats::QtMarks: return "repeats marked by Qt";
    case Repeats::PlatformOnly: return "repeats marked by the platform only";
    case Repeats::SomeQtMarks: return "some repeats marked by Qt";
    case Repeats::LateAndUnstamped: return "repeats handed on late and unstamped by a screen reader's bridge";
    }
    return {};
}

// A key as the platform sends it, to the window with the keyboard, its repeats coming one way.
class HeldKey {
public:
    HeldKey(Qt::Key key, quint32 scanCode, QString text, Repeats repeats)
        : key_(key), scanCode_(scanCode), text_(std::move(text)), repeats_(repeats)
    {
        if (repeats == Repeats::LateAndUnstamped) bridge_ = std::make_unique<ScreenReaderBridge>();
    }
    void press(quint64 ms)
    {
        platformPress(QGuiApplication::focusWindow(), key_, scanCode_, ms, text_);
        handOn();
    }
    // Repeats from `from` to `to`, one each 33 ms (the bridge hands them on a few at a time).
    quint64 repeat(quint64 from, quint64 to)
    {
        int i = 0;
        for (; from <= to; from += 33, ++i) {
            const bool qtMarks = repeats_ == Repeats::QtMarks || (repeats_ == Repeats::SomeQtMarks && i % 3 == 2);
            platformRepeat(QGuiApplication::focusWindow(), key_, scanCode_, from, text_, qtMarks);
            if (i % 4 == 3) handOn();
        }
        handOn();
        return from;
    }
    void release(quint64 ms)
    {
        platformRelease(QGuiApplication::focusWindow(), key_, scanCode_, ms);
        handOn();
    }
    int repeats(quint64 from, quint64 to) const { return int((to - from) / 33) + 1; }

private:
    void handOn()
    {
        if (bridge_) bridge_->handOn();
    }
    Qt::Key key_;
    quint32 scanCode_;
    QString text_;
    Repeats repeats_;
    std::unique_ptr<ScreenReaderBridge> bridge_;
};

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
        firstBox->setFocus();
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

// The application loses the keyboard for a moment and gets it back, as between two windows on a
// desktop whose window manager takes the focus as one window closes and gives it to the next.
void leaveApplicationForAMoment()
{
    for (const Qt::ApplicationState state : {Qt::ApplicationInactive, Qt::ApplicationActive}) {
        QApplicationStateChangeEvent e(state);
        QApplication::sendEvent(qApp, &e);
    }
}

// A key held into the second window: a letter into its text box, Return or Space onto its button,
// F5 onto its shortcut.
struct IntoTheNextWindow {
    const char* what;
    Qt::Key key;
    quint32 scanCode;
    const char* text;
    QWidget* (*focus)(TwoWindows&);  // where the focus goes in the second window
    int (*acted)(TwoWindows&);       // how often the key acted there
};
const IntoTheNextWindow intoTheNextWindow[] = {
    {"a letter into a text box", Qt::Key_A, kScanA, "a", [](TwoWindows& w) -> QWidget* { return w.box; },
     [](TwoWindows& w) { return int(w.box->text().size()); }},
    {"Return onto a button", Qt::Key_Return, kScanReturn, "\r", [](TwoWindows& w) -> QWidget* { return w.button; },
     [](TwoWindows& w) { return w.clicks; }},
    {"Space onto a button", Qt::Key_Space, kScanSpace, " ", [](TwoWindows& w) -> QWidget* { return w.button; },
     [](TwoWindows& w) { return w.clicks; }},
    {"F5, a shortcut of the window", Qt::Key_F5, kScanF5, "", [](TwoWindows& w) -> QWidget* { return w.box; },
     [](TwoWindows& w) { return w.refreshes; }},
};

// Held for 3 s as its window closes, the key repeats into the next window all along: none of the
// repeats acts there, however long after the first press it comes; released and pressed again, it
// acts once.
TEST(HeldKeys, AKeyHeldIntoTheNextWindowDoesNothingThereUntilReleased)
{
    for (const IntoTheNextWindow& c : intoTheNextWindow) {
        for (const Repeats repeats : allRepeats) {
            SCOPED_TRACE(std::string(c.what) + ", " + nameOf(repeats));
            TwoWindows w;
            HeldKey key(c.key, c.scanCode, QString::fromUtf8(c.text), repeats);
            key.press(10'000);
            leaveApplicationForAMoment();
            w.closeFirst(c.focus(w));
            const quint64 end = key.repeat(10'500, 13'500);
            EXPECT_EQ(c.acted(w), 0);
            key.release(end);
            key.press(end + 200);
            key.release(end + 260);
            EXPECT_EQ(c.acted(w), 1) << "released and pressed again, it acts";
        }
    }
}

// A press the platform does not mark as a repeat is a new press of the key, however soon after the
// last one it comes (its release went where the program did not hear it): it acts. A repeat of a
// key that went down while another program had the keyboard does nothing.
TEST(HeldKeys, APressThePlatformDoesNotMarkActsAtOnce)
{
    struct Case {
        const char* what;
        quint64 next;  // the time of the press in the second window, after the first at 10,000 ms
        bool repeat;
        int acted;
    };
    const Case cases[] = {
        {"a press 40 ms on", 10'040, false, 1},
        {"a press 1 s on", 11'000, false, 1},
        {"a press 3 s on", 13'000, false, 1},
        {"a repeat 1 s on", 11'000, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TwoWindows w;
        HeldKey key(Qt::Key_Return, kScanReturn, QStringLiteral("\r"), Repeats::PlatformOnly);
        key.press(10'000);
        leaveApplicationForAMoment();
        w.closeFirst(w.button);
        if (c.repeat) key.repeat(c.next, c.next);
        else key.press(c.next);
        EXPECT_EQ(w.clicks, c.acted);
        key.release(c.next + 10);
    }
}

// One window, the key held where it went down: a repeated Space, Return or Enter presses nothing a
// second time, whatever control it is on (a button, a tool button, a dialog's default button from
// a text box, a window's own key), while a text box types the repeats it takes: a letter and Space
// in a box of one line, Return in a box of many.
struct OneWindow {
    QWidget window;
    QLineEdit* line = new QLineEdit;
    QPlainTextEdit* text = new QPlainTextEdit;
    QPushButton* push = new QPushButton(QStringLiteral("计算"));
    QToolButton* tool = new QToolButton;
    QPushButton* ok = new QPushButton(QStringLiteral("确定"));
    int acted = 0;

    explicit OneWindow(bool withDefault)
    {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{line, text, push, tool, ok}) layout->addWidget(w);
        tool->setFocusPolicy(Qt::TabFocus);
        for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{push, tool, ok})
            QObject::connect(b, &QAbstractButton::clicked, [this] { ++acted; });
        if (withDefault) setDialogDefault(&window, ok);
        // The window's own key, as a K-line window's keypad Enter opens its number box.
        setWindowKeys(&window, [this](QWidget*, QKeyEvent* key) {
            if (key->key() != Qt::Key_Enter) return false;
            ++acted;
            return true;
        });
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

TEST(HeldKeys, ARepeatedSpaceOrEnterPressesNothingAndATextBoxTypesItsRepeats)
{
    struct Case {
        const char* what;
        Qt::Key key;
        quint32 scanCode;
        const char* text;
        bool withDefault;
        QWidget* (*focus)(OneWindow&);
        bool typed;  // the repeats are typed: how often it acted is what the box holds
    };
    const Case cases[] = {
        {"Space on a button", Qt::Key_Space, kScanSpace, " ", false, [](OneWindow& w) -> QWidget* { return w.push; }, false},
        {"Return on a button", Qt::Key_Return, kScanReturn, "\r", false, [](OneWindow& w) -> QWidget* { return w.push; }, false},
        {"Enter on a tool button", Qt::Key_Enter, kScanEnter, "\r", false, [](OneWindow& w) -> QWidget* { return w.tool; }, false},
        {"Return in a text box: the default button", Qt::Key_Return, kScanReturn, "\r", true,
         [](OneWindow& w) -> QWidget* { return w.line; }, false},
        {"Enter in a text box: the window's own key", Qt::Key_Enter, kScanEnter, "\r", false,
         [](OneWindow& w) -> QWidget* { return w.line; }, false},
        {"a letter in a text box", Qt::Key_A, kScanA, "a", false, [](OneWindow& w) -> QWidget* { return w.line; }, true},
        {"Space in a text box", Qt::Key_Space, kScanSpace, " ", false, [](OneWindow& w) -> QWidget* { return w.line; }, true},
        {"Return in a box of many lines", Qt::Key_Return, kScanReturn, "\r", true,
         [](OneWindow& w) -> QWidget* { return w.text; }, true},
    };
    for (const Case& c : cases) {
        for (const Repeats repeats : allRepeats) {
            SCOPED_TRACE(std::string(c.what) + ", " + nameOf(repeats));
            OneWindow w(c.withDefault);
            QWidget* focus = c.focus(w);
            focus->setFocus();
            ASSERT_EQ(QApplication::focusWidget(), focus);
            HeldKey key(c.key, c.scanCode, QString::fromUtf8(c.text), repeats);
            key.press(10'000);
            const quint64 end = key.repeat(10'500, 11'500);
            key.release(end);
            if (c.typed) {
                const QString typed = w.line->text() + w.text->toPlainText();
                EXPECT_EQ(typed.size(), 1 + key.repeats(10'500, 11'500));
                EXPECT_EQ(w.acted, 0);
            } else {
                EXPECT_EQ(w.acted, 1);
                EXPECT_TRUE(w.line->text().trimmed().isEmpty());
            }
        }
    }
}

// A repeat of a key that went down on another control of the window does nothing (a letter held in
// one box as the program moves the focus to the next), while the keys that move the focus go on
// moving it: the arrows held in a number pad walk its numbers.
TEST(HeldKeys, ARepeatOnAnotherControlDoesNothingButTheFocusKeysMoveOn)
{
    for (const Repeats repeats : allRepeats) {
        SCOPED_TRACE(nameOf(repeats));
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* from = new QLineEdit;
        auto* to = new QLineEdit;
        QList<QAbstractButton*> numbers;
        for (const char* n : {"01", "02", "03", "04", "05", "06"}) {
            numbers << new QPushButton(QString::fromLatin1(n));
            numbers.back()->setCheckable(true);
        }
        for (QWidget* w : std::initializer_list<QWidget*>{from, to}) layout->addWidget(w);
        auto* row = new QHBoxLayout;
        for (QAbstractButton* b : numbers) row->addWidget(b);
        layout->addLayout(row);
        makeNumberPad(numbers);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

        from->setFocus();
        HeldKey letter(Qt::Key_A, kScanA, QStringLiteral("a"), repeats);
        letter.press(10'000);
        to->setFocus();
        const quint64 end = letter.repeat(10'500, 11'000);
        EXPECT_EQ(from->text(), QStringLiteral("a"));
        EXPECT_EQ(to->text(), QString()) << "the repeats of a key pressed in another box";
        letter.release(end);

        numbers.first()->setFocus();
        HeldKey right(Qt::Key_Right, kScanRight, QString(), repeats);
        right.press(20'000);
        right.repeat(20'500, 20'500 + 3 * 33);
        right.release(20'700);
        EXPECT_EQ(QApplication::focusWidget(), numbers.at(5)) << "one step for the press and each of its 4 repeats";
        for (QAbstractButton* b : numbers) EXPECT_FALSE(b->isChecked());
    }
}

// A menu is part of the window it opens from: a key held there goes on moving through the menu the
// key opened.
TEST(HeldKeys, AKeyHeldIntoAMenuOfItsWindowMovesThroughIt)
{
    TwoWindows w;
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(w.firstBox, &down);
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
        bool closedByTheHeldKey = false, stillOpen = false, answered = false;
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
            // Answered, the box stays on the screen until the code that asked is done with it.
            QObject::connect(box, &QDialog::finished, &user, [&answered] { answered = true; });
            quint64 ms = 10'080;
            if (held) {
                // The first repeats come to the blocked window, the rest to the box.
                for (ms = 10'500; ms < 10'620; ms += 40) platformRepeat(blocked, Qt::Key_Return, kReturn, ms, enter);
                for (; ms < 11'500; ms += 40) platformRepeat(boxWindow, Qt::Key_Return, kReturn, ms, enter);
                closedByTheHeldKey = answered;
                if (closedByTheHeldKey) return;
                platformRelease(boxWindow, Qt::Key_Return, kReturn, ms);
            } else {
                platformRelease(blocked, Qt::Key_Return, kReturn, ms);
            }
            windowSystemKey(boxWindow, QEvent::KeyPress, Qt::Key_7, kSeven, ms + 60, QStringLiteral("7"));
            windowSystemKey(boxWindow, QEvent::KeyRelease, Qt::Key_7, kSeven, ms + 100);
            windowSystemKey(boxWindow, QEvent::KeyPress, Qt::Key_Return, kReturn, ms + 150, enter);
            windowSystemKey(boxWindow, QEvent::KeyRelease, Qt::Key_Return, kReturn, ms + 200);
            stillOpen = !answered;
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

#ifndef _WIN32
// X11's events alone carry the platform's mark of a repeat in a bit of the native modifiers: in a
// program whose window system sends no X11 key events (here the offscreen platform, in a test program
// of its own that has offered none to the native filters: every other test here offers X11's events)
// a press with that bit set is a new press and acts; once X11's own key events are heard, the bit
// marks a repeat.
TEST(HeldKeys, TheX11RepeatMarkIsReadOnlyWhereX11SendsTheKeys)
{
    const QString fresh = QStringLiteral("XYLP_HELD_KEYS_FRESH_PROGRAM");
    if (!qEnvironmentVariableIsSet(fresh.toLatin1().constData())) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_OUTPUT", "GTEST_FILTER"})
            environment.remove(QString::fromLatin1(name));
        environment.insert(fresh, QStringLiteral("1"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=HeldKeys.TheX11RepeatMarkIsReadOnlyWhereX11SendsTheKeys")});
        ASSERT_TRUE(child.waitForFinished(120000));
        const QString said = QString::fromUtf8(child.readAllStandardOutput());
        EXPECT_EQ(child.exitCode(), 0) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("[  PASSED  ] 1 test"))) << said.toStdString();
        return;
    }
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("确定"), &window);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    button->setFocus();
    constexpr quint32 kMarkBit = 1u << 15;
    const auto pressWithTheBit = [&](quint64 ms) {
        windowSystemKey(window.windowHandle(), QEvent::KeyPress, Qt::Key_Return, kScanReturn, ms, QStringLiteral("\r"),
                        false, kMarkBit);
        windowSystemKey(window.windowHandle(), QEvent::KeyRelease, Qt::Key_Return, kScanReturn, ms + 50);
    };
    pressWithTheBit(1000);
    EXPECT_EQ(clicks, 1) << "a press with the bit set, no X11 key heard";
    platformPress(window.windowHandle(), Qt::Key_Return, kScanReturn, 2000, QStringLiteral("\r"));
    platformRelease(window.windowHandle(), Qt::Key_Return, kScanReturn, 2050);
    EXPECT_EQ(clicks, 2);
    pressWithTheBit(3000);
    EXPECT_EQ(clicks, 2) << "the bit, once X11 sends the keys";
}
#endif

}  // namespace
}  // namespace xylp::test
