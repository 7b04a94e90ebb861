// Enter in a window given a default button: which button it presses, by the control that has the
// focus and the keys held, and where it is left to the control.
#include "platform/ui/dialog_keys.h"
#include "platform/ui/key_conventions.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace xylp {
namespace {

struct Dialog {
    QWidget window;
    QLineEdit* line = new QLineEdit;
    QTextEdit* text = new QTextEdit;
    QComboBox* editable = new QComboBox;
    QComboBox* fixed = new QComboBox;
    QCheckBox* check = new QCheckBox(QStringLiteral("选项"));
    QPushButton* ok = new QPushButton(QStringLiteral("确定"));
    QPushButton* other = new QPushButton(QStringLiteral("取消"));
    int okClicks = 0, otherClicks = 0;

    explicit Dialog(bool withDefault)
    {
        auto* box = new QVBoxLayout(&window);
        editable->setEditable(true);
        fixed->addItems({QStringLiteral("1"), QStringLiteral("2")});
        for (QWidget* w : std::initializer_list<QWidget*>{line, text, editable, fixed, check, ok, other}) box->addWidget(w);
        QObject::connect(ok, &QPushButton::clicked, [this] { ++okClicks; });
        QObject::connect(other, &QPushButton::clicked, [this] { ++otherClicks; });
        setDialogDefault(&window, withDefault ? ok : nullptr);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void press(QWidget* focus, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        focus->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), focus);
        QTest::keyClick(focus, key, modifiers);
    }
};

TEST(DialogKeys, EnterPressesTheFocusedButtonOrTheDefault)
{
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int ok, other;
    };
    const Case cases[] = {
        {"Return in a text box", Qt::Key_Return, Qt::NoModifier, 1, 0},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 1, 0},
        {"Shift+Return", Qt::Key_Return, Qt::ShiftModifier, 0, 0},
        {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, 0, 0},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Dialog d(true);
        d.press(d.line, c.key, c.modifiers);
        EXPECT_EQ(d.okClicks, c.ok);
        EXPECT_EQ(d.otherClicks, c.other);
        EXPECT_TRUE(d.window.isVisible());
    }
    // By the control with the focus.
    struct ByFocus {
        const char* what;
        QWidget* (*focus)(Dialog&);
        int ok, other;
    };
    const ByFocus byFocus[] = {
        {"editable combo box", [](Dialog& d) -> QWidget* { return d.editable; }, 1, 0},
        {"combo box", [](Dialog& d) -> QWidget* { return d.fixed; }, 1, 0},
        {"check box", [](Dialog& d) -> QWidget* { return d.check; }, 1, 0},
        {"the default button", [](Dialog& d) -> QWidget* { return d.ok; }, 1, 0},
        {"another button", [](Dialog& d) -> QWidget* { return d.other; }, 0, 1},
        {"the window", [](Dialog& d) -> QWidget* { return &d.window; }, 1, 0},
    };
    for (const ByFocus& c : byFocus) {
        SCOPED_TRACE(c.what);
        Dialog d(true);
        d.press(c.focus(d), Qt::Key_Return);
        EXPECT_EQ(d.okClicks, c.ok);
        EXPECT_EQ(d.otherClicks, c.other);
    }
}

TEST(DialogKeys, EnterIsLeftAloneWhereItCannotPressTheDefault)
{
    {
        SCOPED_TRACE("a multi-line box types a new line");
        Dialog d(true);
        d.press(d.text, Qt::Key_Return);
        EXPECT_EQ(d.okClicks, 0);
        EXPECT_EQ(d.text->toPlainText(), QStringLiteral("\n"));
    }
    {
        SCOPED_TRACE("a disabled default button");
        Dialog d(true);
        d.ok->setEnabled(false);
        d.press(d.line, Qt::Key_Return);
        EXPECT_EQ(d.okClicks, 0);
    }
    {
        SCOPED_TRACE("no default button: a focused button only");
        Dialog d(false);
        d.press(d.line, Qt::Key_Return);
        EXPECT_EQ(d.okClicks + d.otherClicks, 0);
        d.press(d.other, Qt::Key_Return);
        EXPECT_EQ(d.otherClicks, 1);
        EXPECT_FALSE(d.ok->isDefault());
    }
    Dialog d(true);
    EXPECT_TRUE(d.ok->isDefault());
}

