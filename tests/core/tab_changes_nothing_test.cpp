// Tab only moves the focus: walking a window round with Tab from the focus it opens with chooses
// no option, ticks no box and shows or hides nothing, in every window the main window opens. Tab
// into an option group lands on its chosen option; a window whose options start with none chosen
// is walked past them unchanged too.
#include "core/main_window_fixture.h"
#include "core/ui/window_registry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

class TabChangesNothing : public MainWindowTest {};

// What a user sees of the window: which buttons are checked and which controls are shown.
QStringList viewOf(QWidget* window)
{
    QStringList view;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || w->objectName().isEmpty()) continue;
        QString line = w->objectName() + (w->isVisible() ? QStringLiteral(" shown") : QStringLiteral(" hidden"));
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable())
            line += b->isChecked() ? QStringLiteral(" checked") : QStringLiteral(" clear");
        view << line;
    }
    return view;
}

// The lines of `after` that differ from `before`.
QString changes(const QStringList& before, const QStringList& after)
{
    QStringList changed;
    for (const QString& line : after)
        if (!before.contains(line)) changed << line;
    return changed.join(QStringLiteral(", "));
}

TEST_F(TabChangesNothing, TabRoundEveryWindowChangesNothingItShows)
{
    load();
    form->show();
    QTest::qWait(50);
    for (const QString& name : form->windows().availableNames()) {
        SCOPED_TRACE(name.toStdString());
        QWidget* window = form->windows().show(name);
        if (!window) continue;
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QApplication::processEvents();
        const QStringList opened = viewOf(window);
        QWidget* start = QApplication::focusWidget();
        QWidget* at = start;
        for (int i = 0; at && i < 200; ++i) {
            QTest::keyClick(at, Qt::Key_Tab);
            QApplication::processEvents();
            at = QApplication::focusWidget();
            const QString changed = changes(opened, viewOf(window));
            EXPECT_TRUE(changed.isEmpty()) << "Tab " << i + 1 << " to " << (at ? at->objectName().toStdString() : "")
                                           << " changed: " << changed.toStdString();
            if (!changed.isEmpty() || at == start) break;
        }
        window->close();
        QTest::qWait(10);
    }
}

}  // namespace
}  // namespace xylp::test
