// The number pads with keys alone. A pad is one Tab stop that lands on its first number (or the
// one the focus last had there), the arrow keys move among its numbers and Space marks one. Each
// condition dialog with a pad, and the picker, builds the example of its help text so, from the
// focus it opens with, and writes it into its box with Enter on 确定. Escape presses a condition
// dialog's closing button.
#include "condition_dialog_support.h"
#include "reduction/ui/banker_dialog.h"
#include "reduction/ui/number_picker.h"
#include "reduction/ui/pad_condition_dialogs.h"
#include "reduction/ui/position_condition_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

struct PadKeys : DialogFixture {
    PadKeys()
    {
        for (int n = 1; n <= 33; ++n) tickRed(n);
    }

    template <class D, class... Extra>
    QPointer<QWidget> openActive(Extra&&... extra)
    {
        QWidget* d = open<D>(std::forward<Extra>(extra)...);
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        return d;
    }

    static QWidget* focus() { return QApplication::focusWidget(); }
    static void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        ASSERT_TRUE(focus());
        QTest::keyClick(focus(), Qt::Key(k), m);
    }
    // Tab (or Shift+Tab) from the focus until `done` holds for it, at most 60 times.
    static bool tabUntil(const std::function<bool(const QWidget*)>& done, bool back = false)
    {
        for (int i = 0; i < 60 && focus() && !done(focus()); ++i) key(Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        return focus() && done(focus());
    }
    static bool tabTo(const QString& name, bool back = false)
    {
        return tabUntil([&name](const QWidget* w) { return w->objectName() == name; }, back);
    }
    static bool tabToPad(bool back = false)
    {
        return tabUntil([](const QWidget* w) { return w->objectName().startsWith(QStringLiteral("Label1_")) ||
                                                      w->objectName().startsWith(QStringLiteral("Check1_")); },
                        back);
    }
    // Presses the arrow key `k` n times, then Space.
    static void moveAndMark(int k, int n)
    {
        for (int i = 0; i < n; ++i) key(k);
        key(Qt::Key_Space);
    }
    // Enter on the button `name`, reached by Tab.
    static void enterOn(const QString& name)
    {
        ASSERT_TRUE(tabTo(name)) << name.toStdString();
        key(Qt::Key_Return);
    }
};

// 分组过滤: "01 02 03 04 05:1-2", as its explanation gives it.
TEST(NumberPadKeys, GroupDialogBuildsItsExample)
{
    PadKeys f;
    QPointer<QWidget> d = f.openActive<fzgl>();
    ASSERT_TRUE(f.tabToPad());
    EXPECT_EQ(f.focus(), f.label(d, 1));
    f.moveAndMark(Qt::Key_Right, 0);
    for (int i = 0; i < 4; ++i) f.moveAndMark(Qt::Key_Right, 1);
    // The pad is one stop: Tab leaves it, Shift+Tab comes back to the number the focus had.
    f.key(Qt::Key_Tab);
    EXPECT_FALSE(f.focus()->objectName().startsWith(QStringLiteral("Label1_")));
    f.key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(f.focus(), f.label(d, 5));
    // Space toggles: 06 marked and unmarked again.
    f.moveAndMark(Qt::Key_Right, 1);
    EXPECT_TRUE(f.label(d, 6)->marked());
    f.key(Qt::Key_Space);
    EXPECT_FALSE(f.label(d, 6)->marked());
    ASSERT_TRUE(f.tabTo(QStringLiteral("Combo2")));
    QTest::keyClicks(f.focus(), QStringLiteral("2"));
    EXPECT_EQ(f.in<QComboBox>(d, QStringLiteral("Combo1"))->currentText(), QStringLiteral("1"));
    f.enterOn(QStringLiteral("添加"));
    f.enterOn(QStringLiteral("确定"));
    f.settle();
    EXPECT_TRUE(d.isNull());
    EXPECT_EQ(f.box(QStringLiteral("Text39")), QStringLiteral("01 02 03 04 05:1-2;"));
}

