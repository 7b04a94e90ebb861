// Form7 offscreen: the load and its grid, the current omission column, the query, the spins, the
// stored weights read back from the database, the header sort, the score report and the close button;
// a rescore leaves no selection from the sort before it.
#include "core/databases.h"
#include "core/main_window_fixture.h"
#include "core/ui/main_window.h"
#include "number_history.h"
#include "numbers/scoring_report.h"
#include "numbers/scoring_rules.h"
#include "numbers/ui/scoring_window.h"
#include "platform/text_file.h"
#include "platform/ui/flex_grid.h"
#include "support/grid_look.h"
#include "support/program_version.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace xylp {
namespace {

const std::array<double, 10> kDefaults{0, 5, 5, 1, 5, 5, -5, 5, 5, 5};

struct ScoringWindowTest : ::testing::Test {
    ScoringWindowTest()
    {
        state.settings = SettingsStore(settingsRoot.path());
        state.program_folder = folder.path();
        state.db_password = ensureDatabasePassword(state.settings, state.dataFolder());
        ensureDatabases(state.dataFolder(), state.db_password);
        loadParameterRows(state);
    }
    Form7& open(const std::vector<test::Draw>& draws)
    {
        test::loadDraws(state, folder, draws);
        window = std::make_unique<Form7>(state);
        window->show();
        return *window;
    }
    FlexGrid& grid() { return *window->MSFlexGrid1; }
    QStringList column(int c)
    {
        QStringList cells;
        for (int r = 1; r < grid().Rows(); ++r) cells << grid().TextMatrix(r, c);
        return cells;
    }
    std::vector<int> markedRows()
    {
        std::vector<int> rows;
        for (int r = 1; r < grid().Rows(); ++r)
            if (grid().CellBackColor(r, 0) == rgb(200, 200, 255)) rows.push_back(r);
        return rows;
    }
    void click(const QString& button) { window->findChild<QPushButton*>(button)->click(); }
    void clickHeader(int col)
    {
        const QRect cell = grid().visualRect(grid().model()->index(0, col));
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cell.center());
    }
    SharedState storedState()
    {
        SharedState fresh;
        fresh.program_folder = state.program_folder;
        fresh.db_password = state.db_password;
        EXPECT_TRUE(loadParameterRows(fresh));
        return fresh;
    }

    QTemporaryDir settingsRoot;
    test::TempProgramFolder folder;
    SharedState state;
    MsgBox::Script boxes;
    Shell::Script shell;
    std::unique_ptr<Form7> window;
};

// Draws where number 1 is drawn only in the first draw, 2 never, 3 in the newest draw.
std::vector<test::Draw> omissionDraws()
{
    std::vector<test::Draw> draws = test::rotatingDraws(30, {1, 2, 3});
    draws.front().reds = {1, 4, 5, 6, 7, 8};
    draws.back().reds = {3, 10, 11, 12, 13, 14};
    return draws;
}

TEST_F(ScoringWindowTest, TheLoadShowsWeightsCaptionAndTheGridInNumberOrder)
{
    open(omissionDraws());
    const int L = state.last_draw_index;
    EXPECT_EQ(window->windowTitle(), QStringLiteral("罗盘评分--第") + state.drawNumberText(L) +
                                         QStringLiteral("期(总第30期)") + QString(10, u' ') +
                                         QStringLiteral("星渊罗盘双色球版 ") + test::programVersionText());
    for (int k = 1; k <= 9; ++k) {
        EXPECT_EQ(window->weightBox(k)->text(), QString::number(kDefaults[size_t(k)])) << k;
        EXPECT_EQ(window->spin(k)->value(), kDefaults[size_t(k)]) << k;
        EXPECT_TRUE(window->weightBox(k)->isReadOnly());
    }
    EXPECT_EQ(window->weightBox(1)->objectName(), QStringLiteral("Text12"));
    EXPECT_EQ(window->weightBox(4)->objectName(), QStringLiteral("Text4"));
    EXPECT_EQ(grid().Rows(), 34);
    EXPECT_EQ(grid().Cols(), 5);
    EXPECT_EQ(grid().TextMatrix(0, 3), QStringLiteral("遗漏值"));
    EXPECT_EQ(column(0), column(1));
    EXPECT_EQ(grid().CellForeColor(7, 1), rgb(255, 0, 0));
    EXPECT_EQ(grid().TextMatrix(13, 4), QStringLiteral("3"));
    // Scores from the engine.
    EXPECT_EQ(grid().TextMatrix(8, 2), state.number_scores[8].text());
    EXPECT_FALSE(state.number_scores[8].isEmpty());
    // The current omission: only in the first draw, or never, is empty; the newest draw gives 0.
    EXPECT_EQ(grid().TextMatrix(1, 3), QString());
    EXPECT_EQ(grid().TextMatrix(2, 3), QString());
    EXPECT_EQ(grid().TextMatrix(3, 3), QStringLiteral("0"));
    EXPECT_TRUE(window->closeButton->geometry().right() < window->width());
}

