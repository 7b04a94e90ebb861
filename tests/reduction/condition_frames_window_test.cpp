// The condition tabs "尾数" .. "冷温热" in the real window: their controls by name, passes over the
// 8,008 tickets of reds 01-16, the omissions of the load and the hot/warm/cold table.
#include "platform/ui/msg_box.h"
#include "reduction_window_fixture.h"
#include "support/heat_history.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <functional>

namespace xylp::test {
namespace {

// click() toggles the box and sends its clicked signal, as a user would, so a second call for the
// same box clears it. A missing box ends only this helper, not the test that called it.
void tick(QWidget* root, const QString& name)
{
    auto* box = root->findChild<QCheckBox*>(name);
    ASSERT_NE(box, nullptr) << name.toStdString();
    box->click();
}

// A fresh window holding the 8,008 tickets of reds 01-16 with blue 01; the survivors of one
// pass after `set` changed its controls.
long long survivors(const std::function<void(Form33&)>& set)
{
    // Each call builds its own window, so conditions set for one row cannot leak into the next.
    WindowFixture f;
    MsgBox::Script msgs;
    for (int n = 1; n <= 16; ++n) f.tickRed(n);
    f.tickBlue(1);
    f.click(QStringLiteral("cshm"));
    // C(16, 6) = 8008. This is EXPECT because a fatal ASSERT cannot be used in a function that
    // returns a value.
    EXPECT_EQ(f.state.ticket_count, 8008);
    set(*f.w);
    f.click(QStringLiteral("后缩号"));
    EXPECT_EQ(f.label(QStringLiteral("Label7")), QString::number(f.state.ticket_count));
    return f.state.ticket_count;
}

std::function<void(Form33&)> ticks(std::initializer_list<const char*> names)
{
    // The names are copied because the returned function runs later, when the array behind the
    // initializer_list is gone.
    std::vector<QString> all;
    for (const char* n : names) all.push_back(QString::fromUtf8(n));
    return [all](Form33& w) {
        for (const QString& n : all) tick(&w, n);
    };
}

std::function<void(Form33&)> ticksWith(const char* first, const char* prefix, int from, int to)
{
    // The master box is clicked first, then the numbered boxes with both ends included. Only the
    // pointers are captured, so callers must pass literals or text that outlives the function.
    return [=](Form33& w) {
        tick(&w, QString::fromUtf8(first));
        for (int k = from; k <= to; ++k) tick(&w, QStringLiteral("%1_%2").arg(QString::fromUtf8(prefix)).arg(k));
    };
}

TEST(ConditionFramesWindow, PassesOverRedsOneToSixteen)
{
    struct Row {
        const char* what;
        std::function<void(Form33&)> set;
        long long kept;
    };
    // Some counts can be worked out by hand. At most four of six reds in 1-11 gives 11 + 275 +
    // 1650 + 3300 = 5236. Six odd reds out of the eight in 1-16 give C(8, 6) = 28. For a prime in
    // position 1, the first reds 1, 2, 3, 5, 7 and 11 give 3003 + 2002 + 1287 + 462 + 126 + 1 =
    // 6881, so 1 counts as prime here, unlike in the common filter.
    const Row rows[] = {
        {"区间缩号 1-11", ticks({"区间缩号", "Check11_0"}), 5236},
        {"11区间缩号, all zones", ticksWith("Che_11区间缩号", "Check16", 0, 10), 3653},
        {"尾数选号, 尾数和, every digit, 同尾组数",
         [](Form33& w) {
             ticksWith("尾数选号", "尾数", 0, 9)(w);
             ticks({"尾数和", "同尾组数"})(w);
         },
         7974},
        {"按位范围判断, positions 1-5", ticksWith("按位范围判断", "Check10", 0, 4), 7692},
        {"按位奇偶判断, every position odd",
         ticks({"按位奇偶判断", "第1位奇偶判断", "第2位奇偶判断", "第3位奇偶判断", "第4位奇偶判断", "第5位奇偶判断",
                "第6位奇偶判断"}),
         28},
        {"按位质合判断, position 1 prime", ticks({"按位质合判断", "第1位质合判断"}), 6881},
        {"余数 3", ticksWith("余数", "Check14", 0, 2), 6700},
        {"余数, all 42 boxes",
         [](Form33& w) {
             ticksWith("余数", "Check14", 0, 2)(w);
             // Entry m - 4 is the name prefix for divisor m, which has one box per remainder, 0 to
             // m - 1. With the three boxes of divisor 3 that makes 3 + 4 + 5 + 6 + 7 + 8 + 9 = 42.
             const char* boxes[] = {"Check12", "Check5", "Check4", "Check6", "Check7", "Check8"};
             for (int m = 4; m <= 9; ++m) ticksWith("余数", boxes[m - 4], 0, m - 1)(w);
             for (int m = 4; m <= 9; ++m) tick(&w, QStringLiteral("余数"));  // back to ticked
         },
         6394},
        {"201 counts", ticksWith("Check_201判断", "Check13", 0, 2), 7925},
        {"201 sums", ticksWith("Check_201判断", "Check3", 0, 2), 4906},
        {"201 或 B:222",
         [](Form33& w) {
             // 222 stands for two reds of each remainder modulo 3. Reds 1-16 hold 5, 6 and 5
             // numbers with remainders 0, 1 and 2, so 10 * 15 * 10 = 1500 tickets qualify.
             ticks({"Check_201判断", "Check18_1"})(w);
             w.findChild<QRadioButton*>(QStringLiteral("或_201"))->click();
         },
         1500},
        {"位差缩号, all pairs", ticksWith("位差缩号", "Check2", 0, 4), 5708},
    };
    for (const Row& r : rows) EXPECT_EQ(survivors(r.set), r.kept) << r.what;
}

TEST(ConditionFramesWindow, ControlsOpenWithTheirDesign)
{
    WindowFixture f;
    struct Text {
        const char* name;
        const char* text;
    };
    const Text texts[] = {
        {"Text10_0", "0"},   {"Text12_1", "4"},     {"Text40_10", "0-1"},  {"Text35_0", "7"},    {"Text35_1", "38"},
        {"Text36_11", "3"},  {"Text36_13", "2"},    {"Text8_1", "2"},      {"Text3_1", "59"},    {"Text37_7", "1"},
        {"Text37_21", "3"},  {"Text28_1", "15"},    {"Text31_2", "30"},    {"Text31_3", "33"},   {"Text2_2", "1,2,3,4,5"},
        {"Text5_6", "1,2,3,4,5"}, {"Text5_4", "1"}, {"Text5_5", "1"},      {"Text9_17", "3"},    {"Text14_9", "3"},
        {"Text14_11", "0"},  {"Text14_10", "3"},    {"Text15_15", "0"},    {"Text18_2", "3"},    {"Text42_0", "19-72"},
        {"Text20_5", "4"},
    };
    for (const Text& t : texts)
        EXPECT_EQ(f.child<QLineEdit>(QString::fromUtf8(t.name))->text(), QString::fromUtf8(t.text)) << t.name;
    // Captions are compared exactly, including the trailing blank of the zone boxes. Zone k of the
    // eleven holds k, k + 11 and k + 22. A control's object name can differ from its caption, and
    // lookups use the object name.
    const Text captions[] = {
        {"Check16_0", "区间一：1 12 23 "}, {"Check16_10", "区间11：11 22 33 "}, {"尾数和", "尾数和:"},
        {"遗漏和值", "遗漏和:"},          {"遗漏_10", "遗漏值>=10"},           {"第6位质合判断", "第6位质合判断"},
        {"Check10_5", "第6位变化范围"},   {"Check8_8", "除9余8"},              {"Check13_0", "2·"},
        {"Check3_2", "2路和"},            {"Check18_15", "P:042"},             {"Check17_11", "L:114"},
        {"余数", "余数缩水"},             {"Check_201判断", "201判断"},         {"位差和", "位差和"},
    };
    for (const Text& t : captions)
        EXPECT_EQ(f.child<QCheckBox>(QString::fromUtf8(t.name))->text(), QString::fromUtf8(t.text)) << t.name;
    // Option pairs open with their first button selected.
    for (const char* name : {"Option1_0", "Option5_5", "Option1_3", "Option5_7", "与_201", "与"})
        EXPECT_TRUE(f.child<QRadioButton>(QString::fromUtf8(name))->isChecked()) << name;
    // The opening choice is not tied to the lower index: Option1_3 is selected while Option1_2 is
    // not.
    for (const char* name : {"Option1_1", "Option5_2", "Option1_2", "Option5_6", "或_201", "或"})
        EXPECT_FALSE(f.child<QRadioButton>(QString::fromUtf8(name))->isChecked()) << name;
    // No object name repeats in the window.
    QSet<QString> seen;
    // findChild returns a single match, so a repeated name would hide a control from lookups by
    // name. QLabel derives from QFrame, so labels are covered too.
    for (QWidget* o : f.w->findChildren<QWidget*>()) {
        if (!qobject_cast<QAbstractButton*>(o) && !qobject_cast<QLineEdit*>(o) && !qobject_cast<QFrame*>(o)) continue;
        if (o->objectName().isEmpty() || o->objectName().startsWith(u"qt_") || qobject_cast<QTabBar*>(o->parentWidget()))
            continue;  // Qt's own
        EXPECT_FALSE(seen.contains(o->objectName())) << o->objectName().toStdString();
        seen.insert(o->objectName());
    }
}

TEST(ConditionFramesWindow, AnOptionClearsItsPartnerOnly)
{
    WindowFixture f;
    auto* odd1 = f.child<QRadioButton>(QStringLiteral("Option1_0"));
    // Radio buttons under one parent exclude each other by default, so pairs need separate
    // grouping. Otherwise this click would also clear Option1_3 or Option5_5, which must stay
    // selected.
    f.child<QRadioButton>(QStringLiteral("Option1_1"))->click();
    EXPECT_FALSE(odd1->isChecked());
    EXPECT_TRUE(f.child<QRadioButton>(QStringLiteral("Option1_1"))->isChecked());
    EXPECT_TRUE(f.child<QRadioButton>(QStringLiteral("Option2_0"))->isChecked());
    EXPECT_TRUE(f.child<QRadioButton>(QStringLiteral("Option1_3"))->isChecked());
    EXPECT_TRUE(f.child<QRadioButton>(QStringLiteral("Option5_5"))->isChecked());
    odd1->click();
    EXPECT_TRUE(odd1->isChecked());
    EXPECT_FALSE(f.child<QRadioButton>(QStringLiteral("Option1_1"))->isChecked());
}

TEST(ConditionFramesWindow, EveryCaptionShowsWhole)
{
    WindowFixture f;
    // isVisible() is false for a child as long as its window is hidden.
    f.w->show();
    auto* strip = f.child<QTabBar>(QStringLiteral("TabStrip3"));
    for (int tab = 2; tab < Form33::kConditionTabs; ++tab) {
        // Only the current tab's frame is on view, so each tab is selected and its events
        // processed before its buttons are measured.
        strip->setCurrentIndex(tab);
        QApplication::processEvents();
        for (QAbstractButton* b : f.w->conditionFrame(tab)->findChildren<QAbstractButton*>()) {
            if (b->text().isEmpty()) continue;
            // The size hint has room for the whole caption; a narrower button would cut it off.
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->objectName().toStdString();
            EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();
        }
    }
}

// A window over the given draw lines (each "<draw number> <six reds> <blue>").
struct HistoryWindow : TicketFixture {
    // Stays null until the constructor has written and loaded the draws, so the window opens on a
    // filled state. As a member it is destroyed before the state in the base class.
    std::unique_ptr<Form33> w;
    MsgBox::Script msgs;
    explicit HistoryWindow(const std::vector<std::vector<int>>& draws)
    {
        QStringList lines;
        for (size_t d = 0; d < draws.size(); ++d) {
            std::vector<int> reds = draws[d];
            std::sort(reds.begin(), reds.end());
            // Draws are numbered from 2020001 in the order given, so the last entry is the newest.
            QString line = QStringLiteral("2020%1").arg(d + 1, 3, 10, QLatin1Char('0'));
            for (int n : reds) line += QStringLiteral(" %1").arg(n, 2, 10, QLatin1Char('0'));
            lines << line + QStringLiteral(" 01");
        }
        folder.writeLines(QStringLiteral("data/data_ssq.txt"), lines);
        loaddata(state, QStringLiteral("500"));
        w = std::make_unique<Form33>(state);
    }
    QStringList passOver(const QStringList& tickets)
    {
        // Each call starts from the given tickets again, but ticks and box texts stay as they
        // were, so conditions add up from call to call unless the test clears them.
        makeCurrentTickets(state, tickets);
        w->showFirstPage();
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("后缩号")), Qt::LeftButton);
        return currentTickets(state);
    }
    void set(const QString& box, const QString& text) { w->findChild<QLineEdit*>(box)->setText(text); }
};

