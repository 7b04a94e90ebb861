// Where a window or dialog opens: a dialog centred over the window that opened it and wholly on the
// screen, a window (or a dialog whose opener is not shown) centred on the screen; placed once, at
// its first show.
#include "platform/ui/msg_box.h"
#include "platform/ui/status_window.h"
#include "platform/ui/window_placement.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace xylp::test {
namespace {

QPoint centreOf(const QWidget& w) { return w.frameGeometry().center(); }

void expectNear(QPoint actual, QPoint wanted)
{
    EXPECT_LE(std::abs(actual.x() - wanted.x()), 2) << actual.x() << "," << actual.y();
    EXPECT_LE(std::abs(actual.y() - wanted.y()), 2) << actual.x() << "," << actual.y();
}

TEST(WindowPlacement, ADialogOpensOverItsOpenerAndWhollyOnTheScreen)
{
    QWidget opener;
    opener.resize(200, 120);
    opener.show();
    const QRect free = opener.screen()->availableGeometry();
    struct Case {
        const char* where;
        QPoint openerAt;
        bool wholeOverOpener;  // the dialog fits on the screen centred over the opener
    };
    const Case cases[] = {
        {"opener near the middle", free.topLeft() + QPoint(200, 150), true},
        {"opener at the top-left corner", free.topLeft(), false},
        {"opener at the bottom-right corner", free.bottomRight() - QPoint(199, 119), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        opener.move(c.openerAt);
        QTest::qWait(10);
        QWidget dialog;
        dialog.resize(360, 240);  // larger than its opener
        placeWhenFirstShown(&dialog, &opener);
        dialog.show();
        QTest::qWait(10);
        if (c.wholeOverOpener) expectNear(centreOf(dialog), centreOf(opener));
        EXPECT_TRUE(free.contains(dialog.frameGeometry())) << dialog.x() << "," << dialog.y();
        EXPECT_TRUE(dialog.frameGeometry().intersects(opener.frameGeometry()));
    }
}

TEST(WindowPlacement, AWindowOpensCentredOnTheScreenOnceAtItsFirstShow)
{
    QWidget hiddenOpener;
    QWidget w;
    w.resize(200, 100);
    placeWhenFirstShown(&w, &hiddenOpener);  // an opener that is not shown: the screen
    w.resize(260, 140);                     // the size it grows to before it is shown counts
    w.show();
    QTest::qWait(10);
    const QPoint screenCentre = w.screen()->availableGeometry().center();
    expectNear(centreOf(w), screenCentre);
    // Moved by the user, hidden and shown again: it stays where the user left it.
    w.move(w.pos() + QPoint(40, 30));
    const QPoint moved = w.pos();
    w.hide();
    w.show();
    QTest::qWait(10);
    EXPECT_EQ(w.pos(), moved);
}

// A second request before the first show replaces the first: the dialog opens over the opener
// named last.
TEST(WindowPlacement, ASecondRequestReplacesTheOpener)
{
    QWidget first, second;
    for (QWidget* opener : {&first, &second}) opener->resize(200, 120);
    first.show();
    second.show();
    const QRect free = first.screen()->availableGeometry();
    first.move(free.topLeft() + QPoint(20, 20));
    second.move(free.topLeft() + QPoint(free.width() / 2, free.height() / 2));
    QTest::qWait(10);
    QWidget dialog;
    dialog.resize(120, 80);
    placeWhenFirstShown(&dialog, &first);
    placeWhenFirstShown(&dialog, &second);
    dialog.show();
    QTest::qWait(10);
    expectNear(centreOf(dialog), centreOf(second));
}

// A message box asked while its parent is not shown yet (the version prompt at start-up, before
// the main window appears, or a start's box before any window) opens centred on the screen, not over
// where the hidden parent would be; over a shown parent it opens centred over the parent's window.
// So does a box whose text it wraps as it is shown (it sizes itself to its text only then).
TEST(WindowPlacement, AMessageBoxOpensOverItsShownParentOrCentredOnTheScreen)
{
    QWidget mainWindow;
    mainWindow.setGeometry(0, 0, 400, 300);  // hidden, at the corner
    auto* inside = new QWidget(&mainWindow);
    inside->setGeometry(10, 10, 50, 50);
    const QString texts[] = {
        QStringLiteral("发现新版本"),
        QStringLiteral("上次升级没有完成，无法恢复：升级日志“Z:\\tmp\\xylp-upgrade-test-7f3a9c\\data\\upgrade_journal.txt”"
                       "无法读取（格式错误）。请重新安装程序，或把程序文件夹恢复到升级前的状态后再启动。"),
    };
    for (const bool parentShown : {false, true}) {
        if (parentShown) {
            mainWindow.show();
            mainWindow.move(mainWindow.screen()->availableGeometry().topLeft() + QPoint(30, 40));
            QTest::qWait(10);
        }
        for (const QString& text : texts) {
            SCOPED_TRACE((parentShown ? "parent shown: " : "parent hidden: ") + text.left(10).toStdString());
            const auto box = MsgBox::makeBox(inside, text, MsgBox::Buttons::YesNo, MsgBox::Icon::None,
                                             QStringLiteral("星渊罗盘双色球在线升级"));
            box->show();
            QTest::qWait(10);
            expectNear(centreOf(*box), parentShown ? centreOf(mainWindow) : box->screen()->availableGeometry().center());
            box->hide();
        }
    }
}

// The window a start shows while it works (it is shown as it is made) opens centred on the screen
// too, not where the window system puts a window it was told nothing of.
TEST(WindowPlacement, AStartsStatusWindowOpensCentredOnTheScreen)
{
    const StatusWindow status(QStringLiteral("正在启动升级程序，请稍候..."));
    QTest::qWait(10);
    ASSERT_TRUE(status.isVisible());
    expectNear(centreOf(status), status.screen()->availableGeometry().center());
}

// A start's window goes as it is destroyed, without taking the thread's events: its owner may hold
// its locks then (a recovery's), and nothing queued meanwhile (a close request, a timer) runs there.
TEST(WindowPlacement, AStartsStatusWindowGoesWithoutTakingEvents)
{
    auto status = std::make_unique<StatusWindow>(QStringLiteral("正在恢复上次没有完成的升级，请稍候..."));
    ASSERT_TRUE(status->isVisible());
    const QPointer<StatusWindow> window = status.get();
    bool ran = false;
    QTimer::singleShot(0, qApp, [&ran] { ran = true; });
    status.reset();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(window.isNull());
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace xylp::test
