// A message box or an input box answered stays on the screen, holding the keyboard, until the code
// that asked has gone back to the event loop: what that code does with the answer (a control renamed
// with a result) is done before the window the box blocked can have the keyboard back. It goes at the
// next turn of any event loop, so a box asked right after never shows with the answered one behind it.
#include "platform/ui/input_box.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/scripted_seam.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace xylp {
namespace {

// The dialogs on the screen.
int dialogsShown()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) n += qobject_cast<QDialog*>(w) && w->isVisible();
    return n;
}

// Answers each dialog that opens, once it has the keyboard, with the keys given for it (in turn);
// `seen` counts the dialogs on the screen as each one is answered.
struct User {
    std::vector<std::vector<Qt::Key>> answers;
    std::vector<int> seen;
    QTimer timer;
    QPointer<QWidget> answered;
    User()
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box || box == answered || !box->isVisible() || !box->isActiveWindow() || answers.empty()) return;
            answered = box;
            seen.push_back(dialogsShown());
            const std::vector<Qt::Key> keys = answers.front();
            answers.erase(answers.begin());
            QWidget* focus = QApplication::focusWidget();
            for (Qt::Key k : keys) {
                if (k == Qt::Key_7) QTest::keyClicks(focus, QStringLiteral("7"));
                else QTest::keyClick(focus, k);
            }
        });
        timer.start();
    }
};

TEST(AnsweredDialog, StaysUntilTheCallerIsDoneAndGoesBeforeTheNext)
{
    const RealDialogs real;
    QWidget window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    using A = MsgBox::Answer;
    const struct {
        const char* what;
        std::vector<Qt::Key> keys;
        std::function<QString()> ask;  // the answer as text
        QString expected;
    } cases[] = {
        {"message, Enter", {Qt::Key_Return},
         [&] { return QString::number(int(MsgBox::show(&window, QStringLiteral("组号结束"), MsgBox::Buttons::OkCancel))); },
         QString::number(int(A::Ok))},
        {"message, Escape", {Qt::Key_Escape},
         [&] { return QString::number(int(MsgBox::show(&window, QStringLiteral("组号结束"), MsgBox::Buttons::OkCancel))); },
         QString::number(int(A::Cancel))},
        {"input, 7 and Enter", {Qt::Key_7, Qt::Key_Return},
         [&] { return InputBox::ask(&window, QStringLiteral("输入要查询的数字"), QStringLiteral("搜索")).value_or(QStringLiteral("-")); },
         QStringLiteral("7")},
        {"input, Escape", {Qt::Key_7, Qt::Key_Escape},
         [&] { return InputBox::ask(&window, QStringLiteral("输入要查询的数字"), QStringLiteral("搜索")).value_or(QStringLiteral("-")); },
         QStringLiteral("-")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        User user;
        user.answers = {c.keys, c.keys};
        // Two asked in a row, as a window asks a message after another.
        const QString first = c.ask();
        EXPECT_EQ(first, c.expected);
        EXPECT_EQ(dialogsShown(), 1) << "the answered dialog went before the code that asked was done";
        EXPECT_NE(QApplication::activeWindow(), &window);
        const QString second = c.ask();
        EXPECT_EQ(second, c.expected);
        ASSERT_EQ(user.seen.size(), 2u);
        EXPECT_EQ(user.seen[1], 1) << "the first dialog was still shown behind the second";
        QApplication::processEvents();
        EXPECT_EQ(dialogsShown(), 0);
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
}

}  // namespace
}  // namespace xylp
