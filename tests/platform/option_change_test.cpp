// The reaction of option buttons and check boxes: once per change of state, however it is made.
#include "platform/ui/option_change.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace xylp {
namespace {

// Drives a button through its accessible interface, as a screen reader would, with no key or mouse
// event.
void accessibleAction(QAbstractButton* b, const QString& action)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(b);
    // A failed assertion returns from this helper only; the calling test goes on and fails at its
    // own checks.
    ASSERT_TRUE(iface && iface->actionInterface());
    iface->actionInterface()->doAction(action);
}

// The two buttons share a parent, so Qt makes them exclusive: choosing one releases the other.
TEST(OptionChange, AnOptionButtonReactsOnceToBeingChosenHoweverItIsChosen)
{
    QWidget window;
    auto* a = new QRadioButton(QStringLiteral("甲"), &window);
    auto* b = new QRadioButton(QStringLiteral("乙"), &window);
    b->move(0, 40);
    a->setChecked(true);
    int runsA = 0, runsB = 0;
    onOptionChange(a, &window, [&] { ++runsA; });
    onOptionChange(b, &window, [&] { ++runsB; });
    window.show();

    // The toggle action and setChecked change the state without a clicked signal, while the key
    // and the mouse give both toggled and clicked. Each way must still count once.
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"accessibility toggle", [&] { accessibleAction(b, QAccessibleActionInterface::toggleAction()); }},
        {"space key", [&] { QTest::keyClick(b, Qt::Key_Space); }},
        {"mouse click", [&] { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }},
        {"program", [&] { b->setChecked(true); }},
    };
    for (const auto& [name, choose] : ways) {
        SCOPED_TRACE(name);
        // Going back to the first button runs its handler from the second round on, so the
        // counters are cleared after this, not before.
        a->setChecked(true);
        runsA = runsB = 0;
        choose();
        EXPECT_TRUE(b->isChecked());
        EXPECT_EQ(runsB, 1);
        EXPECT_EQ(runsA, 0);  // the option released by the choice does not react
    }
    // Setting the chosen one again is no change; clicking it is a click, which reacts once.
    runsB = 0;
    b->setChecked(true);
    // Qt refuses to uncheck the chosen button of an exclusive set, so this toggle leaves it
    // chosen.
    accessibleAction(b, QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(runsB, 0);
    // This click emits clicked but no toggled, as the state stays the same.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    EXPECT_EQ(runsB, 1);
    EXPECT_EQ(runsA, 0);
}

TEST(OptionChange, ACheckBoxReactsOnceToEveryTickAndClear)
{
    QWidget window;
    auto* box = new QCheckBox(QStringLiteral("丙"), &window);
    int runs = 0;
    std::vector<bool> seen;
    onOptionChange(box, &window, [&] {
        ++runs;
        // The state is read inside the handler, which must therefore run after the change.
        seen.push_back(box->isChecked());
    });
    window.show();
    accessibleAction(box, QAccessibleActionInterface::toggleAction());
    accessibleAction(box, QAccessibleActionInterface::pressAction());
    // Waits at most 50 times 20 ms; the space key must come after the press has cleared the box,
    // or the order in seen would differ.
    for (int i = 0; i < 50 && runs < 2; ++i) QTest::qWait(20);  // a press is animated before it clicks
    EXPECT_EQ(runs, 2);
    QTest::keyClick(box, Qt::Key_Space);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    box->setChecked(true);
    EXPECT_EQ(runs, 5);
    // Toggle ticks, press clears, space ticks, the mouse clears, setChecked ticks.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false, true}));
}

TEST(OptionChange, AChangeTheHandlerMakesToItsOwnBoxDoesNotRunItAgain)
{
    QWidget window;
    auto* box = new QCheckBox(QStringLiteral("丁"), &window);
    int runs = 0;
    // The inner setChecked changes the state again while the handler is running; reacting to it
    // too would make runs 2.
    onOptionChange(box, &window, [&] {
        ++runs;
        box->setChecked(false);  // the handler undoes the tick
    });
    box->setChecked(true);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(box->isChecked());
}

TEST(OptionChange, AGroupPassesTheChosenButtonsId)
{
    QWidget window;
    QButtonGroup group;
    // The ids are given explicitly, 0 to 2, and match the button texts.
    for (int i = 0; i < 3; ++i) group.addButton(new QRadioButton(QString::number(i), &window), i);
    std::vector<int> chosen;
    onOptionChange(&group, &window, [&](int id) { chosen.push_back(id); });
    group.button(2)->setChecked(true);
    accessibleAction(group.button(1), QAccessibleActionInterface::toggleAction());
    group.button(0)->click();
    // Each choice after the first also releases a button, whose id must not appear here.
    EXPECT_EQ(chosen, (std::vector<int>{2, 1, 0}));
}

}  // namespace
}  // namespace xylp