TEST_F(ScoringWindowTest, TheQueryMarksTheNewestDrawOnce)
{
    open(test::rotatingDraws(50));
    const int L = state.last_draw_index;
    window->query();
    std::vector<int> newest;
    for (int p = 1; p <= 6; ++p) newest.push_back(state.red(L, p));
    EXPECT_EQ(markedRows(), newest);
    EXPECT_EQ(grid().CellBackColor(newest[0], 3), rgb(200, 200, 255));
    EXPECT_EQ(grid().CellBackColor(newest[0], 4), 0u);
    // A number chosen twice is marked once; a box that holds no number marks nothing.
    window->Combo1[1]->setCurrentText(QString::number(newest[0]));
    window->Combo1[2]->setCurrentText(QStringLiteral("abc"));
    click(QStringLiteral("查询分数情况"));
    EXPECT_EQ(markedRows(), (std::vector<int>{newest[0], newest[3], newest[4], newest[5]}));
}

TEST_F(ScoringWindowTest, SpinsSetTheirBoxAndWeightWithinTheirRangeWithoutRescoring)
{
    open(test::rotatingDraws(50));
    const QString before = grid().TextMatrix(5, 2);
    QSpinBox* s = window->spin(3);
    s->setValue(9);
    s->stepBy(1);
    s->stepBy(1);
    EXPECT_EQ(s->value(), 10);
    EXPECT_EQ(window->weightBox(3)->text(), QStringLiteral("10"));
    EXPECT_EQ(state.score_weights[3], 10);
    s->setValue(-9);
    s->stepBy(-5);
    EXPECT_EQ(s->value(), -10);
    EXPECT_EQ(state.score_weights[3], -10);
    EXPECT_EQ(grid().TextMatrix(5, 2), before);
    EXPECT_EQ(storedState().score_weights[3], 1);  // nothing stored
}

// Every weight row is readable and shows its weight once: the weight box shows its whole value (the
// widest of the spin's range) and beside it stand the spin's arrows alone, no second copy of the
// value; the rule's caption is whole, and caption, weight box, arrows and "分" stand apart inside
// the frame.
TEST_F(ScoringWindowTest, EveryWeightRowShowsItsWholeValueOnceAndItsCaption)
{
    open(test::rotatingDraws(50));
    QWidget* frame = window->findChild<QWidget*>(QStringLiteral("Frame2"));
    ASSERT_TRUE(frame);
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE(k);
        QSpinBox* s = window->spin(k);
        QLineEdit* box = window->weightBox(k);
        const QFontMetrics fm(box->font());
        // The box's text room: its contents less the margin Qt keeps on each side of the text.
        const int room = box->contentsRect().width() - box->textMargins().left() - box->textMargins().right() - 4;
        for (int v : {s->minimum(), s->maximum()}) {
            const QString text = QString::number(v);
            EXPECT_LE(fm.horizontalAdvance(text), room) << text.toStdString();
        }
        auto* own = s->findChild<QLineEdit*>();
        EXPECT_TRUE(!own || !own->isVisibleTo(s)) << "the spin shows the weight again";
        EXPECT_LE(s->width(), 2 * s->height()) << "arrows alone";
        EXPECT_LE(s->x() - (box->geometry().right() + 1), 2) << "the arrows stand right beside their box";
        EXPECT_EQ(s->y(), box->y());

        auto* caption = window->findChild<QLabel*>(QStringLiteral("ruleLabel_%1").arg(k));
        ASSERT_TRUE(caption);
        EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()), caption->width());
        const QRect row[] = {caption->geometry(), window->weightBox(k)->geometry(), s->geometry()};
        for (size_t i = 0; i < std::size(row); ++i) {
            EXPECT_TRUE(QRect(QPoint(0, 0), frame->size()).contains(row[i])) << i;
            for (size_t j = i + 1; j < std::size(row); ++j) EXPECT_FALSE(row[i].intersects(row[j])) << i << ' ' << j;
        }
        auto* unit = window->findChild<QLabel*>(QStringLiteral("unitLabel_%1").arg(k));
        ASSERT_TRUE(unit);
        EXPECT_FALSE(unit->geometry().intersects(s->geometry()));
        EXPECT_LE(unit->geometry().right(), frame->width());
    }
}

