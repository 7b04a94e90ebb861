// 蓝球走势's commands offscreen: number steps, span in the views, Esc, the number entry, the
// difference chart, the overall omission view, the trend views and the read-out.
#include "number_history.h"
#include "numbers/ui/blue_kline_window.h"
#include "platform/ui/input_box.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/picture_box.h"
#include "support/kline_window_fixture.h"

#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace xylp {
namespace {

using test::Draw;

// Fixture for a history in which blue 9 comes out in every draw except those a test overrides, so
// each expected omission, difference and label can be worked out by hand from the few blues passed
// to open().
struct BlueCommandsTest : test::KlineWindowFixture<BlueKlineWindow> {
    // `count` draws with blue 9, except the blues given (1-based draw, blue).
    void open(int count, const std::vector<std::pair<int, int>>& blues = {})
    {
        std::vector<Draw> draws = test::rotatingDraws(count, {}, 9);
        // Draws count from 1 and the vector from 0, so d must lie in 1..count; a d of 0 would wrap
        // to a huge index.
        for (const auto& [d, b] : blues) draws[size_t(d - 1)].blue = b;
        // The qualified name is needed because this open() hides the base fixture's, which takes
        // draw lines.
        KlineWindowFixture::open(test::numberDrawLines(draws));
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(window->Picture1, k, m); }
};

TEST_F(BlueCommandsTest, NumberStepsWrapAndReturnToTheHitView)
{
    open(120);
    // The window opens on number 1, so one step back wraps to 16; PageDown from 16 wraps to 1 in
    // the same way. Both steps are also taken from another view, to show that a number command
    // switches back to chart mode 1.
    key(Qt::Key_PageUp);
    EXPECT_EQ(window->current_number(), 16);
    window->Option1[2]->click();
    EXPECT_EQ(window->chart_mode(), 3);
    key(Qt::Key_PageDown);
    EXPECT_EQ(window->current_number(), 1);
    EXPECT_EQ(window->chart_mode(), 1);
    EXPECT_EQ(window->Label3->text(), QStringLiteral("出现"));
    window->Option1[1]->click();
    EXPECT_EQ(window->chart_mode(), 2);
    window->upButton->click();
    EXPECT_EQ(window->current_number(), 16);
    EXPECT_EQ(window->chart_mode(), 1);
}

TEST_F(BlueCommandsTest, SpanInTheTrendViewsAndEscapeDrawNothing)
{
    open(120);
    window->Option1[2]->click();
    const QImage before = window->Picture1->image();
    // The key changes the stored span at once but leaves the picture alone; the new span of 39
    // reaches the plan only when the option is clicked again below.
    key(Qt::Key_A);
    EXPECT_EQ(state.chart_window, 39);
    EXPECT_EQ(window->Picture1->image(), before);
    key(Qt::Key_Escape);
    EXPECT_EQ(window->Picture1->image(), before);
    window->Option1[2]->click();
    EXPECT_EQ(window->view_plan().points.size(), 39u);
    // Option1[0] comes last, so Esc is checked on the hit chart as well as on the other views.
    for (auto* option : {window->Option1[1], window->lastDigitOption, window->differenceOption, window->Option1[0]}) {
        option->click();
        const QImage shown = window->Picture1->image();
        key(Qt::Key_Escape);
        EXPECT_EQ(window->Picture1->image(), shown);
    }
    // D never passes the bound of the span.
    for (int i = 0; i < 30; ++i) key(Qt::Key_D);
    EXPECT_EQ(state.chart_window, klineSpanBound(120, state.chart_x_step));
}

TEST_F(BlueCommandsTest, EntryTakesWholeNumbersOneToSixteen)
{
    open(120);
    // The null entry stands for a cancelled box, the empty string for one confirmed without text;
    // both must end in the same message as a number out of range, with the current number kept.
    const char* const answers[] = {"0", "17", "-3", "2.5", "", nullptr};
    for (const char* bad : answers) {
        // Both scripts are made anew for each answer, so the counts of exactly one question and
        // one message apply to that answer alone.
        MsgBox::Script messages;
        InputBox::Script input;
        if (bad) input.answer(QString::fromLatin1(bad));
        else input.cancel();
        key(Qt::Key_3, Qt::KeypadModifier);
        ASSERT_EQ(input.asked().size(), 1u);
        EXPECT_EQ(input.asked()[0].title, QStringLiteral("蓝球K线"));
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text, QStringLiteral("数据输入错误,请重新输入!"));
        EXPECT_EQ(messages.shown()[0].title, QStringLiteral("系统提示"));
        EXPECT_EQ(window->current_number(), 1);
    }
    InputBox::Script input;
    input.answer(QStringLiteral("16"));
    window->entry();
    EXPECT_EQ(window->current_number(), 16);
    EXPECT_EQ(window->series().number, 16);
}

