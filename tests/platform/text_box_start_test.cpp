// A single-line box shows the beginning of a text the program puts into it, and leaves the user's
// typing where it is. The test programs install the same filter as the program (test main).
#include <QLineEdit>
#include <QWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace xylp {
namespace {

TEST(TextBoxStart, ProgramTextShowsItsBeginningTypingStaysAtTheCaret)
{
    const QString longText = QStringLiteral("01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23");
    QLineEdit before;  // filled before it is first shown
    before.setText(longText);
    before.resize(80, 24);
    before.show();
    EXPECT_EQ(before.cursorPosition(), 0);

    // The focus coming with the window or from the keyboard does not scroll it to the end.
    QWidget window;
    auto* first = new QLineEdit(longText, &window);
    first->resize(80, 24);
    window.show();
    first->setFocus(Qt::TabFocusReason);
    QTest::qWait(20);
    EXPECT_EQ(first->cursorPosition(), 0);

    QLineEdit box;
    box.resize(80, 24);
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    box.setFocus();
    ASSERT_TRUE(box.hasFocus());
    box.setText(longText);
    EXPECT_EQ(box.cursorPosition(), 0);
    QTest::keyClick(&box, Qt::Key_End);  // the user goes to the end and types
    QTest::keyClicks(&box, QStringLiteral(" 24"));
    EXPECT_EQ(box.text(), longText + QStringLiteral(" 24"));
    EXPECT_EQ(box.cursorPosition(), int(longText.size()) + 3);
    box.setText(QStringLiteral("33 32 31 30 29 28 27 26 25 24 23 22 21 20 19 18 17"));
    EXPECT_EQ(box.cursorPosition(), 0);
}

}  // namespace
}  // namespace xylp