TEST(ConditionFramesWindow, OmissionsOfTheLoadDriveTheOmissionTest)
{
    // Twenty draws of the fillers 20-33 in turn; 7 only in draw 6 (14 draws back), 1 in draw 20.
    std::vector<std::vector<int>> draws(20);
    // Draw d without a special red holds 20 + (d + k) % 14 for k = 0 to 5. Reds 21 to 25 were
    // therefore last drawn in draws 15 to 19 and have the omissions 5, 4, 3, 2 and 1.
    for (int d = 1; d <= 20; ++d) {
        auto& r = draws[size_t(d - 1)];
        if (d == 6) r.push_back(7);
        if (d == 20) r.push_back(1);
        for (int k = 0; r.size() < 6; ++k) r.push_back(20 + (d + k) % 14);
    }
    HistoryWindow h(draws);
    ASSERT_EQ(h.state.current_omission[7].value(), 14);
    ASSERT_EQ(h.state.current_omission[1].value(), 0);
    tick(h.w.get(), QStringLiteral("遗漏选号"));
    tick(h.w.get(), QStringLiteral("遗漏_10"));
    // With 0 here a ticket may hold no red whose omission is 10 or more. Red 7 has 14, so its
    // ticket goes; the other ticket's largest omission is 5.
    h.set(QStringLiteral("Text37_21"), QStringLiteral("0"));
    const QString rest = QStringLiteral(" 21 22 23 24 25 + 01");
    EXPECT_EQ(h.passOver({QStringLiteral("07") + rest, QStringLiteral("01") + rest}), QStringList{QStringLiteral("01") + rest});

    // The sum adds the omission 14 itself.
    tick(h.w.get(), QStringLiteral("遗漏_10"));
    tick(h.w.get(), QStringLiteral("遗漏和值"));
    // The ticket with 07 sums to 14 + 5 + 4 + 3 + 2 + 1 = 29 and the one with 01 to 15. Using 29
    // as both bounds keeps only the first.
    const QString sum = QString::number(14 + [&] {
        int s = 0;
        for (int n = 21; n <= 25; ++n) s += int(h.state.current_omission[size_t(n)].value());
        return s;
    }());
    h.set(QStringLiteral("Text3_0"), sum);
    h.set(QStringLiteral("Text3_1"), sum);
    EXPECT_EQ(h.passOver({QStringLiteral("07") + rest, QStringLiteral("01") + rest}), QStringList{QStringLiteral("07") + rest});
}

