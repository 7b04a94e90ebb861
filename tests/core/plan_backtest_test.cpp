// The plan walk (bases, chase ranges, hits and misses, the open plan), the settings read from the
// boxes, the hit rules and the plan text.
#include "core/plan_backtest.h"

#include "core/formula_evaluator.h"
#include "core/plan_fixture.h"

#include <gtest/gtest.h>

namespace xylp {
namespace {

// The parts of a Plan the walk tests compare: the base draw the formula is evaluated at, the draw
// that ended the plan, and whether that was a hit. A missed plan is resolved at its last chased
// draw.
struct Walked {
    int base;
    int resolved;
    bool hit;
};

class PlanWalkTest : public ::testing::Test {
protected:
    // The walker hands completed plans to the callback and returns the one still open. The start
    // is the first chased draw, so the first base is the draw before it. A caller interested in
    // the open plan passes a pointer for it.
    std::vector<Walked> walk(const QString& formula, const PlanSettings& settings, int start, Plan* open = nullptr)
    {
        std::vector<Walked> out;
        PlanWalker walker(state, evaluator);
        const Plan last = walker.walk(formula, settings, start, [&](const Plan& p) {
            out.push_back({p.base, p.resolved, p.hit});
        });
        if (open) *open = last;
        return out;
    }
    // count is the number of bankers planned and also the matches needed for a hit; chase is how
    // many draws a plan may run.
    static PlanSettings banker(int count, int chase)
    {
        PlanSettings s;
        s.kind = PlanKind::Banker;
        s.count = count;
        s.chase = chase;
        return s;
    }