// 尾数过滤: the digits 0 3 7 8 9, one or two of them.
TEST(NumberPadKeys, LastDigitDialogBuildsItsExample)
{
    PadKeys f;
    QPointer<QWidget> d = f.openActive<wsgl>(std::as_const(f.state));
    ASSERT_TRUE(f.tabToPad());
    EXPECT_EQ(f.focus(), f.label(d, 0));
    f.moveAndMark(Qt::Key_Right, 0);
    f.moveAndMark(Qt::Key_Right, 3);
    f.moveAndMark(Qt::Key_Right, 4);
    f.moveAndMark(Qt::Key_Right, 1);
    f.moveAndMark(Qt::Key_Right, 1);
    f.moveAndMark(Qt::Key_Right, 1);  // at the pad's end the focus stays: 9 unmarked again
    f.key(Qt::Key_Space);
    ASSERT_TRUE(f.tabTo(QStringLiteral("Combo1")));
    QTest::keyClicks(f.focus(), QStringLiteral("1"));
    ASSERT_TRUE(f.tabTo(QStringLiteral("Combo2")));
    QTest::keyClicks(f.focus(), QStringLiteral("2"));
    f.enterOn(QStringLiteral("添加"));
    f.enterOn(QStringLiteral("确定"));
    EXPECT_EQ(f.box(QStringLiteral("Text40_11")), QStringLiteral("0 3 7 8 9:1-2;"));
}

// 相生相克过滤: "S|01 02;" and "K|02 03;", as its explanation gives them.
TEST(NumberPadKeys, GenerateRestrainDialogBuildsItsExamples)
{
    PadKeys f;
    QPointer<QWidget> d = f.openActive<xsgl>();
    ASSERT_TRUE(f.tabToPad());
    f.moveAndMark(Qt::Key_Right, 0);
    f.moveAndMark(Qt::Key_Right, 1);
    f.enterOn(QStringLiteral("添加"));
    // 相克, chosen with the arrow keys, then back in the pad where the focus was (02).
    ASSERT_TRUE(f.tabTo(QStringLiteral("Option1_0"), true));
    f.key(Qt::Key_Right);
    EXPECT_TRUE(f.in<QRadioButton>(d, QStringLiteral("Option1_1"))->isChecked());
    ASSERT_TRUE(f.tabToPad(true));
    EXPECT_EQ(f.focus(), f.label(d, 2));
    f.moveAndMark(Qt::Key_Right, 1);
    f.moveAndMark(Qt::Key_Left, 2);  // 01 unmarked
    f.enterOn(QStringLiteral("添加"));
    f.enterOn(QStringLiteral("确定"));
    EXPECT_EQ(f.box(QStringLiteral("Text41")), QStringLiteral("S|01 02;K|02 03;"));
}

// 选择胆码 (11 numbers a row): 01, 05 and 12 below them; the picker of a position line (11 boxes a
// row): 03 04 05 and 14 below 03. A step is an arrow key pressed some times, then Space or not.
TEST(NumberPadKeys, BankerDialogAndPickerMarkByKeys)
{
    struct Step {
        int key;
        int presses;
        bool mark = true;
    };
    struct Case {
        const char* dialog;
        std::function<QPointer<QWidget>(PadKeys&)> open;
        const char* landing;
        std::vector<Step> steps;
        const char* box;
        const char* written;
    };
    const Case cases[] = {
        {"xzdm", [](PadKeys& f) { return f.openActive<xzdm>(); }, "Label1_1",
         {{Qt::Key_Right, 0}, {Qt::Key_Right, 4}, {Qt::Key_Down, 1, false}, {Qt::Key_Left, 4}}, "Text19", "01 05 12"},
        {"Form_xh", [](PadKeys& f) { return f.openActive<Form_xh>(std::as_const(f.state)); }, "Check1_0",
         {{Qt::Key_Right, 2}, {Qt::Key_Right, 1}, {Qt::Key_Right, 1}, {Qt::Key_Down, 1, false}, {Qt::Key_Left, 2}},
         "Text43_0", "03 04 05 14 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        PadKeys f;
        f.w->picker_position = 0;
        QPointer<QWidget> d = c.open(f);
        ASSERT_TRUE(f.tabToPad());
        EXPECT_EQ(f.focus()->objectName(), QString::fromLatin1(c.landing));
        for (const Step& step : c.steps) {
            for (int i = 0; i < step.presses; ++i) f.key(step.key);
            if (step.mark) f.key(Qt::Key_Space);
        }
        f.enterOn(QStringLiteral("Command1"));
        EXPECT_EQ(f.box(QString::fromLatin1(c.box)), QString::fromUtf8(c.written));
    }
}

// The reduction window's own pads are one stop each too.
TEST(NumberPadKeys, TheReductionWindowsPadsAreOneStopEach)
{
    PadKeys f;
    f.w->show();
    f.w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.w.get()));
    f.child<QCheckBox>(QStringLiteral("Check1_1"))->setFocus(Qt::TabFocusReason);
    f.key(Qt::Key_Right);
    EXPECT_EQ(f.focus()->objectName(), QStringLiteral("Check1_2"));
    f.key(Qt::Key_Space);
    EXPECT_FALSE(f.child<QCheckBox>(QStringLiteral("Check1_2"))->isChecked());
    f.key(Qt::Key_Down);
    EXPECT_EQ(f.focus()->objectName(), QStringLiteral("Check1_9"));
    f.key(Qt::Key_Tab);
    EXPECT_FALSE(f.focus()->objectName().startsWith(QStringLiteral("Check1_")));
    f.key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(f.focus()->objectName(), QStringLiteral("Check1_9"));
}

