// The menu bar with keys alone, as on Windows: F10 or Alt alone highlights the bar's first entry,
// drawn highlighted, and opens no menu; Left and Right move the highlight over every entry; Down or
// Enter opens the highlighted entry's menu on its first entry; Enter runs an entry without one;
// Escape leaves the bar. Leaving it, by Escape or through a message box a command showed, gives the
// focus back to the control that had it.
#include "platform/ui/scripted_seam.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace xylp {
namespace {

// 文件 (退出) | 升级 | 统计 (组合, 分形) | 消息, which shows a message box
struct Window {
    QMainWindow main;
    QLineEdit* first = new QLineEdit;
    QPushButton* second = new QPushButton(QStringLiteral("计算"));
    std::vector<QAction*> entries;
    QAction* combine = nullptr;
    QAction* fractal = nullptr;
    QAction* message = nullptr;

    Window()
    {
        auto* central = new QWidget;
        auto* box = new QVBoxLayout(central);
        box->addWidget(first);
        box->addWidget(second);
        main.setCentralWidget(central);
        QMenuBar* bar = main.menuBar();
        QMenu* file = bar->addMenu(QStringLiteral("文件"));
        file->addAction(QStringLiteral("退出"));
        entries.push_back(file->menuAction());
        entries.push_back(bar->addAction(QStringLiteral("升级")));
        QMenu* stats = bar->addMenu(QStringLiteral("统计"));
        combine = stats->addAction(QStringLiteral("组合"));
        fractal = stats->addAction(QStringLiteral("分形"));
        entries.push_back(stats->menuAction());
        message = bar->addAction(QStringLiteral("消息"));
        entries.push_back(message);
        QObject::connect(message, &QAction::triggered, &main, [this] {
            QMessageBox box(QMessageBox::NoIcon, QStringLiteral("提示"), QStringLiteral("无法打开网页"), QMessageBox::Ok, &main);
            box.exec();
        });
        main.resize(500, 300);
        main.show();
        main.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
    }

    QMenuBar* bar() { return main.menuBar(); }
    static QMenu* openMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

    // A key where the keyboard sends it: to an open menu, else to the focus.
    static void press(int key)
    {
        QWidget* to = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
        ASSERT_TRUE(to);
        QTest::keyClick(to, Qt::Key(key));
        QApplication::processEvents();
    }

    // How much of the entry's place the highlight colour covers (0..1).
    double highlighted(QAction* entry)
    {
        QApplication::processEvents();
        const QImage image = bar()->grab().toImage();
        const QRect place = bar()->actionGeometry(entry) & image.rect();
        const QRgb highlight = bar()->palette().color(QPalette::Highlight).rgb();
        int covered = 0;
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = place.left(); x <= place.right(); ++x) covered += image.pixel(x, y) == highlight;
        return place.isEmpty() ? 0.0 : double(covered) / double(place.width() * place.height());
    }

    // The control a screen reader is told has the focus.
    QObject* accessibleFocus()
    {
        QAccessibleInterface* at = QAccessible::queryAccessibleInterface(&main);
        for (int depth = 0; at && depth < 50; ++depth) {
            QAccessibleInterface* next = at->focusChild();
            if (!next || next->object() == at->object()) break;
            at = next;
        }
        return at ? at->object() : nullptr;
    }
};

struct EnteringKey {
    const char* what;
    Qt::Key key;
};
const EnteringKey kEnteringKeys[] = {{"F10", Qt::Key_F10}, {"Alt alone", Qt::Key_Alt}};

TEST(MenuBarKeys, EnteringHighlightsTheFirstEntryAndOpensNoMenu)
{
    for (const EnteringKey& k : kEnteringKeys) {
        SCOPED_TRACE(k.what);
        Window w;
        w.second->setFocus(Qt::TabFocusReason);
        w.press(k.key);
        EXPECT_FALSE(w.openMenu());
        EXPECT_EQ(w.bar()->activeAction(), w.entries[0]);
        EXPECT_EQ(QApplication::focusWidget(), w.bar());
        EXPECT_GT(w.highlighted(w.entries[0]), 0.3) << "the first entry is not drawn highlighted";
        // Left and Right move the highlight over every entry, with a menu or without; no menu opens.
        for (size_t i = 1; i < w.entries.size(); ++i) {
            w.press(Qt::Key_Right);
            EXPECT_EQ(w.bar()->activeAction(), w.entries[i]);
            EXPECT_FALSE(w.openMenu());
            EXPECT_GT(w.highlighted(w.entries[i]), 0.3) << i;
            EXPECT_EQ(w.highlighted(w.entries[i - 1]), 0.0) << i;
        }
        w.press(Qt::Key_Left);
        w.press(Qt::Key_Left);
        EXPECT_EQ(w.bar()->activeAction(), w.entries[1]);
        // Escape leaves the bar: nothing highlighted, the focus back where it was.
        w.press(Qt::Key_Escape);
        EXPECT_EQ(w.bar()->activeAction(), nullptr);
        EXPECT_FALSE(w.openMenu());
        EXPECT_EQ(QApplication::focusWidget(), w.second);
        EXPECT_EQ(w.accessibleFocus(), w.second);
    }
}