    SharedState state;
    // Built from state, so it has to stay declared after it: members are initialised in the order
    // of their declaration.
    FormulaEvaluator evaluator{state};
};

TEST_F(PlanWalkTest, PlansFollowOneAnotherFromTheResolvingDraw)
{
    // The formula "7" plans the single banker 07; draws listed hold 07. Chase length 5, start at
    // draw 101 (the first base is 100), 110 draws.
    const struct {
        // In the first case base 100 chases 101..105 and hits at 102. That draw becomes the next
        // base, which chases 103..107 and misses. Base 107 would need 108..112, but the draws end
        // at 110, so its plan stays open.
        std::vector<int> drawsWith7;
        std::vector<Walked> completed;
        int openBase;
    } cases[] = {
        // A hit at 102: the next plan chases 103..107 and misses, the one after is open.
        {{102}, {{100, 102, true}, {102, 107, false}}, 107},
        // Misses: 101..105, then 106..110, then open.
        {{}, {{100, 105, false}, {105, 110, false}}, 110},
        // A hit at the last chased draw, then a hit at the first; the next plan is still open.
        {{105, 106}, {{100, 105, true}, {105, 106, true}}, 106},
        // A hit at the newest draw leaves only the open plan after it.
        {{110}, {{100, 105, false}, {105, 110, true}}, 110},
    };
    for (const auto& c : cases) {
        test::loadPlanDraws(state, 110, test::planRedsWith(7, c.drawsWith7));
        Plan open;
        const auto completed = walk(QStringLiteral("7"), banker(1, 5), 101, &open);
        // The sizes must agree before the loop, which indexes both lists with the same i.
        ASSERT_EQ(completed.size(), c.completed.size());
        for (size_t i = 0; i < completed.size(); ++i) {
            EXPECT_EQ(completed[i].base, c.completed[i].base) << i;
            EXPECT_EQ(completed[i].resolved, c.completed[i].resolved) << i;
            EXPECT_EQ(completed[i].hit, c.completed[i].hit) << i;
        }
        // A plan is open after the walk even when no draw follows its base, as with base 110, the
        // newest draw.
        EXPECT_TRUE(open.open);
        EXPECT_EQ(open.base, c.openBase);
        EXPECT_EQ(open.entries, std::vector<int>{7});
    }
}

TEST_F(PlanWalkTest, TheFormulaIsEvaluatedAtEachBaseDraw)
{
    // R1 of the base draw is the plan's banker: draw k's first red is k (k = 1..20).
    test::loadPlanDraws(state, 20, [](int k) { return std::vector<int>{k, 21, 22, 23, 24, 25}; });
    std::vector<std::vector<int>> entries;
    PlanWalker walker(state, evaluator);
    // Chase length 3 and start 11: base 10 chases 11..13 and misses, so 13 is the next base, then
    // 16, then 19. Base 19 has just draw 20 to chase, so its plan is not handed to the callback.
    walker.walk(QStringLiteral("R1"), banker(1, 3), 11, [&](const Plan& p) { entries.push_back(p.entries); });
    // Bases 10, 13, 16 (all misses: R1 of a later draw is never the base's R1), then 19 is open.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], std::vector<int>{10});
    EXPECT_EQ(entries[1], std::vector<int>{13});
    EXPECT_EQ(entries[2], std::vector<int>{16});
}

TEST_F(PlanWalkTest, HitRulesOfTheTwoKinds)
{
    PlanSettings red;
    // Indexed by the number of matches: a red plan hits with 4, 5 or 6. Counts outside 0..6 are no
    // hit.
    const bool redHits[] = {false, false, false, false, true, true, true};
    for (int k = 0; k <= 6; ++k) EXPECT_EQ(red.hits(k), redHits[k]) << k;
    EXPECT_FALSE(red.hits(7));
    EXPECT_FALSE(red.hits(-1));
    // A banker plan needs at least as many matches as it has numbers, so with two numbers one
    // match fails and two suffice.
    const PlanSettings two = banker(2, 5);
    EXPECT_FALSE(two.hits(1));
    EXPECT_TRUE(two.hits(2));
    EXPECT_TRUE(two.hits(3));
}

TEST_F(PlanWalkTest, RedPlanNeedsFourMatches)
{
    // "1234.5678" plans 12 23 01 08 04 05 06 07 with two empty entries. Draw 2 matches three
    // (01 04 05), draw 3 four (01 04 05 06).
    const std::vector<std::vector<int>> reds = {
        {30, 31, 32, 33, 29, 28}, {1, 4, 5, 30, 31, 32}, {1, 4, 5, 6, 31, 32}, {30, 31, 32, 33, 29, 28}};
    // Draws are numbered from 1 and the vector from 0, hence k - 1.
    test::loadPlanDraws(state, 4, [&](int k) { return reds[size_t(k - 1)]; });
    PlanSettings s;
    s.count = 10;
    s.chase = 5;
    std::vector<Plan> plans;
    PlanWalker walker(state, evaluator);
    // Starting at draw 2 makes draw 1 the base. Draw 2 has three matches and does not end the
    // plan; draw 3 has four and does. The plan after it, from base 3, has only draw 4 to chase and
    // stays open, so one completed plan is reported.
    walker.walk(QStringLiteral("1234.5678"), s, 2, [&](const Plan& p) { plans.push_back(p); });
    ASSERT_EQ(plans.size(), 1u);
    EXPECT_TRUE(plans[0].hit);
    EXPECT_EQ(plans[0].resolved, 3);
    EXPECT_EQ(plans[0].matches, 4);
}

TEST_F(PlanWalkTest, AFormulaWithoutANumberPlansTheDefaultNumbers)
{
    test::loadPlanDraws(state, 3, test::planRedsWith(7, {}));
    PlanWalker walker(state, evaluator);
    // The second argument is the count and the third the base draw. An empty text, an unknown
    // name, a division by zero and a space inside a name all end in the same three default
    // numbers, not in an error.
    for (const char* formula : {"", "XYZ", "R1/0", "R 1"})
        EXPECT_EQ(walker.planAt(QString::fromUtf8(formula), 3, 2), (std::vector<int>{1, 10, 2})) << formula;
    // A negative value plans from its digits.
    EXPECT_EQ(walker.planAt(QStringLiteral("0-7"), 1, 2), std::vector<int>{7});
}

TEST(PlanSettingsTest, BoxesAreReadAndBadLengthsRefused)
{
    // The red kind's count is the number its list text begins with, as 10 in 10码复式; the banker
    // kind's is typed as a number. A count of 34 is refused since there are only 33 reds, and a
    // chase length must be a number of at least 1.
    const struct {
        PlanKind kind;
        const char* count;
        const char* chase;
        int expectCount;  // 0: refused
        int expectChase;
    } cases[] = {
        {PlanKind::Red, "10码复式", "5", 10, 5},
        {PlanKind::Red, "20码复式", " 3 ", 20, 3},
        {PlanKind::Red, "30码复式", "1", 30, 1},
        {PlanKind::Banker, "1", "5", 1, 5},
        {PlanKind::Banker, "2.5", "7.5", 2, 8},  // halves to even
        {PlanKind::Red, "10码复式", "0", 0, 0},
        {PlanKind::Red, "10码复式", "", 0, 0},
        {PlanKind::Red, "10码复式", "-3", 0, 0},
        {PlanKind::Red, "10码复式", "abc", 0, 0},
        {PlanKind::Banker, "0", "5", 0, 0},
        {PlanKind::Red, "34码复式", "5", 0, 0},
        {PlanKind::Red, "复式", "5", 0, 0},
    };
    for (const auto& c : cases) {
        const PlanSettingsResult r =
            readPlanSettings(c.kind, QString::fromUtf8(c.count), QString::fromUtf8(c.chase));
        // A refusal has to bring both: no settings and a message for the user.
        if (c.expectCount == 0) {
            EXPECT_FALSE(r.settings) << c.count << " / " << c.chase;
            EXPECT_FALSE(r.message.isEmpty());
        } else {
            ASSERT_TRUE(r.settings) << c.count << " / " << c.chase;
            EXPECT_EQ(r.settings->count, c.expectCount);
            EXPECT_EQ(r.settings->chase, c.expectChase);
            EXPECT_EQ(r.settings->kind, c.kind);
        }
    }
}

TEST(PlanPeriodTest, PeriodTextsAndRates)
{
    // The two lists run in parallel. A text that is not one of the known periods gives 0, which
    // planStartDraw treats as no period chosen.
    const char* texts[] = {"10期", "20期", "30期", "40期", "50期", "60期", "80期", "100期", "90期", ""};
    const int counts[] = {10, 20, 30, 40, 50, 60, 80, 100, 0, 0};
    for (size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(periodCount(QString::fromUtf8(texts[i])), counts[i]);

    const struct {
        int hits, plans;
        // One decimal, with halves rounded up: 1 of 16 is 6.25% and shows as 6.3%. Without plans
        // the text is empty, so nothing is divided by zero.
        const char* text;
    } rates[] = {{2, 3, "66.7%"}, {1, 8, "12.5%"}, {1, 16, "6.3%"}, {0, 5, "0.0%"}, {5, 5, "100.0%"},
                 {6, 10, "60.0%"}, {0, 0, ""}};
    for (const auto& r : rates) EXPECT_EQ(rateText(r.hits, r.plans), QString::fromUtf8(r.text));
}

// Extends the walk fixture with a ready request, so a test changes just the fields it is about.
class PlanTextTest : public PlanWalkTest {
protected:
    PlanTextTest()
    {
        // Draws 2011001 .. 2011006; 07 is drawn in draws 3 and 6.
        test::loadPlanDraws(state, 6, test::planRedsWith(7, {3, 6}));
        // With one banker, chase length 2 and a start at draw 2, the plans are: base 1 chases 2..3
        // and hits at 3, base 3 chases 4..5 and misses, base 5 chases 6..7 and hits at 6, base 6
        // is open. Two hits of three give the 66.7% expected below.
        request.settings = banker(1, 2);
        request.formula = QStringLiteral("7");
        // This number appears in the heading and the messages; the plans come from the formula
        // text itself.
        request.formulaNumber = QStringLiteral("3");
        request.startDrawText = QStringLiteral("2011002");
        request.dateText = QStringLiteral("2024-01-02");
    }
    QString text() { return planText(state, evaluator, request).text; }
    static QString closing()
    {
        return QString(52, u'-') + QStringLiteral("\r\n《星渊罗盘双色球版》100元/年\r\n");
    }

    PlanTextRequest request;
};

TEST_F(PlanTextTest, CompletedPlansOpenPlanRateAndClosingLine)
{
    const PlanTextResult r = planText(state, evaluator, request);
    EXPECT_EQ(r.plans, 3);
    EXPECT_EQ(r.hits, 2);
    // A plan's range runs from the draw after its base to base + chase, even past the newest draw:
    // the open plan from base 6 shows 2011007-2011008 although draw 2011006 is the last one
    // loaded.
    EXPECT_EQ(r.text, QStringLiteral("2024-01-02 星渊罗盘  2期红球胆码  公式:3号\r\n"
                                     " 2011002-2011003期 星渊罗盘 红球胆码【 07 】2011003期:中1\r\n"
                                     " 2011004-2011005期 星渊罗盘 红球胆码【 07 】2011005期:挂\r\n"
                                     " 2011006-2011007期 星渊罗盘 红球胆码【 07 】2011006期:中1\r\n"
                                     " 2011007-2011008期 星渊罗盘 红球胆码【 07 】 \r\n"
                                     "共生成3个计划,成功率：66.7%\r\n") +
                          closing());
}

TEST_F(PlanTextTest, OmissionFormPrefixAndSettings)
{
    // With this on, a hit also shows which draw of the chase it came in: the plan for 2..3 hits at
    // its second draw (2期中), the one for 6..7 at its first (1期中). A miss gets two spaces instead.
    request.text.showOmission = true;
    request.text.linePrefix = QStringLiteral("★");
    request.text.title = QStringLiteral("测试");
    request.text.hitMark = QStringLiteral("对");
    request.text.missMark = QStringLiteral("错");
    request.text.closingLine = QStringLiteral("完");
    request.lotteryTypeName = QStringLiteral("双色球");
    EXPECT_EQ(text(), QStringLiteral("2024-01-02 测试 双色球 2期红球胆码  公式:3号\r\n"
                                     "★ 2011002-2011003期 测试 红球胆码【 07 】2011003期:对1  2期中\r\n"
                                     "★ 2011004-2011005期 测试 红球胆码【 07 】2011005期:错  \r\n"
                                     "★ 2011006-2011007期 测试 红球胆码【 07 】2011006期:对1  1期中\r\n"
                                     "★ 2011007-2011008期 测试 红球胆码【 07 】 \r\n"
                                     "共生成3个计划,成功率：66.7%\r\n") +
                          QString(52, u'-') + QStringLiteral("\r\n完\r\n"));
}

TEST_F(PlanTextTest, StartAtTheNewestDraw)
{
    // Draw 6 holds 07: one completed plan and the open plan. With 08 nothing completes, and the
    // footer line is left out.
    request.startDrawText = QStringLiteral("2011006");
    EXPECT_TRUE(text().contains(QStringLiteral("2011006期:中1\r\n")));
    EXPECT_TRUE(text().contains(QStringLiteral("共生成1个计划,成功率：100.0%")));
    request.formula = QStringLiteral("8");
    EXPECT_EQ(text(), QStringLiteral("2024-01-02 星渊罗盘  2期红球胆码  公式:3号\r\n"
                                     " 2011006-2011007期 星渊罗盘 红球胆码【 08 】 \r\n") +
                          closing());
}

TEST_F(PlanTextTest, RedPlanShowsEmptyEntriesFirst)
{
    request.settings = PlanSettings();  // red, ten numbers, chase 5
    request.formula = QStringLiteral("12345");
    const QString t = text();
    // The numbers are shown in ascending order and an empty entry is written as 00, so the five
    // empty ones lead.
    EXPECT_TRUE(t.contains(QStringLiteral("红球【 00 00 00 00 00 01 04 05 12 23 】"))) << t.toStdString();
    EXPECT_TRUE(t.startsWith(QStringLiteral("2024-01-02 星渊罗盘  5期红球  公式:3号\r\n")));
}

TEST_F(PlanTextTest, MissingStartDrawFormulaOrPeriodSaySoWithoutPlans)
{
    const struct {
        const char* start;
        bool formulaFound;
        int period;
        const char* says;
    } cases[] = {
        {"2099001", true, 30, "起始期数“2099001”不在已载入的开奖数据中"},
        {"", true, 30, "起始期数“”不在已载入的开奖数据中"},
        {"2011002", false, 30, "没有第3号公式"},
        {"2011002", true, 0, "没有选择计划期数"},
    };
    // The loop sets the start, the formula flag and the period anew for every case, so one case's
    // bad value does not reach the next. The text then holds a message instead of plan lines, but
    // still ends with the closing part.
    for (const auto& c : cases) {
        request.startDrawText = QString::fromUtf8(c.start);
        request.formulaFound = c.formulaFound;
        state.shape_count_1 = c.period;
        const PlanTextResult r = planText(state, evaluator, request);
        EXPECT_EQ(r.plans, 0);
        EXPECT_TRUE(r.text.contains(QString::fromUtf8(c.says))) << r.text.toStdString();
        EXPECT_FALSE(r.text.contains(QStringLiteral("【")));
        EXPECT_TRUE(r.text.endsWith(closing()));
    }
}

TEST_F(PlanTextTest, StartDrawIsSearchedInTheAnalysisWindow)
{
    // The result is the draw's index, with spaces around the number ignored, and 0 means not
    // found. Draws count from 1, so 0 cannot be mistaken for a draw.
    EXPECT_EQ(findStartDraw(state, QStringLiteral("2011004")), 4);
    EXPECT_EQ(findStartDraw(state, QStringLiteral(" 2011004 ")), 4);
    // With the window starting at draw 5, draw 4 is still loaded but no longer found.
    state.first_draw_index = 5;
    EXPECT_EQ(findStartDraw(state, QStringLiteral("2011004")), 0);
    EXPECT_EQ(planStartDraw(state, QStringLiteral("2011006")), 6);
    // Without a period planStartDraw gives 0 even for a draw inside the window, which it found
    // just before.
    state.shape_count_1 = 0;
    EXPECT_EQ(planStartDraw(state, QStringLiteral("2011006")), 0);
}

}  // namespace
}  // namespace xylp
