// The reduction window over 30 sample draws in a temporary program folder, with helpers that find
// its controls by object name.
#pragma once

#include "core/draw_loader.h"
#include "platform/ui/flex_grid.h"
#include "reduction/ticket_file.h"
#include "reduction/ui/reduction_window.h"
#include "ticket_test_support.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace xylp::test {

// A child of a window by object name; a missing one fails the test.
template <class T>
T* namedChild(const QObject* window, const QString& name)
{
    T* c = window->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
}

struct WindowFixture : TicketFixture {
    std::unique_ptr<Form33> w;
    QStringList draws = sampleDrawLines(30);

    WindowFixture()
    {
        folder.writeLines(QStringLiteral("data/data_ssq.txt"), draws);
        loaddata(state, QStringLiteral("500"));
        w = std::make_unique<Form33>(state);
    }
    template <class T>
    T* child(const QString& name) const
    {
        return namedChild<T>(w.get(), name);
    }
    void click(const QString& name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
    void tickRed(int n) { child<QCheckBox>(QStringLiteral("Check1_%1").arg(n))->click(); }
    void tickBlue(int n) { child<QCheckBox>(QStringLiteral("Check15_%1").arg(n))->click(); }
    FlexGrid* grid() const { return child<FlexGrid>(QStringLiteral("MSFlexGrid1")); }
    QString label(const QString& name) const { return child<QLabel>(name)->text(); }
    // Makes a current ticket file of count numbered records and shows its first page.
    void ticketsOf(long long count)
    {
        TicketFileWriter writer(tempTicketFilePath(state));
        writer.open();
        for (long long i = 1; i <= count; ++i) writer.appendText(QStringLiteral("ticket %1").arg(i));
        writer.commit();
        setCurrentTicketFile(state, writer.targetPath(), count);
        w->showFirstPage();
    }
    int visibleFrames() const
    {
        int visible = 0;
        for (int t = 0; t < Form33::kConditionTabs; ++t) visible += w->conditionFrame(t)->isHidden() ? 0 : 1;
        return visible;
    }
};

}  // namespace xylp::test