// Down or Enter on an entry with a menu opens it on its first entry: Enter then runs that one.
TEST(MenuBarKeys, DownOrEnterOpensTheMenuOnItsFirstEntry)
{
    for (const EnteringKey& k : kEnteringKeys) {
        for (const Qt::Key opening : {Qt::Key_Down, Qt::Key_Return}) {
            SCOPED_TRACE(std::string(k.what) + (opening == Qt::Key_Down ? ", Down" : ", Enter"));
            Window w;
            QSignalSpy combined(w.combine, &QAction::triggered), fractal(w.fractal, &QAction::triggered);
            w.first->setFocus(Qt::TabFocusReason);
            w.press(k.key);
            w.press(Qt::Key_Right);
            w.press(Qt::Key_Right);
            EXPECT_FALSE(w.openMenu());
            w.press(opening);
            ASSERT_TRUE(w.openMenu());
            EXPECT_EQ(w.openMenu()->menuAction(), w.entries[2]);
            EXPECT_EQ(w.openMenu()->activeAction(), w.combine);
            w.press(Qt::Key_Return);
            EXPECT_EQ(combined.count(), 1);
            EXPECT_EQ(fractal.count(), 0);
            EXPECT_FALSE(w.openMenu());
            EXPECT_EQ(QApplication::focusWidget(), w.first);
        }
    }
}

// Enter runs an entry without a menu. When its command shows a message box, closing the box with
// Escape gives the focus back to the control that had it before the bar, not to the bar.
TEST(MenuBarKeys, AMessageBoxFromTheBarGivesTheFocusBack)
{
    const RealDialogs real;
    for (const EnteringKey& k : kEnteringKeys) {
        SCOPED_TRACE(k.what);
        Window w;
        QSignalSpy shown(w.message, &QAction::triggered);
        w.second->setFocus(Qt::TabFocusReason);
        int escaped = 0;
        // The user reads the message and presses Escape.
        QTimer user;
        user.setInterval(10);
        QObject::connect(&user, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            ++escaped;
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && focus->window() == box ? focus : box, Qt::Key_Escape);
        });
        user.start();
        w.press(k.key);
        for (int i = 0; i < 3; ++i) w.press(Qt::Key_Right);
        ASSERT_EQ(w.bar()->activeAction(), w.message);
        w.press(Qt::Key_Return);  // returns once the box is closed
        user.stop();
        EXPECT_EQ(shown.count(), 1);
        EXPECT_EQ(escaped, 1);
        // The window comes to the front again, as the window system brings it.
        w.main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w.main));
        QApplication::processEvents();
        EXPECT_EQ(w.bar()->activeAction(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), w.second);
        EXPECT_EQ(w.accessibleFocus(), w.second);
    }
}

// Alt+F4 closes another window of the program: Alt goes down there, the window system closes the
// window on F4 (the program never sees that key) and the keys come up in the window that gets the
// focus back. The first F10 there enters its menu bar as every F10 does.
TEST(MenuBarKeys, F10AfterAltF4ClosedAnotherWindowEntersTheBar)
{
    for (const bool releaseSeen : {true, false}) {
        SCOPED_TRACE(releaseSeen ? "Alt released in the window" : "Alt's release lost with the closed window");
        Window w;
        w.second->setFocus(Qt::TabFocusReason);
        QWidget other;
        auto* box = new QLineEdit(&other);
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        box->setFocus();
        QTest::keyPress(box, Qt::Key_Alt, Qt::AltModifier);
        other.close();
        w.main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w.main));
        QApplication::processEvents();
        if (releaseSeen) QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
        EXPECT_EQ(w.bar()->activeAction(), nullptr) << "Alt+F4 alone enters no bar";
        w.press(Qt::Key_F10);
        EXPECT_EQ(w.bar()->activeAction(), w.entries[0]);
        EXPECT_EQ(QApplication::focusWidget(), w.bar());
        EXPECT_GT(w.highlighted(w.entries[0]), 0.3) << "the first entry is not drawn highlighted";
    }
}

}  // namespace
}  // namespace xylp