TEST_F(ScoringWindowTest, RestoreSetsBoxesAndSpinsStoresRowOneAndRescores)
{
    open(test::rotatingDraws(60));
    for (int k = 1; k <= 9; ++k) window->spin(k)->setValue(0);
    window->rescore();
    click(QStringLiteral("恢复默认参数"));
    for (int k = 1; k <= 9; ++k) {
        EXPECT_EQ(window->weightBox(k)->text(), QString::number(kDefaults[size_t(k)]));
        EXPECT_EQ(window->spin(k)->value(), kDefaults[size_t(k)]);
    }
    EXPECT_EQ(state.score_weights, kDefaults);
    EXPECT_EQ(storedState().score_weights, kDefaults);
    const NumberScores expected = GlFx(state, scoreCurve(state));
    for (int n = 1; n <= 33; ++n) EXPECT_EQ(grid().TextMatrix(n, 2), expected[size_t(n)].text()) << n;
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(ScoringWindowTest, StoredWeightsComeBackAtTheNextStart)
{
    open(test::rotatingDraws(50));
    window->spin(6)->setValue(7);
    window->spin(1)->setValue(-2);
    const QString scoreBefore = grid().TextMatrix(9, 2);
    click(QStringLiteral("设为默认参数"));
    EXPECT_EQ(grid().TextMatrix(9, 2), scoreBefore);  // no rescoring
    window.reset();

    SharedState next = storedState();
    next.draw_table = state.draw_table;
    next.draw_count = state.draw_count;
    next.first_draw_index = state.first_draw_index;
    next.last_draw_index = state.last_draw_index;
    Form7 again(next);
    EXPECT_EQ(again.weightBox(6)->text(), QStringLiteral("7"));
    EXPECT_EQ(again.spin(1)->value(), -2);
    EXPECT_EQ(again.weightBox(2)->text(), QStringLiteral("5"));
}

TEST_F(ScoringWindowTest, AWeightStoreThatFailsSaysWhyAndKeepsTheWeights)
{
    open(test::rotatingDraws(50));
    window->spin(2)->setValue(8);
    state.db_password = QStringLiteral("wrong");
    click(QStringLiteral("设为默认参数"));
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts().front().contains(QStringLiteral("fnc.db"))) << boxes.texts().front().toStdString();
    EXPECT_EQ(state.score_weights[2], 8);
    EXPECT_EQ(window->weightBox(2)->text(), QStringLiteral("8"));
}

TEST_F(ScoringWindowTest, AClickOnScoresListsTheHighestFirstAndTheReportFollows)
{
    open(test::concatDraws(test::rotatingDraws(50), test::rotatingDraws(12, {4, 19})));
    clickHeader(2);
    QStringList positions;
    for (int r = 1; r <= 33; ++r) positions << QString::number(r);
    EXPECT_EQ(column(0), positions);
    const QStringList scores = column(2);
    for (int r = 1; r < 33; ++r) EXPECT_GE(scores[r - 1].toDouble(), scores[r].toDouble()) << r;
    double highest = -1e9;
    for (int n = 1; n <= 33; ++n) highest = std::max(highest, state.number_scores[size_t(n)].value());
    EXPECT_EQ(scores.front().toDouble(), highest);
    EXPECT_EQ(state.number_scores[size_t(column(1)[0].toInt())].value(), highest);

    // The report: the grid's rows as they stand.
    ASSERT_TRUE(window->save_score_report());
    const QString name = scoreReportFileName(state);
    const long long coming = state.draw_table.value(0, state.last_draw_index) + 1;
    EXPECT_EQ(name, QStringLiteral("第 ") + QString::number(coming) + QStringLiteral(" 期评分.txt"));
    QStringList lines;
    ASSERT_TRUE(TextFile::readLines(folder.file(QStringLiteral("pf/") + name), &lines));
    ASSERT_EQ(lines.size(), 37);
    EXPECT_EQ(lines[0], QStringLiteral("《星渊罗盘双色球版》第") + QString::number(coming) +
                            QStringLiteral("期红球号码评分") + QString(10, u' '));
    const QString top = grid().TextMatrix(1, 1);
    const QString topScore = grid().TextMatrix(1, 2);
    const QString topOmission = grid().TextMatrix(1, 3);
    auto padded = [](const QString& cell) { return cell + QString(cell.toDouble() < 10 ? 11 : 10, u' '); };
    EXPECT_EQ(lines[2], padded(QStringLiteral("1")) + padded(top) + padded(topScore) + padded(topOmission) +
                            padded(QString::number(top.toInt() % 10)));
    EXPECT_EQ(lines[35], QString());
    EXPECT_EQ(lines[36], QStringLiteral("以上分析结果由《星渊罗盘双色球版》软件提供"));
    ASSERT_EQ(shell.calls().size(), 1u);
    EXPECT_EQ(shell.calls()[0].target, folder.file(QStringLiteral("pf/") + name));
}

