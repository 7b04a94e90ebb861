#include "core/main_window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

class Tour : public MainWindowTest {};

// Every registered window opens on the shipped draws without a crash and with room to show
// something. With XYLP_SHOTS set to a folder, a picture of each is written there (XYLP_TOUR names
// the windows to open, comma separated, when only some are wanted).
TEST_F(Tour, EveryBuiltWindowOpensOnTheShippedDraws)
{
    load();
    form->show();
    QTest::qWait(300);
    const QString shots = qEnvironmentVariable("XYLP_SHOTS");
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        form->grab().save(shots + QStringLiteral("/Form1.png"));
    }
    QStringList names = qEnvironmentVariable("XYLP_TOUR").split(u',', Qt::SkipEmptyParts);
    if (names.isEmpty()) names = form->windows().availableNames();
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        if (!form->windows().isAvailable(name)) continue;
        QWidget* w = form->windows().show(name);
        ASSERT_TRUE(w);
        QTest::qWait(100);
        EXPECT_GT(w->width(), 100);
        EXPECT_GT(w->height(), 100);
        if (!shots.isEmpty())
            w->grab().save(shots + u'/' + name + QStringLiteral(".png"));
    }
}

}  // namespace
}  // namespace xylp::test
