// Where every window and dialog of the program opens: a window centred on the screen, a dialog
// centred over the window that opened it; none at the screen's corner over the main window.
#include "core/main_window_fixture.h"
#include "core/ui/window_registry.h"
#include "reduction/ui/hologram_info_window.h"
#include "reduction/ui/hologram_window.h"

#include <QAbstractButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

namespace xylp::test {
namespace {

enum class Start { ScreenCentre, OverOpener };

struct Opening {
    Start start = Start::ScreenCentre;
    // A dialog: the button of the reduction window that opens it.
    const char* button = nullptr;
};

// Every window the program can open, with where it opens.
const std::map<QString, Opening>& openings()
{
    static const std::map<QString, Opening> table = {
        // Data management, the workbench, the chart windows, the per-number windows, the
        // distribution windows, the reduction window and the windows it or the main window opens.
        {QStringLiteral("Form19"), {}}, {QStringLiteral("Form22"), {}}, {QStringLiteral("Form6"), {}},
        {QStringLiteral("Form18"), {}}, {QStringLiteral("Form10"), {}}, {QStringLiteral("Form26"), {}},
        {QStringLiteral("Form9"), {}}, {QStringLiteral("Form23"), {}}, {QStringLiteral("Form28"), {}},
        {QStringLiteral("form14"), {}}, {QStringLiteral("Form34"), {}}, {QStringLiteral("form4"), {}},
        {QStringLiteral("Form17"), {}}, {QStringLiteral("Form21"), {}}, {QStringLiteral("Form2"), {}},
        {QStringLiteral("Form16"), {}}, {QStringLiteral("Form3"), {}}, {QStringLiteral("Form15"), {}},
        {QStringLiteral("Form13"), {}}, {QStringLiteral("Form30"), {}}, {QStringLiteral("Form20"), {}},
        {QStringLiteral("Form11"), {}}, {QStringLiteral("Form24"), {}}, {QStringLiteral("Form27"), {}},
        {QStringLiteral("Form25"), {}}, {QStringLiteral("蓝球走势"), {}}, {QStringLiteral("form32"), {}},
        {QStringLiteral("Form7"), {}}, {QStringLiteral("Form47"), {}}, {QStringLiteral("Form48"), {}},
        {QStringLiteral("Form5"), {}}, {QStringLiteral("Form33"), {}}, {QStringLiteral("Form_z"), {}},
        {QStringLiteral("Form8"), {}}, {QStringLiteral("Form_zjcx"), {}}, {QStringLiteral("frmDocPreview"), {}},
        // The reduction window's dialogs.
        {QStringLiteral("fzgl"), {Start::OverOpener, "分组过滤设定条件"}},
        {QStringLiteral("hztz"), {Start::OverOpener, "Tav和值特征过滤"}},
        {QStringLiteral("xsgl"), {Start::OverOpener, "相生相克过滤设定条件"}},
        {QStringLiteral("wsgl"), {Start::OverOpener, "Tav_wsgl"}},
        {QStringLiteral("dwgl"), {Start::OverOpener, "dw_g"}},
        {QStringLiteral("hjgl"), {Start::OverOpener, "Tav_hjgl"}},
        {QStringLiteral("xzdm"), {Start::OverOpener, "普通胆拖"}},
        {QStringLiteral("Form_xh"), {Start::OverOpener, "选号_2"}},
    };
    return table;
}

void expectCentredOn(const QWidget* w, QPoint centre)
{
    const QRect frame = w->frameGeometry();
    EXPECT_LE(std::abs(frame.center().x() - centre.x()), 2) << "opens at " << frame.x() << "," << frame.y();
    EXPECT_LE(std::abs(frame.center().y() - centre.y()), 2) << "opens at " << frame.x() << "," << frame.y();
}

class StartPosition : public MainWindowTest {};

TEST_F(StartPosition, EveryWindowOpensWhereItsDesignSays)
{
    load();
    form->show();
    QTest::qWait(50);
    WindowRegistry& windows = form->windows();
    for (const auto& [name, opening] : openings()) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(windows.isAvailable(name)) << "a window in the table that the program no longer has";
    }
    const QPoint screenCentre = form->screen()->availableGeometry().center();

    // Windows, as the main window's commands show them.
    for (const QString& name : windows.availableNames()) {
        SCOPED_TRACE(name.toStdString());
        const auto opening = openings().find(name);
        ASSERT_NE(opening, openings().end()) << "a window without its start-up position in the table";
        if (opening->second.start != Start::ScreenCentre) continue;
        QWidget* w = windows.show(name);
        ASSERT_TRUE(w);
        QTest::qWait(20);
        expectCentredOn(w, screenCentre);
        w->close();
        QTest::qWait(10);
    }

    // Dialogs, opened by the reduction window's buttons after the user has moved that window.
    QWidget* reduction = windows.show(QStringLiteral("Form33"));
    ASSERT_TRUE(reduction);
    QTest::qWait(20);
    reduction->move(reduction->pos() - QPoint(60, 40));
    QTest::qWait(20);
    for (const auto& [name, opening] : openings()) {
        if (opening.start != Start::OverOpener) continue;
        SCOPED_TRACE(name.toStdString());
        auto* button = reduction->findChild<QAbstractButton*>(QString::fromUtf8(opening.button));
        ASSERT_TRUE(button);
        button->click();
        QTest::qWait(20);
        QWidget* dialog = windows.find(name);
        ASSERT_TRUE(dialog && dialog->isVisible());
        expectCentredOn(dialog, reduction->frameGeometry().center());
        dialog->close();
        QTest::qWait(10);
    }
    reduction->close();

    // The hologram's list of picked combinations, a window of its own.
    auto* hologram = qobject_cast<Form_z*>(windows.show(QStringLiteral("Form_z")));
    ASSERT_TRUE(hologram);
    hologram->move(hologram->pos() - QPoint(30, 20));
    hologram->info()->show();
    QTest::qWait(100);  // and it stays there: its list, which follows its width, does not widen it
    {
        SCOPED_TRACE("FrmInfo");
        expectCentredOn(hologram->info(), screenCentre);
    }
    hologram->close();

    // The main window is centred too.
    expectCentredOn(form.get(), screenCentre);
}

}  // namespace
}  // namespace xylp::test
