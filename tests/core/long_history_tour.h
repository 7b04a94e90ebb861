// A tour of every registered window on a long history: 3,500 draws with the data-management box at
// 5000, each window at its load and on each tab of its tab strips.
#pragma once

#include "core/main_window_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <functional>
#include <gtest/gtest.h>

namespace xylp::test {

class LongHistoryTour : public MainWindowTest {
protected:
    void loadLongHistory()
    {
        folder.writeLines(QStringLiteral("data/data_ssq.txt"), sampleDrawLines(3500));
        load();
        QWidget* data = form->windows().instance(QStringLiteral("Form19"));
        ASSERT_TRUE(data);
        auto* count = data->findChild<QLineEdit*>(QStringLiteral("Text1"));
        ASSERT_TRUE(count);
        count->setText(QStringLiteral("5000"));
        QMetaObject::invokeMethod(data, "loaddata");
        ASSERT_EQ(state.draw_count, 3500);
    }

    // A view of a window on the tour: its description, the tab shown (1 for the first, 0 at load),
    // and whether the window has tab strips at all.
    struct View {
        QString text;
        int tab = 0;
        bool tabbed = false;
    };

    // Calls `visit` with each window (XYLP_TOUR names them, comma separated, when only some are
    // wanted) and the view shown: at load, then on each tab.
    void tour(const std::function<void(const QString& name, QWidget* window, const View& view)>& visit)
    {
        QStringList names = qEnvironmentVariable("XYLP_TOUR").split(u',', Qt::SkipEmptyParts);
        if (names.isEmpty()) names = form->windows().availableNames();
        for (const QString& name : names) {
            if (name == QStringLiteral("Form19")) continue;
            QWidget* window = form->windows().show(name);
            if (!window) continue;
            settle();
            std::vector<QPointer<QTabBar>> bars;
            for (QTabBar* bar : window->findChildren<QTabBar*>())
                if (bar->isVisible()) bars.emplace_back(bar);
            visit(name, window, View{QStringLiteral("at load"), 0, !bars.empty()});
            for (const QPointer<QTabBar>& bar : bars)
                for (int i = 0; bar && i < bar->count(); ++i) {
                    if (!bar->isTabEnabled(i) || !bar->isVisible()) continue;
                    bar->setCurrentIndex(i);
                    settle();
                    visit(name, window, View{QStringLiteral("tab %1 \"%2\"").arg(i + 1).arg(bar->tabText(i)), i + 1, true});
                }
            window->close();
            settle();
        }
    }

    static void settle()
    {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
};

}  // namespace xylp::test
