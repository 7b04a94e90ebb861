// The keyboard on a hover button: Tab and Shift+Tab stop at an enabled one (a click does not take
// the focus), the focused button shows the raised edge and a dotted frame, and Space or Enter
// raises CLICKED alone, as a left-button release over it does.
#include "button_harness.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

// A host holding a text box, the button and a second text box, in that order, shown and active.
struct KeyHost : ButtonHarness {
    QLineEdit* before = new QLineEdit(&host());
    QLineEdit* after = new QLineEdit(&host());

    KeyHost() : ButtonHarness(QSize(80, 24))
    {
        host().resize(300, 80);
        before->setGeometry(0, 20, 15, 20);
        after->setGeometry(150, 20, 60, 20);
        before->show();
        after->show();
        host().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&host()));
    }
};

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat;
    QStringList events;
};

const KeyCase kKeys[] = {
    {"Space", Qt::Key_Space, Qt::NoModifier, false, {"CLICKED"}},
    {"Enter", Qt::Key_Return, Qt::NoModifier, false, {"CLICKED"}},
    {"Enter of the keypad", Qt::Key_Enter, Qt::KeypadModifier, false, {"CLICKED"}},
    {"a held key repeats nothing", Qt::Key_Space, Qt::NoModifier, true, {}},
    {"Shift+Space", Qt::Key_Space, Qt::ShiftModifier, false, {}},
    {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier, false, {}},
    {"a letter", Qt::Key_A, Qt::NoModifier, false, {}},
    {"an arrow", Qt::Key_Down, Qt::NoModifier, false, {}},
};

TEST(HoverButtonKeys, SpaceAndEnterRaiseClickedAloneOtherKeysNothing)
{
    for (const KeyCase& c : kKeys) {
        SCOPED_TRACE(c.name);
        KeyHost h;
        h.button().setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(h.button().hasFocus());
        QTest::sendKeyEvent(QTest::KeyAction::Press, &h.button(), c.key, QString(), c.modifiers);
        if (c.autoRepeat) {
            h.log().clear();
            QKeyEvent repeat(QEvent::KeyPress, c.key, c.modifiers, QString(), true);
            QApplication::sendEvent(&h.button(), &repeat);
        }
        QTest::sendKeyEvent(QTest::KeyAction::Release, &h.button(), c.key, QString(), c.modifiers);
        EXPECT_EQ(h.log(), c.events);
        EXPECT_FALSE(h.button().hovering());
        EXPECT_FALSE(h.button().isPressed());
        EXPECT_FALSE(h.button().hoverTimerActive());
    }
}

TEST(HoverButtonKeys, TabAndShiftTabStopAtAnEnabledButtonAndAClickTakesNoFocus)
{
    KeyHost h;
    h.before->setFocus();
    QTest::keyClick(h.before, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &h.button());
    QTest::keyClick(&h.button(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), h.after);
    QTest::keyClick(h.after, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), &h.button());

    // A disabled button is no stop.
    h.before->setFocus();
    h.button().setEnabled(false);
    QTest::keyClick(h.before, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), h.after);
    h.button().setEnabled(true);

    // The mouse behaves as before: a click raises its events and leaves the focus where it was.
    h.move(h.inside());
    h.press(Qt::LeftButton, h.inside());
    h.release(Qt::LeftButton, h.inside());
    EXPECT_EQ(QApplication::focusWidget(), h.after);
    QStringList names;
    for (const QString& line : h.log()) names << line.section(u' ', 0, 0);
    EXPECT_EQ(names, (QStringList{"MouseMove", "MouseDown", "CLICKED", "MouseUp"}));
}

// The face with the focus: the raised edge of the pointer's look, and a dotted frame in the caption's
// colour inside it; without the focus the face is as it was.
TEST(HoverButtonKeys, FocusShowsTheRaisedEdgeAndADottedFrame)
{
    KeyHost h;
    const QPalette pal = h.button().palette();
    h.button().setButtonTextColor(OleColor::rgb(255, 0, 0));
    h.before->setFocus();
    const QImage rest = h.face();
    h.button().setFocus(Qt::TabFocusReason);
    const QImage focused = h.face();
    EXPECT_EQ(focused.pixelColor(0, 0).rgb(), pal.color(QPalette::Midlight).rgb());
    EXPECT_EQ(focused.pixelColor(79, 23).rgb(), pal.color(QPalette::Shadow).rgb());
    int red = 0, face = 0;
    for (int x = 3; x < 77; ++x) {
        const QRgb top = focused.pixelColor(x, 3).rgb();
        red += top == qRgb(255, 0, 0) ? 1 : 0;
        face += top == rest.pixelColor(x, 3).rgb() ? 1 : 0;
    }
    EXPECT_GT(red, 20) << "no frame in the caption's colour";
    EXPECT_GT(face, 20) << "the frame is not dotted";

    // Under the pointer and then away from it, the focused button keeps its focus look.
    h.move(h.inside());
    h.pointAt(h.outside());
    h.tick();
    EXPECT_EQ(h.face(), focused);
    h.after->setFocus();
    EXPECT_EQ(h.face(), rest);
}

}  // namespace
}  // namespace xylp::test
