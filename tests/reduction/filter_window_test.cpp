/*
 * Drives the filter part of the reduction window through its real widgets: a test sets check boxes
 * and bounds by object name, clicks the filter button, then reads the shared state, the labels,
 * the grid and the recorded messages. The fixture first generates a small ticket list, which the
 * filter button then narrows. Passes build on each other, since each one works on the list the
 * last one left. Expected counts can therefore depend on the clicks before them.
 */
#include "platform/ui/msg_box.h"
#include "reduction_window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

// The reduction window holding the 7 tickets of reds 1-7 with blue 3.
struct FilterWindow : WindowFixture {
    MsgBox::Script msgs;

    // Six of the seven ticked reds make a ticket, which gives 7 tickets, each lacking one red.
    // Messages from generating are cleared, so a test sees only those its own clicks cause.
    FilterWindow()
    {
        for (int n = 1; n <= 7; ++n) tickRed(n);
        tickBlue(3);
        click(QStringLiteral("cshm"));
        msgs.clear();
    }
    void type(const QString& box, const QString& text) { child<QLineEdit>(box)->setText(text); }
    // Ticks the common filters and one of their rows, with its bounds.
    void condition(const QString& box, const QString& lowerBox, const QString& lower, const QString& upperBox,
                   const QString& upper)
    {
        // A row counts only while this master box is ticked too; the second pass test below
        // unticks it and the row's bounds lose their effect.
        child<QCheckBox>(QStringLiteral("基本缩号条件"))->setChecked(true);
        child<QCheckBox>(box)->setChecked(true);
        type(lowerBox, lower);
        type(upperBox, upper);
    }
};

TEST(FilterWindow, CommonFilterRowsHaveTheirBoxesDefaultsAndTrendButtons)
{
    FilterWindow f;
    QGridLayout* grid = f.w->commonConditionGrid();
    struct Row {
        const char* box;
        const char* caption;
        const char* lower;
        const char* lowerText;
        const char* upper;
        const char* upperText;
    };
    // The third row has a single box for its list of values, so its upper name and text are null
    // and the loop skips that check.
    const Row rows[] = {
        {"hz", "和值:", "Text5_0", "50", "Text5_1", "152"},
        {"重复号", "重复号:", "Text1_10", "0", "Text1_9", "2"},
        {"AC值", "AC值:", "Text26_0", "B|5,6,7,8,9,10", nullptr, nullptr},
        {"首尾差", "跨度:", "Text27_0", "11", "Text27_1", "32"},
        {"合数和", "合数和:", "Text48_6", "12", "Text48_7", "149"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.box);
        auto* box = f.child<QCheckBox>(QString::fromUtf8(r.box));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QString::fromUtf8(r.caption));
        EXPECT_FALSE(box->isChecked());
        EXPECT_EQ(f.child<QLineEdit>(QString::fromUtf8(r.lower))->text(), QString::fromUtf8(r.lowerText));
        if (r.upper) {
            EXPECT_EQ(f.child<QLineEdit>(QString::fromUtf8(r.upper))->text(), QString::fromUtf8(r.upperText));
        }
        // The trend button of the row sits in the same grid row as its box.
        int row = -1, col, rs, cs;
        // getItemPosition leaves row at -1 when the box is not in the grid, so the assertion after
        // it stops the test before itemAtPosition is used. Trend buttons count from 0 and grid
        // rows of boxes from 1: a box in row 3 goes with the button numbered 2.
        grid->getItemPosition(grid->indexOf(box), &row, &col, &rs, &cs);
        ASSERT_GT(row, 0);
        QWidget* trend = grid->itemAtPosition(row, Form33::kTrendColumn)->widget();
        EXPECT_EQ(trend->objectName(), QStringLiteral("走势_%1").arg(row - 1));
    }
    EXPECT_EQ(grid->rowCount() >= 17, true);
    EXPECT_TRUE(f.child<QPushButton>(QStringLiteral("后缩号"))->isEnabled());
}

