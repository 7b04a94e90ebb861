// UpDown: arrows beside a number box that step its value without showing a value of their own.
#include "platform/ui/up_down.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

// A box and its arrows, 300 twips wide, as a window places them.
struct BoxWithArrows {
    QWidget window;
    QLineEdit* box = new QLineEdit(&window);
    UpDown* arrows = new UpDown(&window);
    BoxWithArrows()
    {
        box->setGeometry(10, 10, 53, 24);
        arrows->setGeometry(63, 10, 20, 24);
        QObject::connect(arrows, &QSpinBox::valueChanged, box, [this](int v) { box->setText(QString::number(v)); });
        window.resize(120, 50);
        window.show();
    }
};

TEST(UpDown, StepsByItsArrowsAndKeysAndShowsNoValueOfItsOwn)
{
    BoxWithArrows f;
    UpDown& arrows = *f.arrows;
    arrows.setValue(5);
    EXPECT_FALSE(arrows.findChild<QLineEdit*>()->isVisible());

    QTest::keyClick(&arrows, Qt::Key_Up);
    EXPECT_EQ(arrows.value(), 6);
    QTest::keyClick(&arrows, Qt::Key_Down);
    QTest::keyClick(&arrows, Qt::Key_Down);
    EXPECT_EQ(arrows.value(), 4);
    QTest::keyClick(&arrows, Qt::Key_PageUp);
    EXPECT_EQ(arrows.value(), 14);
    QTest::keyClicks(&arrows, QStringLiteral("7"));  // no typing into the hidden value
    EXPECT_EQ(arrows.value(), 14);
    EXPECT_EQ(f.box->text(), QStringLiteral("14"));

    // A click on each arrow, where the style draws it.
    QStyleOptionSpinBox opt;
    opt.initFrom(&arrows);
    opt.buttonSymbols = arrows.buttonSymbols();
    opt.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame;
    for (const auto& [part, after] : {std::pair{QStyle::SC_SpinBoxUp, 15}, std::pair{QStyle::SC_SpinBoxDown, 14}}) {
        const QRect at = arrows.style()->subControlRect(QStyle::CC_SpinBox, &opt, part, &arrows);
        ASSERT_FALSE(at.isEmpty());
        QTest::mouseClick(&arrows, Qt::LeftButton, {}, at.center());
        EXPECT_EQ(arrows.value(), after);
    }
}

// Tab reaches the arrows themselves (not their hidden field), so the keys above can step them.
TEST(UpDown, TabReachesTheArrows)
{
    BoxWithArrows f;
    f.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.window));
    f.box->setFocus();
    QTest::keyClick(f.box, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.arrows);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(f.box->text(), QStringLiteral("1"));
}

}  // namespace
}  // namespace xylp::test