TEST_F(BlueCommandsTest, DifferenceChart)
{
    const int L = 120;
    // Blues 6, 3, 10, 4 in the last four draws give the differences 3 - 6 = -3, 10 - 3 = 7 and 4 -
    // 10 = -6. A span of two makes two points: the first runs from -3 to 7, the second from 7 to
    // -6.
    open(L, {{L - 3, 6}, {L - 2, 3}, {L - 1, 10}, {L, 4}});
    state.chart_window = 2;
    window->differenceOption->click();
    const BlueViewPlan& p = window->view_plan();
    // Blues 1..16 differ by 15 at most, so bounds of 17 and -17 leave room beyond every possible
    // value.
    EXPECT_EQ(p.top, 17);
    EXPECT_EQ(p.bottom, -17);
    ASSERT_EQ(p.points.size(), 2u);
    EXPECT_EQ(p.points[0].y, 3 - 6);
    EXPECT_EQ(p.points[0].nextY, 7);
    EXPECT_EQ(p.points[1].x, 3);
    EXPECT_EQ(p.points[1].y, 7);
    EXPECT_EQ(p.points[1].nextY, -6);
    ASSERT_TRUE(window->viewLabel(L - 2));
    // A point's label carries the value of the draw after it: the label kept under L - 2 shows the
    // 7 of draw L - 1.
    EXPECT_EQ(window->viewLabel(L - 2)->text(), QStringLiteral("7"));
    EXPECT_EQ(window->viewLabel(L - 1)->text(), QStringLiteral("-6"));
    EXPECT_TRUE(window->viewLabel(L - 1)->isVisible());
    EXPECT_FALSE(window->Label3->isVisible());
    // The yellow circle of the second point, read back from the picture.
    const QImage img = window->Picture1->image();
    const QPoint c = window->Picture1->toPixel(3, 7);
    // The radius is half a chart unit, turned into pixels and rounded to the nearest one.
    const int r = int(0.5 * window->Picture1->pixelsPerUnitX() + 0.5);
    bool yellow = false;
    for (int dx = -1; dx <= 1; ++dx) {
        // Looks for the circle's top edge, r pixels above its centre, in a 3 by 3 patch that
        // allows for rounding; the mask drops the alpha byte before the colour is compared.
        for (int dy = -1; dy <= 1; ++dy) yellow = yellow || (img.pixel(c + QPoint(dx, dy - r)) & 0xffffff) == 0xffff00;
    }
    EXPECT_TRUE(yellow);
}

TEST_F(BlueCommandsTest, OverallOmissionView)
{
    const int L = 200;
    open(L, {{20, 5}, {L, 5}});
    window->Option1[2]->click();  // 总走势图 first: its labels must go
    window->Option1[1]->click();
    const BlueViewPlan& p = window->view_plan();
    EXPECT_EQ(window->chart_mode(), 2);
    // Blue 5 comes out in draws 20 and 200, so 21..199 lie between: 200 - 20 - 1 = 179 draws
    // missed.
    EXPECT_EQ(drawnOmissions(DrawHits::blue(state, L), state, L)[size_t(L)], L - 20 - 1);
    EXPECT_EQ(p.newestText, QString::number(L - 21));
    EXPECT_EQ(window->Label1->text(), QString::number(L - 21));
    // Omissions as they stand after the newest draw: 5 has just come out, 12 never has and so
    // counts all 200 draws, and 9 last came out one draw earlier.
    EXPECT_EQ(p.currentOmissions[5], 0);
    EXPECT_EQ(p.currentOmissions[12], L);
    EXPECT_EQ(p.currentOmissions[9], 1);
    const QString list = window->RichTextBox2->toPlainText();
    EXPECT_TRUE(list.contains(QStringLiteral("蓝球5,当前遗漏:0") + QString(60, u' ')));
    EXPECT_TRUE(list.contains(QStringLiteral("蓝球12,当前遗漏:%1").arg(L)));
    EXPECT_EQ(window->Label3->text(), QString::number(p.max));
    EXPECT_EQ(window->Label4->text(), QString::number(p.min));
    // Only this view's labels are shown: Label30 of draws L - 41 .. L - 2.
    for (int d = L - 45; d <= L; ++d) {
        QLabel* l = window->viewLabel(d);
        // These are 40 draws, 159..198. The loop starts four draws before them and runs to the
        // newest, so a label left over on either side is caught; a label that doesn't exist counts
        // as not shown.
        const bool used = d >= L - 41 && d <= L - 2;
        EXPECT_EQ(l && l->isVisible(), used) << d;
    }
}

