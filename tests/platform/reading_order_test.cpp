// Tab and Shift+Tab in reading order: a window's controls, made in any order, are visited top to
// bottom and left to right, frame by frame, only on the page shown; a window opens with the focus
// on its first control; a grid passes Tab on while its arrow keys move inside it.
#include "platform/ui/flex_grid.h"
#include "platform/ui/reading_order.h"
#include "platform/ui/virtual_grid.h"
#include "support/placed_widget.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

namespace xylp::test {
namespace {

// A window whose controls are made in no particular order:
//   a (text box)               b (button, a little higher)
//   [frame: c1  s (spin box)]  d (button beside the frame's top)
//   [       c2              ]
//                              e (button lower down)
//   [tabs: page 1: p1 | page 2: p2]
//   grid                       z (button)
// A label and a button that takes no focus are no stops.
struct Window {
    QWidget top;
    std::map<QString, QWidget*> at;

    Window()
    {
        top.resize(420, 420);
        at["z"] = put<QPushButton>(&top, "z", {300, 300, 80, 24});
        at["grid"] = put<FlexGrid>(&top, "grid", {10, 300, 250, 100});
        auto* tabs = put<QTabWidget>(&top, "tabs", {10, 190, 380, 90});
        auto* page1 = new QWidget;
        auto* page2 = new QWidget;
        at["p2"] = put<QLineEdit>(page2, "p2", {10, 10, 100, 20});
        at["p1"] = put<QLineEdit>(page1, "p1", {10, 10, 100, 20});
        tabs->addTab(page1, QStringLiteral("一"));
        tabs->addTab(page2, QStringLiteral("二"));
        at["tabbar"] = tabs->tabBar();
        at["e"] = put<QPushButton>(&top, "e", {220, 150, 80, 24});
        at["d"] = put<QPushButton>(&top, "d", {220, 52, 80, 24});
        auto* frame = put<QGroupBox>(&top, "frame", {10, 45, 190, 120});
        at["c2"] = put<QCheckBox>(frame, "c2", {10, 60, 80, 20});
        at["s"] = put<QSpinBox>(frame, "s", {100, 22, 60, 24});
        at["c1"] = put<QCheckBox>(frame, "c1", {10, 25, 80, 20});
        put<QLabel>(&top, "label", {120, 10, 60, 20});
        put<QPushButton>(&top, "mouse only", {330, 10, 60, 20})->setFocusPolicy(Qt::NoFocus);
        at["b"] = put<QPushButton>(&top, "b", {220, 7, 80, 24});
        at["a"] = put<QLineEdit>(&top, "a", {10, 10, 100, 20});
    }

    QString nameOf(QWidget* w) const
    {
        for (const auto& [name, widget] : at)
            if (widget == w || (widget->isAncestorOf(w) && !qobject_cast<QTabBar*>(w))) return name;
        return w ? QStringLiteral("?") + w->objectName() : QStringLiteral("(nothing)");
    }

    // The controls Tab comes to, `presses` times from the focus.
    std::string tabs(int presses, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QStringList seen;
        for (int i = 0; i < presses; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
            seen << nameOf(QApplication::focusWidget());
        }
        return seen.join(' ').toStdString();
    }

    std::string focus() const { return nameOf(QApplication::focusWidget()).toStdString(); }

    void show()
    {
        top.show();
        top.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&top));
    }
};

TEST(ReadingOrder, OrdersControlsByRowsThenColumnsFrameByFrame)
{
    Window w;
    w.show();
    QStringList order;
    for (QWidget* c : readingOrder(&w.top)) order << w.nameOf(c);
    EXPECT_EQ(order.join(' ').toStdString(), "a b c1 s c2 d e tabbar p1 p2 grid z");
}

TEST(ReadingOrder, AWindowOpensOnItsFirstControlAndTabWalksInReadingOrder)
{
    Window w;
    w.show();
    EXPECT_EQ(w.focus(), "a");
    // The hidden page's box is passed over.
    EXPECT_EQ(w.tabs(12), "b c1 s c2 d e tabbar p1 grid z a b");
    EXPECT_EQ(w.tabs(12, Qt::ShiftModifier), "a z grid p1 tabbar e d c2 s c1 b a");
}

TEST(ReadingOrder, ControlsShownLaterAndThePageShownTakeTheirPlaces)
{
    Window w;
    auto* late = put<QPushButton>(&w.top, "late", {120, 8, 60, 24});
    late->hide();
    w.at["late"] = late;
    w.show();
    late->show();
    qobject_cast<QTabWidget*>(w.top.findChild<QTabWidget*>(QStringLiteral("tabs")))->setCurrentIndex(1);
    w.at["e"]->move(330, 380);  // now the last control
    w.at["a"]->setFocus();
    EXPECT_EQ(w.tabs(5), "late b c1 s c2");
    w.at["tabbar"]->setFocus();
    EXPECT_EQ(w.tabs(3), "p2 grid z");
    EXPECT_EQ(w.tabs(2), "e a");
}

