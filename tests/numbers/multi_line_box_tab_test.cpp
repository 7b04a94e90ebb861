// Multi-line text boxes pass Tab on to the next control: nobody writes tabs into the program's
// boxes, so Tab must not be typed into them and trap the keyboard there. The red K-line's pick list
// lets Tab and Shift+Tab reach 选择/不选, and every box of the main window and of every window the
// program opens passes Tab on.
#include "core/main_window_fixture.h"
#include "core/ui/window_registry.h"
#include "number_history.h"
#include "numbers/ui/red_kline_window.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <set>

namespace xylp {
namespace {

TEST(MultiLineBoxTab, TabLeavesTheRedPickListAndReachesTheSelectionOptions)
{
    test::TempProgramFolder folder;
    SharedState state;
    test::loadDraws(state, folder, test::sampleDrawLines(300));
    Form25 window(state);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTextEdit* box = window.RichTextBox1;
    const std::pair<const char*, Qt::KeyboardModifiers> ways[] = {{"Tab", Qt::NoModifier}, {"Shift+Tab", Qt::ShiftModifier}};
    for (const auto& [way, modifiers] : ways) {
        SCOPED_TRACE(way);
        box->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), box);
        const QString before = box->toPlainText();
        QTest::keyClick(box, Qt::Key_Tab, modifiers);
        EXPECT_EQ(box->toPlainText(), before) << "Tab was typed into the box";
        EXPECT_NE(QApplication::focusWidget(), box);
        // On round the window's focus chain the keyboard comes to the options.
        bool reached = false;
        for (int press = 0; press < 60 && !reached; ++press) {
            QWidget* now = QApplication::focusWidget();
            reached = now == window.Option1 || now == window.Option2;
            if (!reached && now) QTest::keyClick(now, Qt::Key_Tab, modifiers);
        }
        EXPECT_TRUE(reached);
    }
}

}  // namespace

namespace test {
namespace {

class MultiLineBoxes : public MainWindowTest {};

// The table of the program's multi-line boxes: the window that holds each ("Form1" for the main
// window) and its name. The walk below finds them all and fails on any box, listed or not, that
// keeps Tab.
struct Box {
    const char* window;
    const char* name;
};
const Box kBoxes[] = {
    {"Form1", "Text12"},      {"Form1", "Text16"},    {"Form1", "Text4_0"},
    {"Form25", "RichTextBox1"}, {"Form25", "RichTextBox2"}, {"Form25", "RichTextBox3"},
    {"蓝球走势", "RichTextBox2"}, {"Form47", "Text2"},     {"Form48", "Text2"},
    {"form4", "RichTextBox1"},
};

TEST_F(MultiLineBoxes, EveryMultiLineBoxOfEveryWindowPassesTabOn)
{
    load();
    form->show();
    std::set<std::pair<QString, QString>> found;
    int boxes = 0;
    auto check = [&](const QString& window, QWidget* w) {
        for (QWidget* box : w->findChildren<QWidget*>()) {
            bool passes = false;
            if (auto* text = qobject_cast<QTextEdit*>(box)) passes = text->tabChangesFocus();
            else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) passes = plain->tabChangesFocus();
            else continue;
            ++boxes;
            found.insert({window, box->objectName()});
            EXPECT_TRUE(passes) << window.toStdString() << " " << box->objectName().toStdString();
        }
    };
    forEveryWindow(check);
    for (const Box& b : kBoxes) {
        EXPECT_TRUE(found.count({QString::fromUtf8(b.window), QString::fromUtf8(b.name)}))
            << "not found: " << b.window << " " << b.name;
    }
    EXPECT_GE(boxes, int(std::size(kBoxes)));
}

}  // namespace
}  // namespace test
}  // namespace xylp