TEST(FilterWindow, FilterShowsTheSurvivorsOnPageOneWithoutAMessage)
{
    FilterWindow f;
    // All seven reds add up to 28, and a ticket's sum is 28 less its missing red. Bounds 21 to 22
    // keep the tickets without 7 and without 6.
    f.condition(QStringLiteral("hz"), QStringLiteral("Text5_0"), QStringLiteral("21"), QStringLiteral("Text5_1"),
                QStringLiteral("22"));
    // Starts from another page number, so that the 1 expected later shows that the pass went back
    // to the first page.
    f.type(QStringLiteral("Text38"), QStringLiteral("5"));
    // What the count line shows, whole, while the bar moves.
    auto* bar = f.child<QProgressBar>(QStringLiteral("ProgressBar1"));
    auto* count = f.child<QLabel>(QStringLiteral("Label7"));
    QStringList whilePassing;
    bar->setValue(0);  // the pass moves it from the start
    // Samples the count label each time the bar moves, and records "cut" when the label is
    // narrower than its text needs.
    const auto watch = QObject::connect(bar, &QProgressBar::valueChanged, [&] {
        whilePassing << (count->width() >= count->sizeHint().width() ? count->text() : QStringLiteral("cut"));
    });
    f.click(QStringLiteral("后缩号"));
    // The lambda holds references to local variables, and later clicks move the bar again, so the
    // connection ends once the first pass is over.
    QObject::disconnect(watch);

    // The count line says the pass runs until its count marks the end; the bar ends full.
    ASSERT_FALSE(whilePassing.isEmpty());
    EXPECT_EQ(whilePassing.first(), QStringLiteral("缩水中…"));
    // The bar counts the 7 tickets read, not the 2 that survive.
    EXPECT_EQ(bar->maximum(), 7);
    EXPECT_EQ(bar->value(), 7);
    EXPECT_TRUE(f.msgs.shown().empty());
    EXPECT_EQ(f.state.ticket_count, 2);
    EXPECT_EQ(f.state.ticket_file_path, filterTicketFilePath(f.state));
    EXPECT_EQ(f.label(QStringLiteral("Label7")), QStringLiteral("2"));
    EXPECT_EQ(f.label(QStringLiteral("Label12")), QStringLiteral("1页"));
    EXPECT_EQ(f.child<QLineEdit>(QStringLiteral("Text38"))->text(), QStringLiteral("1"));
    // The header takes row 0, so two tickets make three rows.
    ASSERT_EQ(f.grid()->Rows(), 3);
    EXPECT_EQ(f.grid()->TextMatrix(1, 1), QStringLiteral("01 02 03 04 05 06 + 03"));
    EXPECT_EQ(f.grid()->TextMatrix(2, 1), QStringLiteral("01 02 03 04 05 07 + 03"));

    // A second pass filters the first one's result; unticking the master box keeps it whole.
    f.type(QStringLiteral("Text5_1"), QStringLiteral("21"));
    f.click(QStringLiteral("后缩号"));
    EXPECT_EQ(currentTickets(f.state), QStringList{QStringLiteral("01 02 03 04 05 06 + 03")});
    f.child<QCheckBox>(QStringLiteral("基本缩号条件"))->setChecked(false);
    // Bounds 21 to 0 would admit no sum, so the surviving ticket shows that the row was ignored.
    f.type(QStringLiteral("Text5_1"), QStringLiteral("0"));
    f.click(QStringLiteral("后缩号"));
    EXPECT_EQ(f.state.ticket_count, 1);
}

TEST(FilterWindow, RepeatsCompareWithTheDrawChosenInCombo8)
{
    FilterWindow f;
    f.condition(QStringLiteral("重复号"), QStringLiteral("Text1_10"), QStringLiteral("0"), QStringLiteral("Text1_9"),
                QStringLiteral("0"));
    // A draw number that matches no draw: no repeats, every ticket passes 0..0.
    auto* combo = f.child<QComboBox>(QStringLiteral("Combo8"));
    combo->setEditText(QStringLiteral("1999001"));
    // Setting the edit text does not emit activated, so the test emits it by hand. The index is 0
    // both times, yet the results differ, so the typed text decides which draw is used.
    emit combo->activated(0);
    f.click(QStringLiteral("后缩号"));
    EXPECT_EQ(f.state.ticket_count, 7);

    // A draw with exactly one red r among 1-7: only the ticket without r shares none of its reds.
    int chosen = 0, missing = 0;
    // Searches from the newest draw back and stops at the first match; 0 means none was found. If
    // the draw's one low red is 3, six tickets contain it and have one repeat, while 01 02 04 05
    // 06 07 has none and passes 0 to 0.
    for (int d = f.state.last_draw_index; d >= f.state.first_draw_index && !chosen; --d) {
        std::vector<int> low;
        for (int p = 1; p <= 6; ++p)
            if (f.state.red(d, p) <= 7) low.push_back(f.state.red(d, p));
        if (low.size() == 1) chosen = d, missing = low[0];
    }
    ASSERT_NE(chosen, 0);
    combo->setEditText(f.state.drawNumberText(chosen));
    emit combo->activated(0);
    f.click(QStringLiteral("后缩号"));
    ASSERT_EQ(f.state.ticket_count, 1);
    // The first 17 characters are the six reds. Without the cut, blue 03 would be found when the
    // missing red is 3.
    EXPECT_FALSE(currentTickets(f.state)[0].left(17).split(u' ').contains(twoDigit(missing)));
}

TEST(FilterWindow, AfterAChangeOfTheWheelChoiceThePassSeesNoTicket)
{
    FilterWindow f;
    // Emits the signal alone, without changing the selected entry, to run the window's reaction to
    // a new choice.
    emit f.child<QComboBox>(QStringLiteral("Combo3"))->activated(1);
    f.click(QStringLiteral("后缩号"));
    EXPECT_EQ(f.state.ticket_count, 0);
    EXPECT_EQ(f.label(QStringLiteral("Label7")), QStringLiteral("0"));
    // Just the header row is left.
    EXPECT_EQ(f.grid()->Rows(), 1);
}

TEST(FilterWindow, APassThatCannotWriteSaysSoAndKeepsTheList)
{
    FilterWindow f;
    // A directory of that name makes opening the file for writing fail.
    ASSERT_TRUE(QDir(f.folder.path()).mkdir(QStringLiteral("FLT.RND")));  // in the way of the file
    f.click(QStringLiteral("后缩号"));
    ASSERT_EQ(f.msgs.shown().size(), 1u);
    EXPECT_TRUE(f.msgs.shown()[0].text.contains(QStringLiteral("FLT.RND")));
    // The state must still describe the generated list: the same count, and the path of the
    // temporary file instead of the filter's file.
    EXPECT_EQ(f.state.ticket_count, 7);
    EXPECT_EQ(f.label(QStringLiteral("Label7")), QStringLiteral("7"));
    EXPECT_EQ(f.state.ticket_file_path, tempTicketFilePath(f.state));
}

}  // namespace
}  // namespace xylp::test
