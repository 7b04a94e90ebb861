// The scheme file's lines: where each control stands, the reading rules and the layout check.
#include "platform/conventions.h"
#include "reduction/filter_conditions.h"
#include "reduction/scheme_file.h"

#include <gtest/gtest.h>

namespace xylp::test {
namespace {

// The window's state as a plain model: option pairs exclusive as in the window.
struct Model : SchemeControls {
    // Sets the opening state the tests start from: Option8 and the first button of each pair are
    // on. The second buttons are left out of the map and count as off.
    Model()
    {
        on[QStringLiteral("Option8")] = true;
        for (const auto& [first, second] : pairs()) on[first] = true;
    }
    // The option pairs, first button -> second.
    static const std::vector<std::pair<QString, QString>>& pairs()
    {
        // The list is built once by the lambda and kept in a static, so the returned reference
        // stays valid between calls. The two pairs written out here come first, then those of both
        // design tables.
        static const std::vector<std::pair<QString, QString>> p = [] {
            std::vector<std::pair<QString, QString>> out = {{QStringLiteral("与_201"), QStringLiteral("或_201")},
                                                           {QStringLiteral("与"), QStringLiteral("或")}};
            for (const auto* designs : {&design::oddEvenPairs(), &design::primePairs()})
                for (const PairDesign& d : *designs) out.emplace_back(d.first, d.second);
            return out;
        }();
        return p;
    }
    // Looks the option up on either side of a pair, so 与 gives 或 and 或 gives 与. An option without
    // a pair gives an empty string, which apply() takes to mean that there is no other button to
    // clear.
    static QString partner(const QString& option)
    {
        for (const auto& [a, b] : pairs()) {
            if (a == option) return b;
            if (b == option) return a;
        }
        return {};
    }
    // Changes run strictly in list order, and each condition is judged against the state the
    // earlier ones left. A tab change therefore decides which later tab-bound changes count, and a
    // switch turned off by one line blocks the text of the next. Reordering the list can change
    // the result.
    void apply(const std::vector<SchemeChange>& changes)
    {
        for (const SchemeChange& c : changes) {
            if (!c.onlyIfOn.isEmpty() && !isOn(c.onlyIfOn)) continue;
            // A negative onlyOnTab means the change applies on either tab.
            if (c.onlyOnTab >= 0 && c.onlyOnTab != padTab) continue;
            switch (c.kind) {
            case SchemeChange::Kind::Check:
                on[c.control] = c.on;
                break;
            case SchemeChange::Kind::Option:
                // Selecting a button clears its partner, but deselecting one leaves the partner
                // alone. A pair can therefore end with both buttons off, which a plain toggle
                // could not show.
                if (c.on && !partner(c.control).isEmpty()) on[partner(c.control)] = false;
                on[c.control] = c.on;
                break;
            case SchemeChange::Kind::Text:
                texts[c.control] = c.text;
                break;
            case SchemeChange::Kind::PadTab:
                padTab = c.tab;
                break;
            }
        }
    }
    // A failed ASSERT here leaves only load(), not the test that called it. Nothing is applied in
    // that case, and the caller's later checks run against the unchanged model.
    void load(const QStringList& lines)
    {
        const SchemeReading r = readSchemeLines(lines);
        ASSERT_EQ(r.faultLine, 0);
        apply(r.changes);
    }
};

TEST(SchemeLines, EveryControlOnItsLine)
{
    const QStringList lines = schemeLines(Model());
    ASSERT_EQ(lines.size(), kSchemeLines);
    // The numbers are file lines counted from 1, so the lookup below subtracts one: the row for
    // 110 reads lines[109]. Only the start of a line is compared, which leaves the fields after
    // the given prefix unchecked here.
    const std::pair<int, const char*> starts[] = {
        {1, "[Issue]"},         {2, "471"},                {5, "Enabled=1"},           {11, "Enabled=0"},
        {16, "[基本缩号]"},     {18, "和值="},             {19, "重复号="},            {28, "AC值=0,"},
        {29, "最大邻位差="},    {30, "首尾差="},           {36, "尾数(0)="},           {45, "尾数(9)="},
        {46, "同尾组数="},      {47, "尾数和="},           {50, "遗漏(0)="},           {60, "遗漏(10)="},
        {61, "遗漏和值="},      {64, "Check11(0)="},       {69, "Check14(0)="},        {70, "Check14(1)="},
        {72, "Check12(0)="},    {76, "Check5(0)="},        {81, "Check4(0)="},         {87, "Check6(0)="},
        {94, "Check7(0)="},     {110, "Check8(8)="},       {113, "Check13(0)="},       {116, "Check18(0)="},
        {131, "Check18(15)="},  {132, "与_201="},          {133, "或_201="},           {136, "Check10(0)="},
        {141, "Check10(5)=0,"}, {143, "第1位奇偶判断.value=0"}, {144, "Option1(0).Value =0"},
        {156, "第1位质合判断.value=0"}, {157, "Option1(3).Value =0"}, {167, "Option5(7).Value =0"},
        {170, "冷码个数.Value = 0,,,0"}, {173, "与=1"},    {174, "或=0"},              {177, "Check2(0).Value = 0,"},
        {181, "Check2(4).Value = 0,"}, {182, "位差和.Value = 0,"}, {183, "[相生相克]"}, {185, "Num="},
        {186, "[和值特征过滤]"}, {188, "Num="},
    };
    for (const auto& [n, start] : starts)
        EXPECT_TRUE(lines[n - 1].startsWith(QString::fromUtf8(start))) << n << ": " << lines[n - 1].toStdString();
}

TEST(SchemeLines, PadSectionFollowsTheTabShown)
{
    Model m;
    m.on[QStringLiteral("Check1_3")] = m.on[QStringLiteral("Check1_15")] = m.on[QStringLiteral("Check15_5")] = true;
    m.texts[QStringLiteral("Text43_0")] = QStringLiteral(" 01 02 ");
    m.texts[QStringLiteral("Text43_5")] = QStringLiteral("33");
    QStringList lines = schemeLines(m);
    EXPECT_EQ(lines.mid(12, 3), (QStringList{"Enabled=0", "Num=3 15 ", "Num1=5 "}));
    m.padTab = 1;
    lines = schemeLines(m);
    EXPECT_EQ(lines.mid(12, 4), (QStringList{"Enabled=1", "Num=01 02;;;;;33", "", "[基本缩号]"}));
    Model none;
    EXPECT_EQ(schemeLines(none)[13], QStringLiteral("Num="));
}

TEST(SchemeLines, TextLinesCarryTheirTextOnlyWhileTheSwitchIsOn)
{
    Model m;
    m.texts[QStringLiteral("Text19")] = QStringLiteral("01 02");
    m.texts[QStringLiteral("Text39")] = QStringLiteral("1,2:0-1;");
    EXPECT_EQ(schemeLines(m)[5], QStringLiteral("Num=01 02"));
    EXPECT_EQ(schemeLines(m)[8], QStringLiteral("Num="));
    m.on[QStringLiteral("分组过滤")] = true;
    EXPECT_EQ(schemeLines(m)[8], QStringLiteral("Num=1,2:0-1;"));
}

// Every held control changed from the opening state, on either tab, comes back.
TEST(SchemeLines, WrittenAndReadBackEveryHeldControlReturns)
{
    // One file carries only one tab's section, so both tabs are needed to cover the pads and the
    // lists.
    for (int tab : {0, 1}) {
        Model saved;
        const SchemeControlNames& names = schemeControlNames();
        for (const QString& n : names.checks) saved.on[n] = true;
        // Compares with a fresh opening model, not with saved, so the result does not depend on
        // the order of the names. It also turns Option8 off, which the next line takes back.
        for (const QString& n : names.options) saved.on[n] = !Model().isOn(n);  // the second of each pair
        saved.on[QStringLiteral("Option8")] = true;  // cannot be cleared
        // The control's own name is part of its text, so a text that comes back in the wrong
        // control fails the comparison.
        for (const QString& n : names.texts) saved.texts[n] = n + QStringLiteral(" 1,2|3");
        saved.texts[QStringLiteral("Text26_0")] = QStringLiteral("C|0,1,2");
        saved.padTab = tab;
        // The lists are joined with semicolons and trimmed when written, so these texts hold no
        // semicolon and no outer blanks. Both markers take k: list 3 gets "03 13".
        if (tab == 1)
            for (int k = 0; k < 6; ++k) saved.texts[QStringLiteral("Text43_%1").arg(k)] = QStringLiteral("0%1 1%1").arg(k);

        // Starts from the opening values, so a control that the lines fail to carry keeps its old
        // value and shows up below.
        Model loaded;
        loaded.load(schemeLines(saved));
        for (const QStringList* list : {&names.checks, &names.options})
            for (const QString& n : *list) {
                if (tab == 1 && (n.startsWith(u"Check1_") || n.startsWith(u"Check15_"))) continue;  // pads not held
                EXPECT_EQ(loaded.isOn(n), saved.isOn(n)) << tab << " " << n.toStdString();
            }
        for (const QString& n : names.texts) {
            // The range texts of "a,b" form keep what lies between their commas: the test's texts hold
            // a comma, so only texts outside range lines are compared whole.
            if (saved.text(n).contains(u',') && !n.startsWith(u"Text43") && n != QStringLiteral("Text26_0") &&
                !QStringList{"Text19", "Text39", "Text41", "Text21", "Text2_2", "Text3_2", "Text4_2", "Text5_2", "Text5_6"}
                     .contains(n))
                continue;
            if (tab == 0 && n.startsWith(u"Text43")) continue;
            EXPECT_EQ(loaded.text(n), saved.text(n)) << tab << " " << n.toStdString();
        }
        EXPECT_EQ(loaded.padTab, tab);
    }
}

// Range fields are kept as typed, not turned into numbers: the leading blank and the letter of "
// 4x" both survive. Trimming affects the ends of the whole line, not the fields between its
// commas.
TEST(SchemeLines, RangeTextsComeBackAsTheyStand)
{
    Model saved;
    saved.texts[QStringLiteral("Text5_0")] = QStringLiteral(" 4x");
    saved.texts[QStringLiteral("Text5_1")] = QString();
    saved.texts[QStringLiteral("Text14_11")] = QStringLiteral("2");
    // Two different values for Text14_10 and Text14_11 make it visible if writing and reading
    // disagree about which is which.
    saved.texts[QStringLiteral("Text14_10")] = QStringLiteral("9");
    Model loaded;
    // The old text is there to be overwritten. Without it, an empty result could also mean that
    // the field was never applied.
    loaded.texts[QStringLiteral("Text5_1")] = QStringLiteral("was");
    loaded.load(schemeLines(saved));
    EXPECT_EQ(loaded.text(QStringLiteral("Text5_0")), QStringLiteral(" 4x"));
    EXPECT_EQ(loaded.text(QStringLiteral("Text5_1")), QString());
    EXPECT_EQ(loaded.text(QStringLiteral("Text14_11")), QStringLiteral("2"));
    EXPECT_EQ(loaded.text(QStringLiteral("Text14_10")), QStringLiteral("9"));
}

// One reading rule as data: the lines to replace, a preparation of the model, and the checks after
// the load. The line numbers count from 1, as in the file.
struct ReadCase {
    const char* what;
    std::vector<std::pair<int, const char*>> lines;  // replaced lines of a saved opening state
    // May be left empty, in which case the loop skips it. The expect function below has no such
    // test and must be given.
    std::function<void(Model&)> before;
    std::function<void(const Model&)> expect;
};

TEST(SchemeLines, ReadingRules)
{
    // The case lambdas capture this helper by reference, so it has to be declared before the table
    // and outlive it.
    const auto on = [](const char* n) { return QString::fromUtf8(n); };
    const ReadCase cases[] = {
        {"line 13 neither literal leaves the tab; line 14 still unticks every red first",
         {{13, "Enabled=2"}, {14, "Num=4 "}},
         [&](Model& m) { m.on[on("Check1_3")] = true; },
         [&](const Model& m) {
             EXPECT_EQ(m.padTab, 0);
             EXPECT_FALSE(m.isOn(on("Check1_3")));
             EXPECT_TRUE(m.isOn(on("Check1_4")));
         }},
        {"line 13 neither literal on 位势选号: line 14 fills the lists, the pads stay",
         {{13, "Enabled=x"}, {14, "Num=01;02"}},
         [&](Model& m) {
             m.padTab = 1;
             m.on[on("Check1_3")] = true;
             m.texts[on("Text43_2")] = on("keep");
         },
         [&](const Model& m) {
             EXPECT_EQ(m.padTab, 1);
             EXPECT_TRUE(m.isOn(on("Check1_3")));
             EXPECT_EQ(m.text(on("Text43_0")), on("01"));
             EXPECT_EQ(m.text(on("Text43_1")), on("02"));
             EXPECT_EQ(m.text(on("Text43_2")), on("keep"));
         }},
        {"Num= unticks all reds; pieces naming no box are skipped",
         {{14, "Num="}, {15, "Num1=3 x 17 0 2.5 16"}},
         [&](Model& m) {
             m.on[on("Check1_33")] = true;
             m.on[on("Check15_1")] = true;
         },
         [&](const Model& m) {
             EXPECT_FALSE(m.isOn(on("Check1_33")));
             EXPECT_FALSE(m.isOn(on("Check15_1")));
             // Of the six pieces only 3 and 16 match a box. The others, x, 17, 0 and 2.5, are
             // passed over without ending the line or counting as a fault.
             EXPECT_TRUE(m.isOn(on("Check15_3")));
             EXPECT_TRUE(m.isOn(on("Check15_16")));
         }},
        {"a text line applies only while its switch is on at that moment",
         {{8, "Enabled=1"}, {9, "Num= 1,2:0-1; "}, {184, "Enabled=0"}, {185, "Num=gone"}},
         [&](Model& m) {
             m.on[on("相生相克过滤")] = true;
             m.texts[on("Text41")] = on("kept");
         },
         [&](const Model& m) {
             EXPECT_EQ(m.text(on("Text39")), on("1,2:0-1;"));
             EXPECT_EQ(m.text(on("Text41")), on("kept"));
             EXPECT_FALSE(m.isOn(on("相生相克过滤")));
         }},
        {"lines 8, 184, 187 Enabled=0 untick; line 5 Enabled=0 leaves Option8",
         {{5, "Enabled=0"}, {8, "Enabled=0"}, {184, "Enabled=0"}, {187, "Enabled=0"}},
         [&](Model& m) {
             for (const char* n : {"分组过滤", "相生相克过滤", "和值特征过滤"}) m.on[on(n)] = true;
         },
         [&](const Model& m) {
             EXPECT_TRUE(m.isOn(on("Option8")));
             for (const char* n : {"分组过滤", "相生相克过滤", "和值特征过滤"}) EXPECT_FALSE(m.isOn(on(n))) << n;
         }},
        {"the original's AC form: state from the first field, the text after the first comma",
         {{28, "AC值=1,B|5,6"}},
         {},
         [&](const Model& m) {
             EXPECT_TRUE(m.isOn(on("AC值")));
             EXPECT_EQ(m.text(on("Text26_0")), on("B|5,6"));
         }},
        {"an empty difference line changes nothing; a written one gives back its whole list",
         {{177, ""}, {178, "Check2(1).Value = 1,2,4,6,0"}, {179, "Check2(2).Value = 1,0"}},
         [&](Model& m) {
             m.on[on("Check2_0")] = true;
             m.texts[on("Text2_2")] = on("9");
             m.texts[on("Text4_2")] = on("kept");
         },
         [&](const Model& m) {
             EXPECT_TRUE(m.isOn(on("Check2_0")));
             EXPECT_EQ(m.text(on("Text2_2")), on("9"));
             EXPECT_TRUE(m.isOn(on("Check2_1")));
             // The first field is the tick and the last is left out, so "1,2,4,6,0" gives the list
             // "2,4,6". In "1,0" nothing stands between the two, and the text of the third line
             // stays.
             EXPECT_EQ(m.text(on("Text3_2")), on("2,4,6"));
             EXPECT_TRUE(m.isOn(on("Check2_2")));
             EXPECT_EQ(m.text(on("Text4_2")), on("kept"));
         }},
        {"a range line with another first field unticks and restores the texts",
         {{18, "和值=x,60,70,0"}, {19, "重复号=1,3"}, {20, "间隔组数 1,1,1,0"}},
         [&](Model& m) {
             m.on[on("hz")] = true;
             m.texts[on("Text1_9")] = on("kept");
             m.on[on("间隔组数")] = true;
         },
         [&](const Model& m) {
             // Only the tick depends on the first field: "x" clears it, yet 60 and 70 are still
             // restored. In "1,3" there is one text field, so only Text1_10 changes and Text1_9
             // stays.
             EXPECT_FALSE(m.isOn(on("hz")));
             EXPECT_EQ(m.text(on("Text5_0")), on("60"));
             EXPECT_EQ(m.text(on("Text5_1")), on("70"));
             EXPECT_TRUE(m.isOn(on("重复号")));
             EXPECT_EQ(m.text(on("Text1_10")), on("3"));
             EXPECT_EQ(m.text(on("Text1_9")), on("kept"));
             EXPECT_TRUE(m.isOn(on("间隔组数")));  // no "=": nothing
         }},
        {"deselecting 与_201 by its flag does not select 或_201",
         {{132, "与_201=0"}, {133, "或_201=0"}},
         {},
         [&](const Model& m) {
             EXPECT_FALSE(m.isOn(on("与_201")));
             EXPECT_FALSE(m.isOn(on("或_201")));
         }},
        {"choices and position switches",
         {{143, "第1位奇偶判断.value=1"}, {144, "Option1(9).Value =1"}, {145, "第2位奇偶判断.value=2"},
          {157, "Option1(3).Value =5"}, {167, "Option5(6).Value =0"}},
         [&](Model& m) { m.on[on("第2位奇偶判断")] = true; },
         [&](const Model& m) {
             EXPECT_TRUE(m.isOn(on("第1位奇偶判断")));
             // The value picks the button, not the index in the name: "Option1(9).Value =1"
             // selects Option1_1, and choosing it clears Option1_0.
             EXPECT_TRUE(m.isOn(on("Option1_1")));
             EXPECT_FALSE(m.isOn(on("Option1_0")));
             EXPECT_TRUE(m.isOn(on("第2位奇偶判断")));
             EXPECT_TRUE(m.isOn(on("Option1_2")));  // prime/composite: anything but "0" is 合数
             EXPECT_TRUE(m.isOn(on("Option5_7")));  // "0" is 质数 whatever the name says
         }},
        {"lines are trimmed; lines after 188 are ignored",
         {{18, "  和值=1,5,6,0  "}},
         {},
         [&](const Model& m) {
             EXPECT_TRUE(m.isOn(on("hz")));
             EXPECT_EQ(m.text(on("Text5_1")), on("6"));
         }},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList lines = schemeLines(Model());
        for (const auto& [n, text] : c.lines) lines[n - 1] = QString::fromUtf8(text);
        // Each case gets this 189th line. If it were read, it would tick hz and set its range to
        // 1.
        lines << QStringLiteral("和值=1,1,1,0");
        Model m;
        // Fills the texts with a marker first, so a text that the opening scheme does not write is
        // still "?" and not an empty string that could pass for a loaded one.
        for (const QString& n : schemeControlNames().texts) m.texts[n] = QStringLiteral("?");
        // Texts the opening scheme writes come back; start from them so that only the case differs.
        m.apply(readSchemeLines(schemeLines(Model())).changes);
        // Runs after the opening scheme has been applied. Any earlier, and that scheme would
        // overwrite what the case prepares.
        if (c.before) c.before(m);
        m.load(lines);
        c.expect(m);
    }
}

// A fault line of 0 means the layout is accepted; otherwise it is the number of the first line
// that does not fit, counted from 1. A list that ends early is faulted at the first line it lacks,
// so 187 lines give 188.
TEST(SchemeLines, LayoutCheck)
{
    const QStringList good = schemeLines(Model());
    struct Case {
        const char* what;
        std::function<QStringList()> lines;
        int fault;
    };
    const Case cases[] = {
        {"a written scheme", [&] { return good; }, 0},
        {"189 lines", [&] { return good + QStringList{"x"}; }, 0},
        {"187 lines", [&] { return good.mid(0, 187); }, 188},
        {"no lines", [] { return QStringList(); }, 1},
        {"[基本缩号] on line 17", [&] {
             QStringList l = good;
             l.insert(15, QStringLiteral("x"));
             return l;
         },
         16},
        {"line 2 not 471", [&] {
             QStringList l = good;
             l[1] = QStringLiteral("472");
             return l;
         },
         2},
        {"line 11 Enabled=1", [&] {
             QStringList l = good;
             l[10] = QStringLiteral("Enabled=1");
             return l;
         },
         11},
        {"binary", [] {
             QByteArray bytes(4000, '\0');
             for (int i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7);
             return QString::fromLatin1(bytes).split(u'\n');
         },
         1},
    };
    for (const Case& c : cases) {
        const SchemeReading r = readSchemeLines(c.lines());
        EXPECT_EQ(r.faultLine, c.fault) << c.what;
        // A refused file must give no changes at all, so that applying the result cannot leave a
        // half-loaded scheme.
        if (c.fault) { EXPECT_TRUE(r.changes.empty()) << c.what; }
    }
    EXPECT_EQ(schemeLayoutMessage(QStringLiteral("/a/b.flt"), 16),
              QStringLiteral("方案文件格式不对，没有导入：") + shownPath(QStringLiteral("/a/b.flt")) + QStringLiteral("，第16行"));
}

}  // namespace
}  // namespace xylp::test
