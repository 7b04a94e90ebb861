// Tab only moves the focus: walking a window round with Tab from the focus it opens with chooses
// no option, ticks no box, shows or hides nothing and changes no grid's text, in every window the
// main window opens. Tab
// into an option group lands on its chosen option; a window whose options start with none chosen
// is walked past them unchanged too.
#include "core/main_window_fixture.h"
#include "core/ui/window_registry.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCryptographicHash>
#include <QTest>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

class TabChangesNothing : public MainWindowTest {};

// The texts of a grid's cells, shown or scrolled out of view, as one short line.
QString gridText(const QAbstractItemView* grid)
{
    const QAbstractItemModel* m = grid->model();
    if (!m) return QString();
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c) {
            hash.addData(m->data(m->index(r, c)).toString().toUtf8());
            hash.addData(QByteArrayView("\t"));
        }
    return QStringLiteral(" %1x%2 %3").arg(m->rowCount()).arg(m->columnCount()).arg(QString::fromLatin1(hash.result().toHex().left(12)));
}

// What a user sees of the window: which buttons are checked, which controls are shown and what
// the grids hold.
QStringList viewOf(QWidget* window)
{
    QStringList view;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || w->objectName().isEmpty()) continue;
        QString line = w->objectName() + (w->isVisible() ? QStringLiteral(" shown") : QStringLiteral(" hidden"));
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable())
            line += b->isChecked() ? QStringLiteral(" checked") : QStringLiteral(" clear");
        if (auto* grid = qobject_cast<QAbstractItemView*>(w)) line += gridText(grid);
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