// Enter held down presses the default once: the repeats of the key press nothing, wherever the
// focus is.
TEST(DialogKeys, HeldEnterPressesOnce)
{
    for (const bool onButton : {false, true}) {
        SCOPED_TRACE(onButton ? "the default button focused" : "a text box focused");
        Dialog d(true);
        QWidget* focus = onButton ? static_cast<QWidget*>(d.ok) : d.line;
        focus->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), focus);
        for (int i = 0; i < 4; ++i) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), i > 0);
            QApplication::sendEvent(focus, &press);
        }
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(focus, &release);
        EXPECT_EQ(d.okClicks, 1);
    }
}

// Escape in a window given a close button presses it from whichever control has the focus.
TEST(DialogKeys, EscapePressesTheCloseButtonFromEveryControl)
{
    struct ByFocus {
        const char* what;
        QWidget* (*focus)(Dialog&);
    };
    const ByFocus byFocus[] = {
        {"text box", [](Dialog& d) -> QWidget* { return d.line; }},
        {"editable combo box", [](Dialog& d) -> QWidget* { return d.editable; }},
        {"combo box", [](Dialog& d) -> QWidget* { return d.fixed; }},
        {"check box", [](Dialog& d) -> QWidget* { return d.check; }},
        {"a button", [](Dialog& d) -> QWidget* { return d.ok; }},
        {"the window", [](Dialog& d) -> QWidget* { return &d.window; }},
    };
    for (const ByFocus& c : byFocus) {
        SCOPED_TRACE(c.what);
        Dialog d(true);
        setDialogClose(&d.window, d.other);
        d.press(c.focus(d), Qt::Key_Escape);
        EXPECT_EQ(d.otherClicks, 1);
        EXPECT_EQ(d.okClicks, 0);
    }
}

