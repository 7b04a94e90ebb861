// Where every window of the program opens: centred on the screen where its design says so, and
// wholly on the screen otherwise.
#include "core/main_window_fixture.h"
#include "core/ui/window_registry.h"

#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

namespace xylp::test {
namespace {

enum class Start { Centred, OnScreen };

// Every window the program can open, with the start-up position its design gives.
const std::map<QString, Start>& startPositions()
{
    static const std::map<QString, Start> table = {
        // Data management, the chart windows and their frame, the per-number windows, the
        // distribution windows: "centred on the screen".
        {QStringLiteral("Form19"), Start::Centred}, {QStringLiteral("Form6"), Start::Centred},
        {QStringLiteral("Form18"), Start::Centred}, {QStringLiteral("Form10"), Start::Centred},
        {QStringLiteral("Form26"), Start::Centred}, {QStringLiteral("Form9"), Start::Centred},
        {QStringLiteral("Form23"), Start::Centred}, {QStringLiteral("Form28"), Start::Centred},
        {QStringLiteral("form14"), Start::Centred}, {QStringLiteral("Form34"), Start::Centred},
        {QStringLiteral("form4"), Start::Centred}, {QStringLiteral("Form17"), Start::Centred},
        {QStringLiteral("Form21"), Start::Centred}, {QStringLiteral("Form2"), Start::Centred},
        {QStringLiteral("Form16"), Start::Centred}, {QStringLiteral("Form3"), Start::Centred},
        {QStringLiteral("Form15"), Start::Centred}, {QStringLiteral("Form13"), Start::Centred},
        {QStringLiteral("Form30"), Start::Centred}, {QStringLiteral("Form20"), Start::Centred},
        {QStringLiteral("Form11"), Start::Centred}, {QStringLiteral("Form24"), Start::Centred},
        {QStringLiteral("Form27"), Start::Centred}, {QStringLiteral("Form25"), Start::Centred},
        {QStringLiteral("蓝球走势"), Start::Centred}, {QStringLiteral("form32"), Start::Centred},
        {QStringLiteral("Form7"), Start::Centred},
        // Windows whose design gives no place: they open on the screen.
        {QStringLiteral("Form22"), Start::OnScreen}, {QStringLiteral("Form33"), Start::OnScreen},
        {QStringLiteral("Form_z"), Start::OnScreen}, {QStringLiteral("Form8"), Start::OnScreen},
        {QStringLiteral("Form_zjcx"), Start::OnScreen}, {QStringLiteral("frmDocPreview"), Start::OnScreen},
        {QStringLiteral("fzgl"), Start::OnScreen}, {QStringLiteral("wsgl"), Start::OnScreen},
        {QStringLiteral("xsgl"), Start::OnScreen}, {QStringLiteral("xzdm"), Start::OnScreen},
        {QStringLiteral("hztz"), Start::OnScreen}, {QStringLiteral("hjgl"), Start::OnScreen},
        {QStringLiteral("dwgl"), Start::OnScreen}, {QStringLiteral("Form_xh"), Start::OnScreen},
        {QStringLiteral("Form47"), Start::OnScreen}, {QStringLiteral("Form48"), Start::OnScreen},
        {QStringLiteral("Form5"), Start::OnScreen},
    };
    return table;
}

class StartPosition : public MainWindowTest {};

TEST_F(StartPosition, EveryWindowOpensWhereItsDesignSays)
{
    load();
    form->show();
    QTest::qWait(50);
    const QStringList names = form->windows().availableNames();
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const auto expected = startPositions().find(name);
        ASSERT_NE(expected, startPositions().end()) << "a window without a start-up position in the table";
        QWidget* w = form->windows().show(name);
        ASSERT_TRUE(w);
        QTest::qWait(20);
        ASSERT_TRUE(w->screen());
        const QRect available = w->screen()->availableGeometry();
        const QRect frame = w->frameGeometry();
        if (expected->second == Start::Centred) {
            EXPECT_LE(std::abs(frame.center().x() - available.center().x()), 2) << frame.x() << "," << frame.y();
            EXPECT_LE(std::abs(frame.center().y() - available.center().y()), 2) << frame.x() << "," << frame.y();
        } else if (frame.width() <= available.width() && frame.height() <= available.height()) {
            EXPECT_TRUE(available.contains(frame)) << frame.x() << "," << frame.y();
        } else {
            // Larger than this (small, offscreen) screen: its middle shows.
            EXPECT_TRUE(frame.contains(available.center())) << frame.x() << "," << frame.y();
        }
        w->close();
        QTest::qWait(10);
    }
    // The main window is centred too.
    const QRect available = form->screen()->availableGeometry();
    EXPECT_LE(std::abs(form->frameGeometry().center().x() - available.center().x()), 2);
}

}  // namespace
}  // namespace xylp::test
