// A fixture for chart windows built offscreen: a draw history in a temporary program folder with
// the databases, the window's controls by name, tab and button clicks, and the record of
// 缩水条件 read back field by field.
#pragma once

#include "chart_history.h"
#include "charts/template/chart_series.h"
#include "charts/template/ui/chart_window.h"
#include "core/databases.h"
#include "platform/database.h"
#include "platform/ui/flex_grid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>

namespace xylp::test {

class ChartWindowFixture : public ::testing::Test {
protected:
    void load(const QStringList& lines)
    {
        loadHistory(state, folder, lines);
        state.db_password = QStringLiteral("chart-window-test");
        ASSERT_TRUE(ensureDatabases(state.dataFolder(), state.db_password));
    }
    template <class W>
    std::unique_ptr<W> open()
    {
        auto w = std::make_unique<W>(state);
        w->show();
        return w;
    }
    template <class T>
    static T* child(QWidget& w, const QString& name)
    {
        T* c = w.findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    static FlexGrid* grid(QWidget& w, const char* name) { return child<FlexGrid>(w, QString::fromUtf8(name)); }
    static void clickTab(QWidget& w, int tab)
    {
        auto* tabs = child<QTabBar>(w, QStringLiteral("TabStrip1"));
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab - 1).center());
    }
    static void click(QWidget& w, const char* button)
    {
        QTest::mouseClick(child<QPushButton>(w, QString::fromUtf8(button)), Qt::LeftButton);
    }
    // A key as the user types it into the query box (the window sees it first).
    static void key(QWidget& w, Qt::Key k, int times = 1)
    {
        auto* box = w.findChild<QWidget*>(QStringLiteral("Text1"));
        box->setFocus();
        for (int i = 0; i < times; ++i) QTest::keyClick(box, k);
    }

    // Every bound of 缩水条件 set to a mark, and the bounds that differ from it now.
    void markBounds(int mark = 99)
    {
        auto db = openParamDb(state.dataFolder(), state.db_password);
        ASSERT_TRUE(db);
        QStringList sets;
        QVariantList marks;
        for (const QString& field : reductionConditionFields()) {
            sets << u'"' + field + QStringLiteral("\" = ?");
            marks << mark;
        }
        ASSERT_TRUE(db->exec(QStringLiteral("UPDATE 缩水条件 SET ") + sets.join(u','), marks));
    }
    std::map<QString, int> changedBounds(int mark = 99)
    {
        std::map<QString, int> changed;
        auto db = openParamDb(state.dataFolder(), state.db_password);
        auto rs = db->openRecordset(kConditionsTable);
        rs->moveFirst();
        for (const QString& field : reductionConditionFields()) {
            const int v = rs->field(field).toInt();
            if (v != mark) changed[field] = v;
        }
        return changed;
    }
    // The pair of an attribute: lower and upper bound as written.
    static std::map<QString, int> pair(const QString& attribute, int lower, int upper)
    {
        return {{attribute + u'1', lower}, {attribute + u'2', upper}};
    }

    // The draw numbers of the data-list rows in the query colour (checking columns 0..cols-1).
    static std::set<QString> colouredDraws(FlexGrid& g, int cols)
    {
        std::set<QString> out;
        for (int r = 1; r < g.Rows(); ++r) {
            if (g.CellBackColor(r, 0) != rgb(0, 200, 200)) continue;
            out.insert(g.TextMatrix(r, 0));
            for (int c = 1; c < cols; ++c) EXPECT_EQ(g.CellBackColor(r, c), rgb(0, 200, 200)) << r << "," << c;
            EXPECT_EQ(g.CellBackColor(r, cols), 0);
        }
        return out;
    }
    // Right after opening: the caption's start, view_mode and the query box.
    static void expectOpened(const ChartWindow& w, const QString& caption, int viewMode, const QString& query)
    {
        EXPECT_TRUE(w.windowTitle().startsWith(caption)) << w.windowTitle().toStdString();
        EXPECT_EQ(w.view_mode(), viewMode);
        EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("Text1"))->text(), query);
    }

    // Tabs clicked in order: a chart tab writes exactly its pair, lower = the smallest value of its
    // series over draws first..last, upper = the largest (at least 1, where the charts start);
    // a tab without a series writes nothing.
    struct ChartTab {
        int tab;
        QString attribute;
        const Series* series;
    };
    void expectChartTabs(ChartWindow& w, const std::vector<ChartTab>& tabs, int first, int last)
    {
        for (const ChartTab& t : tabs) {
            SCOPED_TRACE(t.tab);
            markBounds();
            clickTab(w, t.tab);
            EXPECT_EQ(w.view_mode(), t.tab);
            if (!t.series) {
                EXPECT_TRUE(changedBounds().empty());
                continue;
            }
            int lo = (*t.series)[size_t(first)], hi = 1;
            for (int d = first; d <= last; ++d) {
                lo = std::min(lo, (*t.series)[size_t(d)]);
                hi = std::max(hi, (*t.series)[size_t(d)]);
            }
            EXPECT_EQ(changedBounds(), pair(t.attribute, lo, hi));
        }
    }

    // Sample draw numbers run from 2003001.
    static QString sampleDraw(int d) { return QStringLiteral("2003%1").arg(d, 3, 10, QLatin1Char('0')); }
    static QStringList row(const FlexGrid& g, int r)
    {
        QStringList cells;
        for (int c = 0; c < g.Cols(); ++c) cells << g.TextMatrix(r, c);
        return cells;
    }

    TempProgramFolder folder;
    SharedState state;
};

}  // namespace xylp::test