// In a window given no default at all (the program's conventions, installed by the test main as
// by the program): Enter presses a focused push button or tool button as Space does, and nothing
// where the focus is on another control. A window whose own keys take Space and both Enter keys
// (the K-line's keypad Enter opens its number box) leaves them to a focused button, any button:
// the button is pressed as Space presses it, and the window never hears the key, neither at the
// button nor on its way up from it.
TEST(DialogKeys, EnterPressesTheFocusedButtonAndNoWindowKeyTakesIt)
{
    struct Window {
        QWidget window;
        QWidget* frame = new QWidget(&window);
        QLineEdit* line = new QLineEdit(frame);
        QPushButton* push = new QPushButton(QStringLiteral("计算"), frame);
        QToolButton* tool = new QToolButton(frame);
        QCheckBox* check = new QCheckBox(QStringLiteral("选项"), frame);
        int pushes = 0, tools = 0, windowKeys = 0;

        explicit Window(bool ownKeys)
        {
            auto* box = new QVBoxLayout(frame);
            for (QWidget* w : std::initializer_list<QWidget*>{line, push, tool, check}) box->addWidget(w);
            (new QVBoxLayout(&window))->addWidget(frame);
            tool->setFocusPolicy(Qt::TabFocus);
            QObject::connect(push, &QPushButton::clicked, [this] { ++pushes; });
            QObject::connect(tool, &QToolButton::clicked, [this] { ++tools; });
            if (ownKeys)
                setWindowKeys(&window, [this](QWidget*, QKeyEvent* key) {
                    const bool taken =
                        key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
                    windowKeys += int(taken);
                    return taken;
                });
            window.show();
            window.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        }
    };
    using Focus = QWidget* (*)(Window&);
    const Focus line = [](Window& w) -> QWidget* { return w.line; };
    const Focus push = [](Window& w) -> QWidget* { return w.push; };
    const Focus tool = [](Window& w) -> QWidget* { return w.tool; };
    const Focus check = [](Window& w) -> QWidget* { return w.check; };
    struct Case {
        const char* what;
        bool ownKeys;  // the window has keys of its own
        Focus focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int pushes, tools, windowKeys;
        bool pushDisabled = false;
    };
    const Case cases[] = {
        {"Return on the push button", false, push, Qt::Key_Return, Qt::NoModifier, 1, 0, 0},
        {"keypad Enter on the push button", false, push, Qt::Key_Enter, Qt::KeypadModifier, 1, 0, 0},
        {"Space on the push button, as before", false, push, Qt::Key_Space, Qt::NoModifier, 1, 0, 0},
        {"Ctrl+Return on the push button", false, push, Qt::Key_Return, Qt::ControlModifier, 0, 0, 0},
        {"Return on the tool button", false, tool, Qt::Key_Return, Qt::NoModifier, 0, 1, 0},
        {"Return on the tool button, the push button disabled", false, tool, Qt::Key_Return, Qt::NoModifier, 0, 1, 0, true},
        {"Return in a text box", false, line, Qt::Key_Return, Qt::NoModifier, 0, 0, 0},
        {"window keys: keypad Enter on the push button", true, push, Qt::Key_Enter, Qt::KeypadModifier, 1, 0, 0},
        {"window keys: Return on the push button", true, push, Qt::Key_Return, Qt::NoModifier, 1, 0, 0},
        {"window keys: Space on the push button", true, push, Qt::Key_Space, Qt::NoModifier, 1, 0, 0},
        {"window keys: keypad Enter on the tool button", true, tool, Qt::Key_Enter, Qt::KeypadModifier, 0, 1, 0},
        {"window keys: keypad Enter on the check box", true, check, Qt::Key_Enter, Qt::KeypadModifier, 0, 0, 0},
        {"window keys: Return on the check box", true, check, Qt::Key_Return, Qt::NoModifier, 0, 0, 0},
        {"window keys: keypad Enter in a text box is the window's", true, line, Qt::Key_Enter, Qt::KeypadModifier, 0, 0, 1},
        {"window keys: Space in a text box is the window's", true, line, Qt::Key_Space, Qt::NoModifier, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window w(c.ownKeys);
        w.push->setEnabled(!c.pushDisabled);
        QWidget* focus = c.focus(w);
        focus->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), focus);
        QTest::keyClick(focus, c.key, c.modifiers);
        EXPECT_EQ(w.pushes, c.pushes);
        EXPECT_EQ(w.tools, c.tools);
        EXPECT_EQ(w.windowKeys, c.windowKeys);
    }
}

// A close button deleted while its window stays is not pressed by Escape, nor is a button made
// afterwards in the memory it had.
TEST(DialogKeys, EscapePressesNoCloseButtonThatIsGone)
{
    Dialog d(false);
    auto* closeButton = new QPushButton(QStringLiteral("关闭"), &d.window);
    setDialogClose(&d.window, closeButton);
    delete closeButton;
    auto* next = new QPushButton(QStringLiteral("下一步"), &d.window);  // often where the deleted one was
    next->show();
    int nextClicks = 0;
    QObject::connect(next, &QPushButton::clicked, [&nextClicks] { ++nextClicks; });
    d.press(d.line, Qt::Key_Escape);
    EXPECT_EQ(nextClicks, 0);
    EXPECT_EQ(d.okClicks + d.otherClicks, 0);
    // Given again, the window's close button is pressed.
    setDialogClose(&d.window, next);
    d.press(d.line, Qt::Key_Escape);
    EXPECT_EQ(nextClicks, 1);
}

}  // namespace
}  // namespace xylp