// The list dialogs go frame by frame: each opens on its first control, the pad, and Tab visits
// the rest of the left column (the [条件设置] controls) before the list buttons beside it, then
// the list, then the bottom row, and comes round to the pad.
TEST(NumberPadKeys, ListDialogsTabColumnByColumn)
{
    const QString buttons = QStringLiteral("添加 删除 全删 号码全选 号码全清 List1");
    const struct {
        const char* name;
        std::function<QPointer<QWidget>(PadKeys&)> open;
        QString pad, left, bottom;
    } dialogs[] = {
        {"fzgl", [](PadKeys& f) { return f.openActive<fzgl>(); }, QStringLiteral("Label1_1"),
         QStringLiteral("Combo1 Combo2"), QStringLiteral("保存条件 调出条件 确定 取消 帮助")},
        {"wsgl", [](PadKeys& f) { return f.openActive<wsgl>(std::as_const(f.state)); }, QStringLiteral("Label1_0"),
         QStringLiteral("Combo1 Combo2"), QStringLiteral("保存条件 调出条件 走势 确定 取消")},
        {"xsgl", [](PadKeys& f) { return f.openActive<xsgl>(); }, QStringLiteral("Label1_1"),
         QStringLiteral("Option1_0"), QStringLiteral("保存条件 调出条件 确定 取消")},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.name);
        PadKeys f;
        QPointer<QWidget> dialog = d.open(f);
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(f.focus());
        QStringList seen{f.focus()->objectName()};
        for (int i = 0; i < 20 && (seen.size() == 1 || f.focus()->objectName() != seen.front()); ++i) {
            f.key(Qt::Key_Tab);
            seen << (f.focus() && f.focus()->window() == dialog ? f.focus()->objectName() : QStringLiteral("?"));
        }
        EXPECT_EQ(seen.join(u' ').toStdString(),
                  QStringList({d.pad, d.left, buttons, d.bottom, d.pad}).join(u' ').toStdString());
    }
}

// Escape in a condition dialog presses its 关闭 or 取消: the dialog closes and writes nothing. The
// reduction window, not a dialog, keeps Escape.
TEST(NumberPadKeys, EscapeClosesEachConditionDialog)
{
    PadKeys f;
    f.setBox(QStringLiteral("Text39"), QStringLiteral("01:0-1;"));
    const std::vector<std::pair<const char*, std::function<QPointer<QWidget>()>>> dialogs = {
        {"fzgl", [&f] { return f.openActive<fzgl>(); }},
        {"wsgl", [&f] { return f.openActive<wsgl>(std::as_const(f.state)); }},
        {"xsgl", [&f] { return f.openActive<xsgl>(); }},
        {"xzdm", [&f] { return f.openActive<xzdm>(); }},
        {"Form_xh", [&f] { return f.openActive<Form_xh>(std::as_const(f.state)); }},
        {"hztz", [&f] { return f.openActive<hztz>(); }},
        {"hjgl", [&f] { return f.openActive<hjgl>(); }},
        {"dwgl", [&f] { return f.openActive<dwgl>(); }},
    };
    for (const auto& [name, openIt] : dialogs) {
        SCOPED_TRACE(name);
        QPointer<QWidget> d = openIt();
        ASSERT_TRUE(d);
        f.key(Qt::Key_Escape);
        f.settle();
        EXPECT_TRUE(d.isNull() || !d->isVisible());
    }
    EXPECT_EQ(f.box(QStringLiteral("Text39")), QStringLiteral("01:0-1;"));

    f.w->show();
    f.w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.w.get()));
    f.key(Qt::Key_Escape);
    EXPECT_TRUE(f.w->isVisible());
}

}  // namespace
}  // namespace xylp::test