// Neighbouring value labels of the views stand apart: side by side at least a blank of their font
// between them, never over one another, and whole inside the chart. Blues in turn give every
// draw the same two-digit omission (labels in one row); a scattered turn gives values of one and
// two digits side by side.
TEST_F(BlueCommandsTest, NeighbouringValueLabelsStandApart)
{
    const int L = 200;
    for (int stride : {1, 7}) {
        SCOPED_TRACE(stride);
        std::vector<std::pair<int, int>> blues;
        // Both strides are odd, so each blue returns after exactly 16 draws and its omission is
        // 15. The stride changes only the order of the blues: 2, 3, 4, 5 for stride 1, but 8, 15,
        // 6, 13 for stride 7, which mixes label widths in the trend view.
        for (int d = 1; d <= L; ++d) blues.push_back({d, (d * stride) % 16 + 1});
        open(L, blues);
        for (int view : {1, 2}) {
            window->Option1[size_t(view)]->click();
            std::vector<const QLabel*> shown;
            for (int d = 1; d <= L; ++d)
                if (const QLabel* l = window->viewLabel(d); l && l->isVisible()) shown.push_back(l);
            // Without a minimum the overlap checks would pass on a chart that shows no labels.
            ASSERT_GE(shown.size(), 30u) << view;
            for (size_t i = 0; i < shown.size(); ++i) {
                const QRect a = shown[i]->geometry();
                EXPECT_TRUE(window->Picture1->rect().contains(a)) << shown[i]->objectName().toStdString();
                const int gap = QFontMetrics(shown[i]->font()).horizontalAdvance(u' ');
                // Each pair is compared once. The rectangle is widened only sideways, so labels
                // one above the other may stand closer than a blank.
                for (size_t j = 0; j < i; ++j)
                    EXPECT_FALSE(a.adjusted(-gap, 0, gap, 0).intersects(shown[j]->geometry()))
                        << "view " << view << ": \"" << shown[j]->text().toStdString() << "\" and \""
                        << shown[i]->text().toStdString() << "\" touch";
            }
        }
        window->close();
    }
}

TEST_F(BlueCommandsTest, EqualOmissionsScaleOneToSixteenOnWhite)
{
    // Blues 9 and 10 in turn: every drawn omission is 1.
    std::vector<std::pair<int, int>> alternate;
    // Odd draws keep the default 9. With all values equal the scale would have no height, so the
    // maximum is expected at 16 rather than 1; the bounds then lie 1.6 beyond each end, 17.6 and
    // -0.6.
    for (int d = 2; d <= 120; d += 2) alternate.push_back({d, 10});
    open(120, alternate);
    window->Option1[1]->click();
    const BlueViewPlan& p = window->view_plan();
    EXPECT_EQ(p.min, 1);
    EXPECT_EQ(p.max, 16);
    EXPECT_EQ(p.top, 17.6);
    EXPECT_EQ(p.bottom, -0.6);
    EXPECT_EQ(window->Picture1->BackColor(), rgb(255, 255, 255));
}

TEST_F(BlueCommandsTest, TrendViewsLabelTheNextDraw)
{
    const int L = 120;
    open(L, {{L - 2, 13}, {L - 1, 16}, {L, 11}});
    window->Option1[2]->click();
    EXPECT_EQ(window->view_plan().top, 17);
    EXPECT_EQ(window->view_plan().bottom, 0);
    // As in the difference chart, the label belongs to the following draw: L - 1 shows the 11 of
    // draw L, and the last-digit view shows 1 there.
    EXPECT_EQ(window->viewLabel(L - 1)->text(), QStringLiteral("11"));
    EXPECT_EQ(window->viewLabel(L - 2)->text(), QStringLiteral("16"));
    EXPECT_EQ(window->view_plan().referenceLines, (std::vector<double>{4, 8, 12}));
    window->lastDigitOption->click();
    EXPECT_EQ(window->view_plan().top, 10);
    EXPECT_EQ(window->view_plan().bottom, -1);
    EXPECT_EQ(window->viewLabel(L - 1)->text(), QStringLiteral("1"));
    EXPECT_EQ(window->viewLabel(L - 2)->text(), QStringLiteral("6"));
    EXPECT_EQ(window->Picture1->BackColor(), rgb(255, 255, 255));
}

TEST_F(BlueCommandsTest, ReadOutFollowsTheLine)
{
    const int L = 120;
    open(L, {{L, 4}, {L - 1, 2}});
    // The first Left puts the line on the newest draw, the second moves it one draw back. Label26
    // gives the blue drawn there, 4 and then 2, whichever number is charted; it reads 4 again
    // after PageDown has changed that number.
    key(Qt::Key_Left);
    EXPECT_EQ(window->cursor_draw(), L);
    EXPECT_EQ(window->Label26->text(), QStringLiteral("蓝球：4"));
    EXPECT_EQ(window->Label27->text(), state.drawNumberText(L));
    EXPECT_TRUE(window->Label24->text().startsWith(QStringLiteral("均线1(5期): ")));
    key(Qt::Key_Left);
    EXPECT_EQ(window->Label26->text(), QStringLiteral("蓝球：2"));
    key(Qt::Key_PageDown);
    key(Qt::Key_Right);
    EXPECT_EQ(window->cursor_draw(), L);
    EXPECT_EQ(window->Label26->text(), QStringLiteral("蓝球：4"));
    EXPECT_EQ(window->Label27->text(), state.drawNumberText(L));
}

}  // namespace
}  // namespace xylp
