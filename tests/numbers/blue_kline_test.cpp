// The blue K-line window: its engine (hit series, omissions, strength lines, averages, report) on
// fixture histories and the window offscreen (load, caption, spread of the points, the red
// window left alone).
#include "core/number_format.h"
#include "core/vendor.h"
#include "number_history.h"
#include "numbers/blue_kline.h"
#include "numbers/ui/blue_kline_window.h"
#include "numbers/ui/red_kline_window.h"
#include "platform/ui/digital.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/picture_box.h"
#include "support/kline_window_fixture.h"
#include "support/program_version.h"

#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace xylp {
namespace {

using test::Draw;

// `count` draws whose blue number is 9, except 5 at the draws listed (1-based).
std::vector<Draw> blueFiveAt(int count, const std::vector<int>& at)
{
    std::vector<Draw> draws = test::rotatingDraws(count, {}, 9);
    // Draw numbers start at 1 and the vector at 0, so draw d sits at index d - 1. Every entry of
    // `at` must lie in 1..count: a 0 would wrap to a huge unsigned index.
    for (int d : at) draws[size_t(d - 1)].blue = 5;
    return draws;
}

// A loaded history without a window. The folder is declared before the state, so it is created
// first and removed last, after the state that keeps its settings file there.
struct BlueHistory {
    explicit BlueHistory(const std::vector<Draw>& draws)
    {
        state.settings = SettingsStore(folder.file(QStringLiteral("config")));
        test::loadDraws(state, folder, draws);
    }
    // Each call builds the hits afresh up to the current last_draw_index.
    DrawHits blue() const { return DrawHits::blue(state, state.last_draw_index); }
    test::TempProgramFolder folder;
    SharedState state;
};

TEST(BlueOmissions, Cases)
{
    const int L = 200;
    struct Case {
        const char* name;
        std::vector<int> hits;
        std::vector<std::pair<int, OptNum>> at;
        int current, windowMax;
    };
    // An omission counts the draws missed since the last hit. With hits at 195 and 198, draw 197
    // has 2 (196 and 197), and draw 194, with no hit before it, counts from draw 1 and has 194. A
    // hit at draw 50 cuts that to 194 - 50 = 144. The hit draws themselves stay empty. A number
    // never drawn has empty cells and a window maximum of 0, yet its current omission is all 200
    // draws.
    const std::vector<Case> cases{
        {"two hits", {L - 5, L - 2}, {{L - 6, L - 6}, {L - 3, 2}, {L - 5, OptNum()}, {L - 2, OptNum()}}, 2, L - 6},
        {"an earlier hit outside the hundred", {L - 150, L - 5, L - 2}, {{L - 6, 144}, {L - 3, 2}}, 2, 144},
        {"a last-draw hit", {L - 4, L}, {{L - 1, 3}, {L - 5, L - 5}}, 0, L - 5},
        {"never drawn", {}, {{L - 1, OptNum()}}, L, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlueHistory h(blueFiveAt(L, c.hits));
        const KSeries line = blueHitSeries(h.blue(), 5, L);
        for (int d = L - 100; d <= L; ++d) {
            const bool hit = std::find(c.hits.begin(), c.hits.end(), d) != c.hits.end();
            ASSERT_EQ(line[size_t(d)], hit ? 1.0 : 0.0) << d;
        }
        const OmissionSeries o = blueOmissions(h.blue(), 5, 1, L, 40);
        for (const auto& [d, v] : c.at) {
            // Emptiness is compared apart from the value, because an empty entry also reads as 0.
            EXPECT_EQ(o.at(d).isEmpty(), v.isEmpty()) << d;
            EXPECT_EQ(o.at(d).value(), v.value()) << d;
        }
        EXPECT_EQ(o.current(), c.current);
        EXPECT_EQ(o.window_max_omission, c.windowMax);
    }
}

TEST(BlueSeries, StrengthOfTheBlueFieldAndAveragesFromDraw21)
{
    // Blue 5 in every draw 8..13 and now and then later; red 5 everywhere (it must not count).
    std::vector<int> at{8, 9, 10, 11, 12, 13, 60, 61, 90};
    BlueHistory h(blueFiveAt(100, at));
    const BlueNumberSeries s = blueNumberSeries(h.state, h.blue(), 5, 40);
    // Draws 9..13 are all hits, so five draws ending at 13 give the full 100.
    EXPECT_EQ(rawStrength(h.blue(), 5, 5, 13), 100.0);
    for (int k = 1; k <= 3; ++k) {
        for (int d = 0; d <= 100; ++d) ASSERT_LE(s.strength.at(k, d), 100.0);
    }
    EXPECT_EQ(s.averages.periods, (std::array<int, 3>{5, 8, 13}));
    // The hits at 8..13 would give averages above 0 here, so the zeros show that nothing is
    // computed before draw 21.
    for (int k = 0; k < 3; ++k) {
        for (int d = 0; d < 21; ++d) ASSERT_EQ(s.averages.values[size_t(k)][size_t(d)], 0.0);
    }
    EXPECT_DOUBLE_EQ(s.averages.values[0][62], MA(s.hits, 62, 5));
    // Of draws 58..62 only 60 and 61 are hits: 2 / 5 = 0.4.
    EXPECT_DOUBLE_EQ(s.averages.values[0][62], 0.4);
}

TEST(BlueReport, Cases)
{
    const int L = 200;
    struct Case {
        const char* name;
        std::vector<int> hits;
        std::vector<const char*> lines;  // expected lines 3..9 ("" skips)
    };
    // Third case: hits at 180, 181, 190, 191, 195 and 200 leave gaps of 0, 8, 0, 3 and 4. The
    // current omission 0 was ended by a hit twice (181 and 191), hence once every 100 / 2 = 50
    // draws, last seen 200 - 191 = 9 draws ago. The largest gap is 8; the 179 draws before the
    // first hit do not count. Fourth case: gaps 9, 9 and 2 never match the current 37, so its
    // share is 0 of 2, printed as ".%", while a history without any gap prints "0%".
    const std::vector<Case> cases{
        {"no hit in the hundred, one long before", {L - 150},
         {"从上一次出现到当前的遗漏数为：150", "遗漏150共成功出现0次,平均每隔100出现1次,从上次出现到现在的遗漏数为：200",
          "近40遗漏共成功出现0次，占0%", "历史最大遗漏数为：", "当前遗漏数与历史最大遗漏数相差：", "出现最多遗漏数为,共出现了次",
          "占最大出现次数百分比为: 0%"}},
        {"one hit only", {L - 30},
         {"从上一次出现到当前的遗漏数为：30", "", "", "历史最大遗漏数为：", "", "", "占最大出现次数百分比为: 0%"}},
        {"the newest draw a hit", {L - 20, L - 19, L - 10, L - 9, L - 5, L},
         {"从上一次出现到当前的遗漏数为：0", "遗漏0共成功出现2次,平均每隔50出现1次,从上次出现到现在的遗漏数为：9",
          "近40遗漏共成功出现2次，占100%", "历史最大遗漏数为：8", "当前遗漏数与历史最大遗漏数相差：8",
          "出现最多遗漏数为0,共出现了2次", "占最大出现次数百分比为: 100.%"}},
        {"a current omission never seen before", {L - 60, L - 50, L - 40, L - 37},
         {"从上一次出现到当前的遗漏数为：37", "遗漏37共成功出现0次,平均每隔100出现1次,从上次出现到现在的遗漏数为：200", "", "",
          "", "出现最多遗漏数为9,共出现了2次", "占最大出现次数百分比为: .%"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlueHistory h(blueFiveAt(L, c.hits));
        const QStringList r = blueReport(h.state, h.blue(), 5, 40);
        ASSERT_EQ(r.size(), 9);
        int h100 = 0, hw = 0;
        for (int d : c.hits) {
            h100 += d >= L - 99 ? 1 : 0;
            // The window reaches back to draw L - 40 inclusive, 160..200 here, while the hundred
            // starts at L - 99, draw 101.
            hw += d >= L - 40 ? 1 : 0;
        }
        EXPECT_EQ(r[0], QStringLiteral("从") + h.state.drawNumberText(L - 99) + QStringLiteral("到") + h.state.drawNumberText(L)
                            + QStringLiteral("期共成功出现了%1次,近40期成功出现了%2次 ").arg(h100).arg(hw));
        EXPECT_EQ(r[1], QString(25, u'-'));
        // Entry i belongs to report index i + 2, since the range line and the dashes come first.
        for (size_t i = 0; i < c.lines.size(); ++i) {
            if (*c.lines[i]) {
                EXPECT_EQ(r[int(i) + 2], QString::fromUtf8(c.lines[i])) << "line " << i + 3;
            }
        }
    }
}

struct BlueWindowTest : test::KlineWindowFixture<BlueKlineWindow> {
    // Hides the fixture's own open, so the call inside must be qualified. The vendor address is
    // set first because the caption built on opening ends with it.
    void open(const std::vector<Draw>& draws)
    {
        state.settings.setValue(kSettingsApp, kSettingsSection, kVendorAddressKey, QStringLiteral("https://v.example"));
        KlineWindowFixture::open(test::numberDrawLines(draws));
    }
};

TEST_F(BlueWindowTest, FewerThanFortyDrawsAreNotAnalysed)
{
    // Must exist before the window opens, or the message raised during the load would not be
    // recorded.
    MsgBox::Script messages;
    open(test::rotatingDraws(39));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("数据少于40期不能分析！"));
    EXPECT_EQ(messages.shown()[0].icon, MsgBox::Icon::Critical);
    EXPECT_FALSE(window->loaded());
    // The design's contents: an empty black chart, an empty report.
    const QImage chart = window->Picture1->image();
    // Samples every seventh pixel each way; the mask drops the alpha byte.
    for (int y = 0; y < chart.height(); y += 7) {
        for (int x = 0; x < chart.width(); x += 7) ASSERT_EQ(chart.pixel(x, y) & 0xffffff, 0u);
    }
    EXPECT_TRUE(window->RichTextBox2->toPlainText().isEmpty());
    EXPECT_TRUE(window->windowTitle().isEmpty() || !window->windowTitle().contains(QStringLiteral("蓝球K线--第")));
}

TEST_F(BlueWindowTest, FortyDrawsChartFromDrawOneWithTheCaptionOfTheSettings)
{
    open(blueFiveAt(40, {3, 20, 38}));
    EXPECT_TRUE(window->loaded());
    // With exactly 40 draws the span shrinks to 40 - 1 = 39, so the chart starts at draw 40 - 39 =
    // 1.
    EXPECT_EQ(state.chart_window, 39);
    EXPECT_EQ(window->points().first, 1);
    EXPECT_EQ(state.position_column, 7);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("蓝球K线--第") + state.drawNumberText(40) + QStringLiteral("期(总第40期)")
                                         + QString(10, u' ') + QStringLiteral("星渊罗盘双色球版") + test::programVersion() + QStringLiteral(" (https://v.example)"));
    EXPECT_TRUE(window->Option1[0]->isChecked());
    EXPECT_EQ(window->Label3->text(), QStringLiteral("出现"));
    EXPECT_EQ(window->Label4->text(), QStringLiteral("不出现"));
    EXPECT_EQ(window->Label24->text(), QStringLiteral("均线1(5期): ") + formatFixed(window->series().averages.latest[0], 2));
    // Nine characters reach up to the colon, so only the heading is compared, not the average.
    EXPECT_EQ(window->Label22->text().left(9), QStringLiteral("均线3(13期): ").left(9));
    EXPECT_EQ(window->Label19->text(), QStringLiteral("强弱(5,8,13)"));
    EXPECT_EQ(window->Label21->text(), QStringLiteral("遗漏"));
    // Fewer than a hundred draws exist, so the report's range starts at draw 1 instead of L - 99.
    EXPECT_TRUE(window->RichTextBox2->toPlainText().startsWith(QStringLiteral("从") + state.drawNumberText(1)));
    EXPECT_EQ(window->Digital1->property("digital").toDouble(), 1.0);
}

TEST_F(BlueWindowTest, PointsKeepTheirStepWithFewDraws)
{
    open(blueFiveAt(60, {10, 30, 55}));
    const KlinePoints& p = window->points();
    // 60 - 40 = 20 is the first draw; at step 3 the newest lands at (60 - 20) * 3 = 120.
    EXPECT_EQ(p.first, 20);
    for (int d = p.first; d <= 60; ++d) EXPECT_EQ(p.x_of_draw(d), (d - 20) * 3.0);
    EXPECT_EQ(p.last_point_x(), 120.0);  // beyond L = 60: no point piled at x = L
}

TEST_F(BlueWindowTest, TheRedWindowKeepsItsRanks)
{
    open(blueFiveAt(150, {100, 120, 149}));
    // Closes the fixture's blue window but keeps the loaded state, which the red window then uses.
    window.reset();
    Form25 red(state);
    red.show();
    // Taken before the blue window exists, as the reference for the comparisons below.
    const KSeries curve = red.curve().kline_values;
    const QString label1 = red.Label1->text();
    const OptGrid shared = state.number_at_rank;
    {
        BlueKlineWindow blue(state);
        blue.show();
        blue.xzqx();
        blue.xxbg();
    }
    // Redrawing after the blue window has closed brings out any change it left in the shared
    // state; the curve and label must come out as before.
    red.redraw(KlineCommand::KeyK);
    EXPECT_EQ(red.curve().kline_values, curve);
    EXPECT_EQ(red.Label1->text(), label1);
    for (int d = 0; d < shared.rows(); ++d) {
        // Comparing texts also tells an empty cell from one holding 0.
        for (int k = 0; k < shared.cols(); ++k) ASSERT_EQ(state.number_at_rank.at(d, k).text(), shared.at(d, k).text());
    }
}

}  // namespace
}  // namespace xylp