TEST(ConditionFramesWindow, HotWarmColdTableFollowsTheClicks)
{
    // 1 hot, 2 warm, 3 cold in the newest eleven of twelve draws; over draws 1-5 only, 1 is warm.
    HistoryWindow h(heatDraws());
    auto* table = h.w->findChild<FlexGrid*>(QStringLiteral("MSFlexGrid2"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Cols(), 4);
    // A header row and the 33 reds, so the row index is the red number.
    EXPECT_EQ(table->Rows(), 34);
    EXPECT_EQ(table->TextMatrix(0, 0), QStringLiteral("号码"));
    EXPECT_EQ(table->TextMatrix(0, 3), QStringLiteral("热"));
    EXPECT_NEAR(table->ColWidth(0), 500, 15);  // whole pixels
    EXPECT_NEAR(table->ColWidth(2), 600, 15);
    EXPECT_EQ(table->TextMatrix(1, 1), QString());  // not classified before the first click

    auto* box = h.w->findChild<QCheckBox*>(QStringLiteral("冷温热判断"));
    box->click();
    struct Cell {
        int row, col;
        const char* text;
        Colour colour;
    };
    // Exactly one of the cold, warm and hot columns may hold text, so a class left over from an
    // earlier click fails the check.
    auto expectRow = [&](const Cell& c) {
        for (int col = 1; col <= 3; ++col) {
            EXPECT_EQ(table->TextMatrix(c.row, col), col == c.col ? QString::fromUtf8(c.text) : QString())
                << c.row << "," << col;
        }
        EXPECT_TRUE(table->CellFontBold(c.row, c.col));
        EXPECT_EQ(table->CellForeColor(c.row, c.col), c.colour);
        EXPECT_EQ(table->TextMatrix(c.row, 0), QString::number(c.row));
        EXPECT_EQ(table->CellAlignment(c.row, 0), CellAlign::CenterCenter);
    };
    const Colour cold = rgb(0, 0, 255), warm = rgb(100, 100, 0), hot = rgb(255, 0, 0);
    expectRow({1, 3, "热", hot});
    expectRow({2, 2, "温", warm});
    expectRow({3, 1, "冷", cold});
    expectRow({28, 3, "热", hot});

    // Back to draw 5: the click that clears the box classifies again.
    h.state.last_draw_index = 5;
    box->click();
    ASSERT_FALSE(box->isChecked());
    expectRow({1, 2, "温", warm});
    // Red 1 was hot before, so its old cell must lose the bold type as well as the text.
    EXPECT_FALSE(table->CellFontBold(1, 3));
    box->click();

    // A pass without a further click uses the classes of draw 5 although the window moved on:
    // 1 is warm there, so the first ticket has no hot red.
    h.state.last_draw_index = 12;
    tick(h.w.get(), QStringLiteral("热码个数"));
    // No hot red is allowed now. By the classes of draw 12 red 1 would be hot and the first ticket
    // would be dropped, so its survival shows that the pass did not classify again.
    h.set(QStringLiteral("Text18_2"), QStringLiteral("0"));
    const QStringList tickets = {QStringLiteral("01 02 03 04 05 06 + 01"), QStringLiteral("28 29 30 31 32 33 + 01")};
    EXPECT_EQ(h.passOver(tickets), QStringList{tickets[0]});
}

}  // namespace
}  // namespace xylp::test
