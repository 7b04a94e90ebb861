// The number rankings: tie-break and order, the residue-class patterns on a hand-made history, the
// copy text, the history statistics; and the main window's "生成" buttons with the real windows.
#include "core/main_window_fixture.h"
#include "number_history.h"
#include "numbers/number_ranking.h"
#include "numbers/ui/number_ranking_window.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <set>

namespace xylp::test {
namespace {

// Checks the ranking functions on short made-up histories, then the windows that show their
// results. The fixture writes draws to a data file and loads that file into the state, so a test
// must call load before it scores from the state; the tie-break test works on bare score vectors
// and needs no history. Rankings that come back as text are split into numbers again and checked
// to hold each number from 1 to n once. The last test runs on the main window's fixture and
// compares what the buttons show with direct calls of the same functions.
class NumberRankingTest : public ::testing::Test {
protected:
    void load(const std::vector<Draw>& draws)
    {
        // The folder has to be in the state before the load, because loaddata is handed the state
        // and not the folder.
        state.program_folder = folder.path();
        folder.writeLines(QStringLiteral("data/data_ssq.txt"), numberDrawLines(draws));
        loaddata(state, QStringLiteral("99999"));
    }
    static std::vector<int> numbersOf(const QString& text)
    {
        std::vector<int> v;
        for (const QString& piece : text.split(u' ', Qt::SkipEmptyParts)) v.push_back(piece.toInt());
        return v;
    }
    // Proves a permutation: n entries, n distinct values, smallest 1 and largest n leave no room
    // for a gap or a repeat. The size is asserted first so that the minimum and maximum are not
    // taken from an empty list; a failed ASSERT ends this helper, not the calling test.
    static void expectEachOnce(const std::vector<int>& order, int n)
    {
        ASSERT_EQ(int(order.size()), n);
        EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), size_t(n));
        EXPECT_EQ(*std::min_element(order.begin(), order.end()), 1);
        EXPECT_EQ(*std::max_element(order.begin(), order.end()), n);
    }
    TempProgramFolder folder;
    SharedState state;
};

TEST_F(NumberRankingTest, TieBreakAndOrderListEveryNumberOnce)
{
    // Scores are indexed by number, so slot 0 is a filler that must not appear in the order. The
    // lowest score comes first. In the last case 1 and 2 both rise from 2 to 3 while 3 keeps 2:
    // number 3 leads, and of the tied pair 2 stands before 1.
    const struct {
        std::vector<double> raw, adjusted;
        std::vector<int> order;
    } cases[] = {
        {{0, 5, 6, 5}, {0, 6, 6, 5}, {3, 2, 1}},  // 1 raised by 3, then equal to 2: the higher first
        {{0, 4, 4}, {0, 5, 4}, {2, 1}},           // equal raw scores: the lower number stands later
        {{0, 0, 3}, {0, 0, 3}, {1, 2}},           // an adjusted score of 0 is still listed
        {{0, 2, 2, 2}, {0, 3, 3, 2}, {3, 2, 1}},  // still equal after the pass
    };
    for (const auto& c : cases) {
        // breakTies changes the vector in place, so it works on a copy of the constant case.
        std::vector<double> scores = c.raw;
        breakTies(scores);
        EXPECT_EQ(scores, c.adjusted);
        EXPECT_EQ(rankingOrder(scores), c.order);
    }
}

TEST_F(NumberRankingTest, HandMadePatternScoresTheMembersOfItsClass)
{
    // Multiples of 3 per draw: 1, 2, 1, 2, 0, 1, 2. The newest pair (1, 2) came twice before.
    const std::array<int, 6> one = {3, 1, 2, 4, 5, 7}, two = {3, 6, 1, 2, 4, 5}, none = {1, 2, 4, 5, 7, 8};
    load({{one}, {two}, {one}, {two}, {none}, {one}, {two}});
    // The newest pair is draws 6 and 7; the same counts stood at draws 1 and 2 and at draws 3 and
    // 4, hence 2.
    EXPECT_EQ(patternMatches(state, {3, 0}, 7), 2);
    EXPECT_EQ(patternMatches(state, {3, 0}, 1), 0);  // no draw before the reference
    const std::vector<double> scores = rankScores(state, 7, 33);
    EXPECT_EQ(scores[0], 0);
    // A number's score is the sum over the residue classes it belongs to. Taking away the classes
    // of other moduli leaves the share of modulus 3, which for 3, 6, 9 and so on must be the 2
    // counted by hand.
    for (int x = 1; x <= 33; ++x) {
        double others = 0;
        for (const ResidueClass& c : residueClasses())
            if (c.modulus != 3 && x % c.modulus == c.remainder) others += patternMatches(state, c, 7);
        const double fromThrees = scores[size_t(x)] - others;
        EXPECT_EQ(fromThrees, x % 3 == 0 ? 2 : patternMatches(state, {3, x % 3}, 7)) << x;
    }
}

