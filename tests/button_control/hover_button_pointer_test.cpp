// Pointer sequences on a hover button: scripted pointer, manual timer ticks, logged events.
#include "button_harness.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

// Drives a hover button through a harness and compares the log of raised events with a script.
// Each table row is a list of steps that run() turns into harness calls, carrying the held mouse
// buttons along; names() then strips the log to event names for the comparison. The final hover,
// press and timer states are checked as well. The later tests call the harness directly for
// coordinates, edges, the disabled state, the real timer and hiding.
enum class Act { In, Arrive, Out, PressL, PressR, PressM, ReleaseL, ReleaseR, ReleaseM, ReleaseLOut, Tick };

// The two flags describe the button after the last step, not at its peak. Leaving is noticed on a
// tick, so a row that ends in Out without Tick still expects both to be true.
struct PointerCase {
    const char* name;
    std::vector<Act> acts;
    QStringList events;  // event names in order (arguments dropped)
    bool hoveringAfter;
    bool timerAfter;
};

// The caller owns held and must pass the same variable for every step of a sequence, because moves
// report the buttons still down. After PressL, for example, Out moves with LeftButton set, which
// makes it a drag.
void run(ButtonHarness& h, Act a, Qt::MouseButtons& held)
{
    switch (a) {
    case Act::In: h.move(h.inside(), held); break;
    case Act::Arrive: h.arrive(h.inside()); break;
    case Act::Out: h.move(h.outside(), held); break;
    case Act::PressL: held |= Qt::LeftButton; h.press(Qt::LeftButton, h.inside()); break;
    case Act::PressR: held |= Qt::RightButton; h.press(Qt::RightButton, h.inside()); break;
    case Act::PressM: held |= Qt::MiddleButton; h.press(Qt::MiddleButton, h.inside()); break;
    case Act::ReleaseL: held &= ~Qt::LeftButton; h.release(Qt::LeftButton, h.inside()); break;
    case Act::ReleaseR: held &= ~Qt::RightButton; h.release(Qt::RightButton, h.inside()); break;
    case Act::ReleaseM: held &= ~Qt::MiddleButton; h.release(Qt::MiddleButton, h.inside()); break;
    // Unlike the other releases this one happens outside the button, which is how a press gets
    // abandoned without a click.
    case Act::ReleaseLOut: held &= ~Qt::LeftButton; h.release(Qt::LeftButton, h.outside()); break;
    case Act::Tick: h.tick(); break;
    }
}

// Keeps the text before the first space, so "MouseMove 0 0 30 45" becomes "MouseMove" and rows
// need no coordinates.
QStringList names(const QStringList& log)
{
    QStringList out;
    for (const QString& line : log) out << line.section(u' ', 0, 0);
    return out;
}

using A = Act;
// In the second row Out logs nothing, Tick logs OnMouseLeave, the second In logs a new MouseMove,
// and the release logs CLICKED before MouseUp. A press with no entry before it gives MouseDown
// alone, so the order of steps matters as much as their number.
const PointerCase kCases[] = {
    {"press, leave, release outside: no click", {A::In, A::PressL, A::Out, A::Tick, A::ReleaseLOut},
     {"MouseMove", "MouseDown", "OnMouseLeave"}, false, false},
    {"press, leave, return, release: click", {A::In, A::PressL, A::Out, A::Tick, A::In, A::ReleaseL},
     {"MouseMove", "MouseDown", "OnMouseLeave", "MouseMove", "CLICKED", "MouseUp"}, true, true},
    {"plain left click", {A::In, A::PressL, A::Tick, A::ReleaseL},
     {"MouseMove", "MouseDown", "CLICKED", "MouseUp"}, true, true},
    {"right click: down and up only", {A::In, A::PressR, A::ReleaseR},
     {"MouseMove", "MouseDown", "MouseUp"}, true, true},
    {"middle click: down and up only", {A::In, A::PressM, A::ReleaseM},
     {"MouseMove", "MouseDown", "MouseUp"}, true, true},
    {"press and release without a move first", {A::PressL, A::ReleaseL}, {"MouseDown"}, false, false},
    {"the pointer comes to rest over it (a window above closed), then a click",
     {A::Arrive, A::PressL, A::ReleaseL}, {"MouseMove", "MouseDown", "CLICKED", "MouseUp"}, true, true},
    {"arriving and then moving is one entry", {A::Arrive, A::In, A::Tick}, {"MouseMove"}, true, true},
    {"one MouseMove per entry", {A::In, A::In, A::In, A::Tick, A::Out, A::Tick, A::In, A::In},
     {"MouseMove", "OnMouseLeave", "MouseMove"}, true, true},
    {"moving out alone raises nothing before the tick", {A::In, A::Out}, {"MouseMove"}, true, true},
    {"leave then release outside, then enter again", {A::In, A::PressL, A::Out, A::Tick, A::ReleaseLOut, A::In},
     {"MouseMove", "MouseDown", "OnMouseLeave", "MouseMove"}, true, true},
};

