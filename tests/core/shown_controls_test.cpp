// The keyboard and a screen reader reach only the controls a window shows: the arrow keys move an
// option group's choice only among the options of the page shown, and a button, option, check box
// or combo box on a hidden page offers a screen reader no action and performs none; on the page
// shown they work as before.
#include "charts/attributes2/ui/category_window.h"
#include "core/main_window_fixture.h"
#include "core/ui/window_registry.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <set>

namespace xylp::test {
namespace {

QAccessibleActionInterface* actionsOf(QWidget* w)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->actionInterface() : nullptr;
}

QString describe(const QString& window, const QAbstractButton* b)
{
    return window + u' ' + b->objectName() + QStringLiteral(" \"") + b->text() + u'"';
}

// The option groups of a window whose options lie on more than one page: a QButtonGroup, or the
// self-exclusive options of one parent.
std::vector<QList<QAbstractButton*>> groupsAcrossPages(QWidget* w)
{
    std::vector<QList<QAbstractButton*>> groups;
    for (QButtonGroup* g : w->findChildren<QButtonGroup*>()) groups.push_back(g->buttons());
    for (QWidget* parent : w->findChildren<QWidget*>()) {
        QList<QAbstractButton*> options;
        for (QAbstractButton* b : parent->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
            if (b->autoExclusive() && !b->group()) options << b;
        if (options.size() > 1) groups.push_back(options);
    }
    std::erase_if(groups, [](const QList<QAbstractButton*>& g) {
        const bool shown = std::any_of(g.begin(), g.end(), [](QAbstractButton* b) { return b->isVisible(); });
        const bool hidden = std::any_of(g.begin(), g.end(), [](QAbstractButton* b) { return !b->isVisible(); });
        return !(shown && hidden);
    });
    return groups;
}

class ShownControlsOnly : public MainWindowTest {
protected:
    void SetUp() override
    {
        load();
        form->show();
        QTest::qWait(50);
    }
};

TEST_F(ShownControlsOnly, AScreenReaderFindsNoActionOnAHiddenPage)
{
    std::set<QString> windowsWithHiddenButtons;
    int hiddenComboBoxes = 0;
    forEveryWindow([&](const QString& name, QWidget* w) {
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            if (b->isVisible()) continue;
            windowsWithHiddenButtons.insert(name);
            QAccessibleActionInterface* actions = actionsOf(b);
            ASSERT_TRUE(actions) << describe(name, b).toStdString();
            EXPECT_TRUE(actions->actionNames().isEmpty())
                << describe(name, b).toStdString() << " offers " << actions->actionNames().join(u',').toStdString();
        }
        for (QComboBox* c : w->findChildren<QComboBox*>()) {
            if (c->isVisible()) continue;
            ++hiddenComboBoxes;
            QAccessibleActionInterface* actions = actionsOf(c);
            ASSERT_TRUE(actions) << name.toStdString() << ' ' << c->objectName().toStdString();
            EXPECT_TRUE(actions->actionNames().isEmpty()) << name.toStdString() << ' ' << c->objectName().toStdString();
            actions->doAction(QAccessibleActionInterface::showMenuAction());  // sent anyway: no list opens
            EXPECT_FALSE(c->view()->isVisible()) << name.toStdString() << ' ' << c->objectName().toStdString();
            c->hidePopup();
        }
    });
    EXPECT_GT(hiddenComboBoxes, 0);
    // The windows with pages are among them.
    for (const char* name : {"form14", "Form34", "Form30", "Form23", "Form6", "Form33", "Form22", "Form1"})
        EXPECT_TRUE(windowsWithHiddenButtons.count(QString::fromUtf8(name))) << name;
}

// A press or toggle that a screen reader sends anyway changes nothing on a hidden page, and works on
// the page shown.
TEST_F(ShownControlsOnly, AScreenReaderActionOnAHiddenPageDoesNothing)
{
    struct Case {
        const char* window;
        const char* control;  // on a page that the window does not show when it opens
        QString action;
        std::function<void(QWidget*)> showPage;  // shows the control's page
    };
    const auto tab = [](int index) {
        return [index](QWidget* w) { w->findChild<QTabBar*>(QStringLiteral("TabStrip1"))->setCurrentIndex(index); };
    };
    const std::vector<Case> cases = {
        {"form14", "down", QAccessibleActionInterface::pressAction(), tab(1)},
        {"form14", "l_down", QAccessibleActionInterface::pressAction(), tab(2)},
        {"form14", "Check4_0", QAccessibleActionInterface::toggleAction(), tab(1)},
        {"Form34", "down", QAccessibleActionInterface::pressAction(), tab(1)},
        {"Form30", "Option4", QAccessibleActionInterface::toggleAction(),
         [](QWidget* w) { w->findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.control);
        QWidget* w = form->windows().show(QString::fromUtf8(c.window));
        ASSERT_TRUE(w);
        QTest::qWait(20);
        auto* b = w->findChild<QAbstractButton*>(QString::fromUtf8(c.control));
        ASSERT_TRUE(b);
        ASSERT_FALSE(b->isVisible());
        QSignalSpy clicked(b, &QAbstractButton::clicked), toggled(b, &QAbstractButton::toggled);
        actionsOf(b)->doAction(c.action);
        QTest::qWait(150);  // a press is animated before it clicks
        EXPECT_EQ(clicked.count(), 0);
        EXPECT_EQ(toggled.count(), 0);

        c.showPage(w);
        QTest::qWait(20);
        ASSERT_TRUE(b->isVisible());
        EXPECT_TRUE(actionsOf(b)->actionNames().contains(c.action));
        // (Should it not click, the failure tells whether the press began and whether the process's
        // timers ran meanwhile: a timer of the test's own beside the press's.)
        int ticks = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
        tick.start(100);
        QElapsedTimer waited;
        waited.start();
        actionsOf(b)->doAction(c.action);
        // The animated press clicks once its animation has run, later on a busy machine.
        EXPECT_TRUE(QTest::qWaitFor([&] { return clicked.count() + toggled.count() > 0; }, 5000))
            << "pressed down: " << b->isDown() << "; the test's own 100 ms timer ran " << ticks << " times in "
            << waited.elapsed() << " ms";
        w->close();
        QTest::qWait(10);
    }
}

// 分类走势: the eighteen options are one group, nine on each page. Down twice from red 分类1
// chooses red 分类3; the blue page's options and chart are left alone.
TEST_F(ShownControlsOnly, ArrowKeysStayOnTheCategoryPageShown)
{
    auto* w = qobject_cast<Form30*>(form->windows().show(QStringLiteral("Form30")));
    ASSERT_TRUE(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    const CategoryChart blueBefore = w->lastChart(true);
    auto* red1 = w->findChild<QAbstractButton*>(QStringLiteral("Option1"));
    auto* red3 = w->findChild<QAbstractButton*>(QStringLiteral("Option3"));
    ASSERT_TRUE(red1 && red3);
    QTest::mouseClick(red1, Qt::LeftButton, {}, QPoint(6, red1->height() / 2));
    ASSERT_TRUE(red1->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_TRUE(red3->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), red3);
    EXPECT_EQ(w->category_text().toStdString(), w->findChild<QLineEdit*>(QStringLiteral("Text1_2"))->text().trimmed().toStdString());
    for (int n : {4, 5, 6, 13, 14, 15, 16, 17, 18})
        EXPECT_FALSE(w->findChild<QAbstractButton*>(QStringLiteral("Option%1").arg(n))->isChecked()) << n;
    EXPECT_EQ(w->lastChart(true).points.size(), blueBefore.points.size());
    EXPECT_EQ(w->lastChart(true).top, blueBefore.top);
}

// Every option group of every window whose options lie on more than one page: from each option
// shown, every arrow key leaves the choice and the focus on an option shown.
TEST_F(ShownControlsOnly, ArrowKeysMoveOnlyAmongTheOptionsShown)
{
    std::set<QString> windowsWithSuchGroups;
    forEveryWindow([&](const QString& name, QWidget* w) {
        const auto groups = groupsAcrossPages(w);
        if (groups.empty()) return;
        windowsWithSuchGroups.insert(name);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w)) << name.toStdString();
        for (const QList<QAbstractButton*>& group : groups) {
            for (QAbstractButton* from : group) {
                if (!from->isVisible() || !from->isEnabled()) continue;
                for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left}) {
                    SCOPED_TRACE(describe(name, from).toStdString() + " key " + std::to_string(int(key)));
                    from->click();
                    from->setFocus();
                    QTest::keyClick(from, key);
                    QWidget* focus = QApplication::focusWidget();
                    ASSERT_TRUE(focus);
                    EXPECT_TRUE(focus->isVisible()) << focus->objectName().toStdString();
                    for (QAbstractButton* b : group)
                        EXPECT_FALSE(b->isChecked() && !b->isVisible()) << "chose the hidden " << b->objectName().toStdString();
                }
            }
        }
    });
    EXPECT_TRUE(windowsWithSuchGroups.count(QStringLiteral("Form30")));
}

}  // namespace
}  // namespace xylp::test