TEST_F(NumberRankingTest, FewerThanTwoDrawsScoreNothing)
{
    load({{{1, 2, 3, 4, 5, 6}}});
    const Ranking r = rankNumbers(state, 1, 33);
    // Even without a score no number may drop out of the ranking.
    expectEachOnce(r.order, 33);
    EXPECT_EQ(r.order.front(), 33);  // all 0 after the pass: scores 32, 31 .. 0 from number 1 on
    EXPECT_TRUE(r.twoDigitText.startsWith(QStringLiteral("33 32 ")));
    // The copy drops the spaces and stops after ten numbers, here 33 down to 24; a shorter list is
    // copied whole.
    EXPECT_EQ(copiedRanking(QStringLiteral(" 5 12 3 ")), QStringLiteral("5123"));
    EXPECT_EQ(copiedRanking(r.plainText), QStringLiteral("33323130292827262524"));
}

TEST_F(NumberRankingTest, HistoryStatisticsRankTheLatestDrawsAsTheyStoodBefore)
{
    load(rotatingDraws(120));
    const int last = state.last_draw_index;
    const std::vector<int> all = numbersOf(historyStatistics(state, historyPeriods(QStringLiteral("30")), 33));
    // A period of 30 gives 31 rankings, laid end to end with 33 numbers each.
    ASSERT_EQ(all.size(), 31u * 33u);
    for (int k = 0; k < 31; ++k) expectEachOnce({all.begin() + k * 33, all.begin() + (k + 1) * 33}, 33);
    // The last block is the newest draw's, ranked with the draw before it as reference, so that
    // the draw itself does not influence its own ranking.
    const std::vector<int> newest(all.end() - 33, all.end());
    EXPECT_EQ(newest, rankNumbers(state, last - 1, 33).order);
    // Text that is no number still yields one ranking, and a negative period counts as 0.
    EXPECT_EQ(numbersOf(historyStatistics(state, historyPeriods(QStringLiteral("abc")), 33)).size(), 33u);
    EXPECT_EQ(historyPeriods(QStringLiteral("-4")), 0);
    // The entry is too large for a 32-bit int and is cut to what the history allows: 120 draws
    // give 118 rankings of 16 numbers.
    EXPECT_EQ(numbersOf(historyStatistics(state, historyPeriods(QStringLiteral("99999999999")), 16)).size(),
              size_t(last - 2) * 16u);
}

TEST_F(MainWindowTest, GenerateButtonsRankRedAndBlueNumbers)
{
    load();
    QTest::mouseClick(form->Command13, Qt::LeftButton);
    const QStringList red = form->Text12->toPlainText().split(u' ', Qt::SkipEmptyParts);
    ASSERT_EQ(red.size(), 33);
    EXPECT_EQ(QSet<QString>(red.begin(), red.end()).size(), 33);
    for (const QString& n : red) EXPECT_EQ(n.size(), 2);
    auto* form47 = qobject_cast<NumberRankingWindow*>(form->windows().find(QStringLiteral("Form47")));
    ASSERT_TRUE(form47);
    EXPECT_TRUE(form47->isVisible());
    EXPECT_EQ(form47->windowTitle(), QStringLiteral("星渊蓝球号码排序"));
    const QString text1 = form47->findChild<QLineEdit*>(QStringLiteral("Text1"))->text();
    EXPECT_EQ(rankNumbers(state, state.last_draw_index, 33).plainText, text1);
    // Refreshing on unchanged draws must reproduce the text, which is also what the clipboard
    // check below relies on.
    QTest::mouseClick(form47->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    EXPECT_EQ(form47->findChild<QLineEdit*>(QStringLiteral("Text1"))->text(), text1);  // 刷新 again: the same
    QTest::mouseClick(form47->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), copiedRanking(text1));
    // No period is typed here, so the window's own preset has to give the 31 rankings.
    QTest::mouseClick(form47->findChild<QPushButton*>(QStringLiteral("Command3")), Qt::LeftButton);
    EXPECT_EQ(form47->findChild<QPlainTextEdit*>(QStringLiteral("Text2"))->toPlainText().split(u' ', Qt::SkipEmptyParts).size(),
              31 * 33);

    QTest::mouseClick(form->Command14, Qt::LeftButton);
    const QStringList blue = form->Text16->toPlainText().split(u' ', Qt::SkipEmptyParts);
    ASSERT_EQ(blue.size(), 16);
    EXPECT_EQ(QSet<QString>(blue.begin(), blue.end()).size(), 16);
    // The blue button fills the main window's box while its ranking window exists but stays
    // hidden, unlike the red one above.
    QWidget* form48 = form->windows().find(QStringLiteral("Form48"));
    ASSERT_TRUE(form48);
    EXPECT_FALSE(form48->isVisible());
    EXPECT_TRUE(form->Command13->isEnabled());
    EXPECT_TRUE(form->Command14->isEnabled());
}

}  // namespace
}  // namespace xylp::test