// The grids leave by Tab and Shift+Tab; inside them the arrow keys move the current cell.
TEST(ReadingOrder, TabLeavesAGridAndTheArrowKeysMoveInsideIt)
{
    Window w;
    auto* virtualGrid = put<VirtualGrid>(&w.top, "virtual", {270, 300, 25, 60});
    virtualGrid->setHeaders({QStringLiteral("号")});
    virtualGrid->setSource({3, [](long long i, int) { return QString::number(i); }, {}});
    w.at["virtual"] = virtualGrid;
    auto* grid = static_cast<FlexGrid*>(w.at["grid"]);
    grid->setRows(4);
    grid->setCols(4);
    w.show();

    grid->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(grid->currentIndex().isValid()) << "the focus picked a cell";
    QTest::keyClick(grid, Qt::Key_Right);  // picks the first data cell
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, 1));
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(grid->Col(), 2);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(w.tabs(1), "virtual");
    EXPECT_EQ(w.tabs(1), "z");
    EXPECT_EQ(w.tabs(2, Qt::ShiftModifier), "virtual grid");
    EXPECT_EQ(w.tabs(1, Qt::ShiftModifier), "p1");
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), 2);
}

// A grid that walks its own cells with Tab (a table with tab-key navigation on) keeps Tab: the key
// moves its current cell, not the focus.
TEST(ReadingOrder, AGridThatTakesTabForItsCellsKeepsIt)
{
    Window w;
    auto* cells = put<QTableWidget>(&w.top, "cells", {270, 300, 25, 60});
    cells->setRowCount(2);
    cells->setColumnCount(2);
    cells->setTabKeyNavigation(true);
    w.at["cells"] = cells;
    w.show();
    cells->setFocus(Qt::TabFocusReason);
    cells->setCurrentCell(0, 0);
    EXPECT_EQ(w.tabs(1), "cells");
    EXPECT_EQ(cells->currentIndex(), cells->model()->index(0, 1));
    EXPECT_EQ(w.tabs(1), "cells");
    EXPECT_EQ(cells->currentIndex(), cells->model()->index(1, 0));
    EXPECT_EQ(w.tabs(1, Qt::ShiftModifier), "cells");
    EXPECT_EQ(cells->currentIndex(), cells->model()->index(0, 1));
}

// An exclusive group of options is one stop: Tab and Shift+Tab into it land on its chosen option
// (wherever the option that last had the focus stands), and with none chosen on the option Tab
// comes to first; the arrow keys choose as they move.
TEST(ReadingOrder, TabIntoAnOptionGroupLandsOnItsChosenOption)
{
    QWidget top;
    top.resize(300, 200);
    auto* before = put<QLineEdit>(&top, "before", {10, 10, 100, 20});
    auto* frame = put<QGroupBox>(&top, "frame", {10, 40, 200, 110});
    std::vector<QRadioButton*> options;
    for (int i = 0; i < 3; ++i) options.push_back(put<QRadioButton>(frame, "option", {10, 20 + 30 * i, 100, 20}));
    auto* after = put<QPushButton>(&top, "after", {10, 160, 80, 24});
    top.show();
    top.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&top));
    const auto tab = [](Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        return QApplication::focusWidget();
    };

    before->setFocus();
    EXPECT_EQ(tab(), options[0]) << "none chosen: the first option";
    QTest::keyClick(options[0], Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), options[1]);
    EXPECT_TRUE(options[1]->isChecked()) << "the arrow key chose as it moved";

    options[2]->setChecked(true);  // chosen by the program: the focus last was on options[1]
    before->setFocus();
    EXPECT_EQ(tab(), options[2]);
    EXPECT_EQ(tab(), after);
    EXPECT_EQ(tab(Qt::ShiftModifier), options[2]);
    EXPECT_EQ(tab(Qt::ShiftModifier), before);
    options[0]->setChecked(true);
    after->setFocus();
    EXPECT_EQ(tab(Qt::ShiftModifier), options[0]);
    QTest::keyClick(options[0], Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), options[1]);
    EXPECT_TRUE(options[1]->isChecked());
}

// Tab changes nothing it passes: leaving an editable combo box whose text the program set (to an
// entry other than its current one) reports no choice, and Tab onto a chosen option clicks nothing;
// a text the user typed is still reported chosen on leaving, as a choice.
TEST(ReadingOrder, TabPastAComboBoxAndOntoAChosenOptionChoosesNothing)
{
    struct Case {
        const char* what;
        bool typed;        // the user typed the text, else the program set it
        const char* text;  // the box's text when Tab leaves it
        int activated;     // how often the box reports a choice
        int current;       // its current entry afterwards
    };
    const Case cases[] = {
        {"the program's text of an entry", false, "2", 0, 1},
        {"the program's text of no entry", false, "9", 0, 0},
        {"the user's text of an entry", true, "3", 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget top;
        top.resize(300, 120);
        auto* box = put<QComboBox>(&top, "box", {10, 10, 80, 24});
        box->setEditable(true);
        box->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        auto* option = put<QRadioButton>(&top, "option", {10, 50, 100, 20});
        option->setChecked(true);
        QSignalSpy chosen(box, &QComboBox::activated), clicked(option, &QRadioButton::clicked);
        top.show();
        top.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&top));
        box->setFocus(Qt::TabFocusReason);
        if (c.typed) {
            box->lineEdit()->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(c.text));
        } else {
            box->setCurrentText(QString::fromLatin1(c.text));
        }
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), option);
        EXPECT_EQ(chosen.count(), c.activated);
        EXPECT_EQ(box->currentIndex(), c.current);
        EXPECT_EQ(box->currentText(), QString::fromLatin1(c.text));
        EXPECT_EQ(clicked.count(), 0);
    }
}

}  // namespace
}  // namespace xylp::test
