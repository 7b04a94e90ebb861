// Option buttons and check boxes of the windows react to being chosen however that happens: a
// screen reader's action through the accessibility interface, the keyboard, or the mouse; and they
// react once per change.
#include "core/main_window_fixture.h"
#include "core/ui/window_registry.h"
#include "numbers/ui/red_kline_window.h"
#include "platform/ui/picture_box.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

enum class Way { ToggleAction, SpaceKey, MouseClick };

const char* wayName(Way way)
{
    switch (way) {
    case Way::ToggleAction: return "accessibility toggle";
    case Way::SpaceKey: return "space key";
    case Way::MouseClick: return "mouse click";
    }
    return "";
}

// Changes the button's state the given way, as a user or a screen reader would.
void operate(QAbstractButton* button, Way way)
{
    switch (way) {
    case Way::ToggleAction: {
        // What a screen reader offers for an option button or a check box.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
        ASSERT_TRUE(iface && iface->actionInterface());
        const QString action = QAccessibleActionInterface::toggleAction();
        ASSERT_TRUE(iface->actionInterface()->actionNames().contains(action));
        iface->actionInterface()->doAction(action);
        break;
    }
    case Way::SpaceKey: QTest::keyClick(button, Qt::Key_Space); break;
    case Way::MouseClick: QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2)); break;
    }
}

template <class T>
T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QString::fromUtf8(name));
    EXPECT_TRUE(c) << name;
    return c;
}

QImage pictureOf(QWidget* w)
{
    auto* p = w->findChild<PictureBox*>(QStringLiteral("Picture1"));
    return p ? p->image() : QImage();
}

struct OptionCase {
    const char* window;
    const char* option;  // the option button or check box operated
    const char* other;   // chosen first, so that the operated one changes (nullptr: a check box)
    std::vector<Way> ways;
    // True once the window shows what the option asks for; before is what the window showed.
    std::function<bool(QWidget* window, const QImage& before)> reacted;
};

class OptionReaction : public MainWindowTest {};

TEST_F(OptionReaction, EveryWayOfChoosingAnOptionRedrawsTheWindow)
{
    load();
    form->show();
    const std::vector<Way> ways = {Way::ToggleAction, Way::SpaceKey, Way::MouseClick};
    const std::vector<OptionCase> cases = {
        {"Form20", "Option1_2", "Option1_1", ways,
         [](QWidget* w, const QImage&) {
             return !child<QWidget>(w, "MSFlexGrid3")->isHidden() && child<QWidget>(w, "MSFlexGrid2")->isHidden() &&
                    child<QWidget>(w, "MSFlexGrid1")->isHidden();
         }},
        {"Form20", "Option1_0", "Option1_2", ways,
         [](QWidget* w, const QImage&) {
             return !child<QWidget>(w, "MSFlexGrid1")->isHidden() && child<QWidget>(w, "MSFlexGrid3")->isHidden();
         }},
        {"Form11", "尾数图", "Option1_0", ways,
         [](QWidget* w, const QImage&) {
             return !child<QWidget>(w, "Frame2")->isHidden() && child<QWidget>(w, "Picture1")->isHidden();
         }},
        {"Form18", "Option1_3", "Option1_0", ways,
         [](QWidget* w, const QImage& before) { return pictureOf(w) != before; }},
        {"蓝球走势", "Option1_2", "Option1_0", ways,
         [](QWidget* w, const QImage& before) { return pictureOf(w) != before; }},
        {"蓝球走势", "Option1_1", "Option1_0", ways,
         [](QWidget* w, const QImage&) {
             return child<QTextEdit>(w, "RichTextBox2")->toPlainText().startsWith(QStringLiteral("蓝球1,当前遗漏:"));
         }},
        {"Form25", "Option1", "Option2", ways,
         [](QWidget* w, const QImage&) {
             const int n = qobject_cast<Form25*>(w)->current_number();
             return child<QTextEdit>(w, "RichTextBox1")->toPlainText().split(u' ', Qt::SkipEmptyParts).contains(QString::number(n));
         }},
        {"Form25", "Option2", "Option1", ways,
         [](QWidget* w, const QImage&) { return child<QTextEdit>(w, "RichTextBox1")->toPlainText().trimmed().isEmpty(); }},
        {"Form24", "Check1_3", nullptr, ways,
         [this](QWidget* w, const QImage&) {
             // Ticked: the reds ending in 3 are excluded; cleared: they are not.
             const bool ticked = child<QAbstractButton>(w, "Check1_3")->isChecked();
             for (int n : {3, 13, 23, 33})
                 if (state.kill_list[size_t(n)].isEmpty() == ticked) return false;
             return true;
         }},
    };
    for (const OptionCase& c : cases) {
        const QString name = QString::fromUtf8(c.window);
        QWidget* w = form->windows().show(name);
        ASSERT_TRUE(w) << c.window;
        QTest::qWait(50);
        auto* option = child<QAbstractButton>(w, c.option);
        ASSERT_TRUE(option) << c.window;
        for (Way way : c.ways) {
            SCOPED_TRACE(std::string(c.window) + " " + c.option + " by " + wayName(way));
            if (c.other) {
                child<QAbstractButton>(w, c.other)->click();
                ASSERT_FALSE(option->isChecked());
            }
            const QImage before = pictureOf(w);
            const bool checkedBefore = option->isChecked();
            if (c.other) {
                ASSERT_FALSE(c.reacted(w, before));
            }
            operate(option, way);
            EXPECT_NE(option->isChecked(), checkedBefore);
            EXPECT_TRUE(c.reacted(w, before));
        }
        w->close();
        QTest::qWait(20);
    }
}

// A view of the blue K-line window rewrites its list once per choice, whichever way it was chosen.
TEST_F(OptionReaction, AChoiceRunsItsHandlerOnce)
{
    load();
    QWidget* w = form->windows().show(QStringLiteral("蓝球走势"));
    ASSERT_TRUE(w);
    auto* list = child<QTextEdit>(w, "RichTextBox2");
    auto* first = child<QAbstractButton>(w, "Option1_0");
    auto* omissions = child<QAbstractButton>(w, "Option1_1");
    int changes = 0;
    QObject::connect(list, &QTextEdit::textChanged, [&changes] { ++changes; });
    std::map<Way, int> counted;
    for (Way way : {Way::MouseClick, Way::ToggleAction, Way::SpaceKey}) {
        first->click();
        changes = 0;
        operate(omissions, way);
        counted[way] = changes;
    }
    EXPECT_GT(counted[Way::MouseClick], 0);
    EXPECT_EQ(counted[Way::ToggleAction], counted[Way::MouseClick]);
    EXPECT_EQ(counted[Way::SpaceKey], counted[Way::MouseClick]);
    // Choosing the option that is already chosen changes nothing and runs nothing.
    changes = 0;
    omissions->setChecked(true);
    EXPECT_EQ(changes, 0);
}

}  // namespace
}  // namespace xylp::test