// The sorted column is shown selected; the grid a rescore fills anew shows its cells' own colours.
TEST_F(ScoringWindowTest, ARescoreDropsTheSelectionOfTheSortBeforeIt)
{
    open(test::rotatingDraws(40));
    clickHeader(2);
    QApplication::processEvents();
    ASSERT_GT(grid().RowSel(), grid().Row());
    ASSERT_TRUE(test::looksSelected(grid(), 5, 2));

    click(QStringLiteral("调整参数后重新评分"));
    QApplication::processEvents();
    EXPECT_EQ(grid().RowSel(), grid().Row());
    EXPECT_EQ(grid().ColSel(), grid().Col());
    EXPECT_FALSE(grid().selectionModel()->hasSelection());
    for (int r = 2; r <= 20; ++r) EXPECT_FALSE(test::looksSelected(grid(), r, 2)) << r;
}

// The re-score fills the grid again: the cell the user had picked is not left current (under the
// focus frame) over the new scores, nor is the cell the fill left current; the user picks anew.
TEST_F(ScoringWindowTest, ARescoreLeavesNoCurrentCell)
{
    open(test::rotatingDraws(40));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const QRect cell = grid().visualRect(grid().model()->index(5, 2));
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cell.center());  // (the scores sort)
    QApplication::processEvents();
    ASSERT_TRUE(grid().currentIndex().isValid());

    click(QStringLiteral("调整参数后重新评分"));
    grid().setFocus();  // where the user comes back to it
    QApplication::processEvents();
    EXPECT_FALSE(grid().currentIndex().isValid())
        << "current cell " << grid().currentIndex().row() << "," << grid().currentIndex().column();
}

TEST_F(ScoringWindowTest, ReportNamesAndFailures)
{
    open(omissionDraws());
    // An empty omission is padded like a value below 10; a type name is cleaned.
    const QStringList line = scoreReportLines(state, {{"1", "2", "-5", "", "2"}});
    EXPECT_EQ(line[2], QStringLiteral("1") + QString(11, u' ') + QStringLiteral("2") + QString(11, u' ') +
                           QStringLiteral("-5") + QString(11, u' ') + QString(11, u' ') + QStringLiteral("2") +
                           QString(11, u' '));
    state.lottery_type_name = QStringLiteral("../双色/球");
    EXPECT_FALSE(scoreReportFileName(state).contains(u'/'));
    state.lottery_type_name.clear();

    // No pf/ folder: a message naming the file, nothing written, nothing opened.
    QDir(folder.file(QStringLiteral("pf"))).removeRecursively();
    EXPECT_FALSE(window->save_score_report());
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts().front().contains(scoreReportFileName(state)));
    EXPECT_TRUE(shell.calls().empty());

    // A report that cannot be written (a folder stands in its place).
    QDir().mkpath(folder.file(QStringLiteral("pf/") + scoreReportFileName(state)));
    EXPECT_FALSE(window->save_score_report());
    ASSERT_EQ(boxes.texts().size(), 2);
    EXPECT_TRUE(boxes.texts().back().contains(scoreReportFileName(state))) << boxes.texts().back().toStdString();
    EXPECT_TRUE(shell.calls().empty());
}

}  // namespace

namespace test {
namespace {
TEST_F(MainWindowTest, TheCloseButtonClosesForm7)
{
    load();
    QPointer<Form7> w = qobject_cast<Form7*>(form->windows().show(QStringLiteral("Form7")));
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->isVisible());
    // "关闭" closes it and brings the main window to the front.
    w->findChild<QPushButton*>(QStringLiteral("close"))->click();
    EXPECT_TRUE(!w || !w->isVisible());
}
}  // namespace
}  // namespace test
}  // namespace xylp