class PointerSequence : public ::testing::TestWithParam<PointerCase> {};

TEST_P(PointerSequence, RaisesTheEventsOfItsRules)
{
    const PointerCase& c = GetParam();
    ButtonHarness h;
    Qt::MouseButtons held;
    for (Act a : c.acts) run(h, a, held);
    EXPECT_EQ(names(h.log()), c.events) << c.name;
    EXPECT_EQ(h.button().hovering(), c.hoveringAfter);
    // Holds for every row, so a new row has to release whatever it presses.
    EXPECT_FALSE(h.button().isPressed());
    EXPECT_EQ(h.button().hoverTimerActive(), c.timerAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, PointerSequence, ::testing::ValuesIn(kCases));

TEST(HoverButtonPointer, ReportsButtonShiftAndPlaceInTwips)
{
    ButtonHarness h;
    h.move({2, 3});
    h.press(Qt::RightButton, {4, 5});
    h.release(Qt::RightButton, {6, 7});
    // Places are pixels times 15: (2, 3) gives 30 45 and (6, 7) gives 90 105. The first number is
    // the button, 0 for a plain move and 2 for the right one.
    EXPECT_EQ(h.log(), (QStringList{"MouseMove 0 0 30 45", "MouseDown 2 0 60 75", "MouseUp 2 0 90 105"}));
}

TEST(HoverButtonPointer, TheColumnAndRowJustPastTheLastPixelCountAsInside)
{
    ButtonHarness h(QSize(40, 20));
    // A 40 by 20 button has pixels 0 to 39 and 0 to 19, so this point is one past the last in both
    // directions and still counts. 41, 21 and -1 do not.
    h.move({40, 20});
    EXPECT_TRUE(h.button().hovering());
    // Only places the pointer; the tick after it is what makes the button look.
    h.pointAt({40, 0});
    h.tick();
    EXPECT_TRUE(h.button().hovering());
    h.pointAt({41, 10});
    h.tick();
    EXPECT_FALSE(h.button().hovering());
    h.move({10, 21});
    EXPECT_FALSE(h.button().hovering());
    h.move({-1, 10});
    EXPECT_FALSE(h.button().hovering());
    EXPECT_EQ(names(h.log()), (QStringList{"MouseMove", "OnMouseLeave"}));
}

TEST(HoverButtonPointer, DisabledButtonRaisesNothingAndStaysAtRest)
{
    ButtonHarness h;
    h.button().setEnabled(false);
    Qt::MouseButtons held;
    for (Act a : {Act::In, Act::PressL, Act::ReleaseL}) run(h, a, held);
    EXPECT_TRUE(h.log().isEmpty());
    EXPECT_FALSE(h.button().hovering());
    EXPECT_FALSE(h.button().isPressed());
    EXPECT_FALSE(h.button().hoverTimerActive());
}

TEST(HoverButtonPointer, RealTimerNoticesTheLeave)
{
    ButtonHarness h;
    h.move(h.inside());
    ASSERT_TRUE(h.button().hoverTimerActive());
    h.pointAt(h.outside());
    // Bounds the wait at two seconds, so a timer that never fires fails the expectations below and
    // does not hang the run.
    QDeadlineTimer deadline(2000);
    while (h.button().hovering() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(names(h.log()), (QStringList{"MouseMove", "OnMouseLeave"}));
    EXPECT_FALSE(h.button().hoverTimerActive());
}

TEST(HoverButtonPointer, HidingTheWindowStopsTheLeaveTimer)
{
    ButtonHarness h;
    // Two different icons let the test see that hiding also puts the normal one back.
    h.button().setButtonIcon(filled(16, 16, Qt::green));
    h.button().setButtonIcon_MouseMove(filled(16, 16, Qt::blue));
    h.move(h.inside());
    ASSERT_TRUE(h.button().hoverTimerActive());
    h.host().hide();  // the pointer is still where the button was
    EXPECT_FALSE(h.button().hoverTimerActive());
    EXPECT_FALSE(h.button().hovering());
    EXPECT_EQ(h.button().ButtonIcon().toImage(), filled(16, 16, Qt::green).toImage());
    h.host().show();
    h.move(h.inside());
    // No OnMouseLeave appears, since hiding ends the hover silently, yet the next move counts as a
    // fresh entry.
    EXPECT_EQ(names(h.log()), (QStringList{"MouseMove", "MouseMove"}));
}

}  // namespace
}  // namespace xylp::test
