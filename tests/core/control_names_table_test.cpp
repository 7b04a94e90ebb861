// What a screen reader hears at each focus stop of every window and dialog the program opens: the
// name a sighted user reads for the control (its label, or the name its window gives it where no
// label belongs), never its window's title, a unit, a value, an option's or a page's caption or a
// paragraph, no two controls of a window alike; a combo box with its entry. The names hold for
// controls on pages never shown as for those shown.
#include "core/main_window_fixture.h"
#include "platform/ui/control_names.h"
#include "platform/ui/reading_order.h"
#include "reduction/ui/hologram_info_window.h"
#include "reduction/ui/hologram_window.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <map>
#include <set>

namespace xylp::test {
namespace {

QString nameOf(QWidget* w)
{
    QAccessibleInterface* at = QAccessible::queryAccessibleInterface(w);
    return at ? at->text(QAccessible::Name).simplified() : QString();
}

QString describe(const QString& window, const QWidget* w)
{
    return window + u'.' + (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
}

// The controls named by what stands beside them (not by a caption of their own).
bool namedBeside(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w);
}

// Stop -> the name a sighted user reads for it.
const std::map<QString, QString>& expectedNames()
{
    static const std::map<QString, QString> names = {
        {"Form_zjcx.Combo1", "开奖期数:"},           // the label at its left
        {"fzgl.Combo1", "号码个数 下限"},            // [下限] ≤号码个数≤ [上限], under [条件设置]
        {"fzgl.Combo2", "号码个数 上限"},
        {"wsgl.Combo1", "号码个数 下限"},            // not 上期尾数：..., a value two rows up
        {"wsgl.Combo2", "号码个数 上限"},
        {"fzgl.List1", "条件列表"},                  // not [号码选择], the pad's heading beside it
        {"hztz.List1", "条件列表"},                  // not [过滤设置]
        {"hztz.Check1_0", "红球一"},                 // "01" with 01 红球一 beside it
        {"hztz.Check1_6", "蓝球"},
        {"hztz.Combo1", "过滤范围 下限"},            // [过滤范围] [3] [40]
        {"hztz.Combo2", "过滤范围 上限"},
        {"hjgl.Combo4", "号码位一"},                 // two positions in the frame 号码位选择
        {"hjgl.Combo5", "号码位二"},
        {"Form27.Combo1", "起始期号"},               // the span of draws; not an option's caption
        {"Form27.Combo2", "结束期号"},
        {"Form19.Text5_0", "最新一期年份"},          // not the window's title
        {"Form19.Text5_2", "最新一期红球一"},
        {"Form19.Text5_8", "最新一期蓝球"},
        {"Form19.Text1", "读入期数"},
        {"Form19.Combo1", "起始期号"},               // not the note above, a paragraph
        {"Form19.Combo2", "结束期号"},
        {"Form7.Combo1_0", "红球一"},                // the six reds queried, not the window's title
        {"Form7.Combo1_5", "红球六"},
        {"Form1.Text5_9", "红球追期数"},             // 追 stands before both chase boxes
        {"Form1.Text10_1", "红球胆码追期数"},
        {"Form1.Command14", "蓝球号码排序生成"},     // the two 生成 told apart
        {"Form33.Text5_0", "和值: 下限"},            // [x]和值: [50] [152]
        {"Form33.Text5_1", "和值: 上限"},
        {"Form33.走势_0", "和值走势"},               // each row's 走势, with the row's caption
        {"Form33.Check1_1", "红球01"},               // the red and the blue pad's 01 told apart
        {"Form33.Check15_1", "蓝球01"},
        {"Form33.全选后区", "蓝球全选"},
        {"Form33.选号_0", "第1位选号"},
        {"Form33.MSFlexGrid1", "注号 投注结果"},     // its headings, not 常用过滤, a condition page
        {"Form24.Text2", "尾数组合"},
        {"Form25.RichTextBox1", "分析报告"},        // not 号码:, the number display's label
        {"Form25.Text1_0", "1、RSI 1"},              // the parameter panel, never shown at opening
        {"Form25.UpDown1", "1、RSI 1"},
        {"Form9.Text1", "一区个数"},                 // three boxes after one label, not 区间 thrice
        {"Form9.Text2", "二区个数"},
        {"Form9.Text3", "三区个数"},
    };
    return names;
}

// Windows where some stops still take their window's title, share a name with another control or
// read a paragraph, because no label stands by them and the window gives them no name of its own
// yet. A window here whose stops are all named well fails the test: take it off.
const QStringList& notYetNamed()
{
    static const QStringList windows = {
        // Chart windows: grids read by their column headings (a row of numbers) or under no label,
        // the span boxes of 号距走势 and 201走势分析, the classes of 分类走势.
        "Form2", "Form3", "Form5", "Form9", "Form10", "Form11", "Form13", "Form16", "Form17", "Form18", "Form20",
        "Form21", "Form22", "Form23", "Form24", "Form26", "Form27", "Form28", "Form30", "Form34", "form14",
        "form4", "form32", "Form47", "Form48",
        // The reduction window's option rows (奇数, 偶数 ... in each row) and banker box, and the
        // lists of 组合分析, 全息图, 信息 and 中奖查询.
        "Form33", "Form8", "Form_z", "FrmInfo", "Form_zjcx",
    };
    return windows;
}

// The hidden widgets between `w` and its window: the pages not shown that hold it.
std::set<const QWidget*> hiddenAround(const QWidget* w, const QWidget* window)
{
    std::set<const QWidget*> hidden;
    for (const QWidget* p = w; p && p != window; p = p->parentWidget())
        if (p->isHidden()) hidden.insert(p);
    return hidden;
}

// `a` and `b` are shown at once: on the same page, or one of them on no page.
bool shownTogether(const QWidget* a, const QWidget* b, const QWidget* window)
{
    const std::set<const QWidget*> ha = hiddenAround(a, window), hb = hiddenAround(b, window);
    // Pages of one tab control: a page not shown is hidden, the shown one is not.
    const auto pageOf = [window](const QWidget* w) -> const QWidget* {
        for (const QWidget* p = w; p && p != window; p = p->parentWidget())
            if (qobject_cast<const QStackedWidget*>(p->parentWidget())) return p;
        return nullptr;
    };
    const QWidget* pa = pageOf(a);
    const QWidget* pb = pageOf(b);
    if (pa && pb && pa != pb && pa->parentWidget() == pb->parentWidget()) return false;
    return ha == hb || ha.empty() || hb.empty();
}

// What is wrong with the names of `window`'s focus stops, one line each.
void checkNames(const QString& name, QWidget* window, QStringList& wrong)
{
    QStringList weak;  // names that do not tell the control
    const QString title = withoutMnemonic(window->windowTitle()).simplified();
    QStringList captions;  // of the window's options and pages
    for (const QRadioButton* o : window->findChildren<QRadioButton*>()) captions << withoutMnemonic(o->text()).simplified();
    for (const QTabBar* strip : window->findChildren<QTabBar*>())
        for (int i = 0; i < strip->count(); ++i) captions << withoutMnemonic(strip->tabText(i)).simplified();
    std::map<std::pair<int, QString>, const QWidget*> seen;  // (role, name) -> stop
    for (QWidget* stop : readingOrder(window)) {
        if (stop->window() != window || stop->isHidden()) continue;  // a control the window hides itself
        const QString where = describe(name, stop);
        const QString heard = nameOf(stop);
        const auto fail = [&](const QString& why) { wrong << QStringLiteral("%1 \"%2\": %3").arg(where, heard, why); };
        if (heard.isEmpty()) fail(QStringLiteral("no name"));
        if (const auto expected = expectedNames().find(where); expected != expectedNames().end() && heard != expected->second)
            fail(QStringLiteral("should be \"%1\"").arg(expected->second));
        if (namedBeside(stop) && captions.contains(heard)) fail(QStringLiteral("an option's or a page's caption"));
        if (namedBeside(stop) && heard == title) weak << where + QStringLiteral(": the window's title");
        else if (namedBeside(stop) && heard.size() > 24) weak << where + QStringLiteral(": a paragraph");
        // Two controls of a kind shown together are told apart (a page's controls may be named as
        // another page's are; a tab strip is named by its tab).
        if (!heard.isEmpty() && !qobject_cast<QTabBar*>(stop)) {
            const auto [at, added] = seen.emplace(std::pair(int(QAccessible::queryAccessibleInterface(stop)->role()), heard), stop);
            if (!added && shownTogether(at->second, stop, window))
                weak << where + QStringLiteral(" \"%1\": also the name of %2").arg(heard, describe(name, at->second));
        }
        if (auto* box = qobject_cast<QComboBox*>(stop)) {
            QAccessibleInterface* at = QAccessible::queryAccessibleInterface(box);
            const QString entry = box->isEditable() ? box->lineEdit()->text() : box->currentText();
            QAccessibleTextInterface* text = at->textInterface();
            if (at->text(QAccessible::Value) != entry ||
                (!box->isEditable() && (!text || text->text(0, text->characterCount()) != entry)))
                fail(QStringLiteral("not heard with its entry \"%1\"").arg(entry));
        }
    }
    if (!notYetNamed().contains(name)) wrong << weak;
    else if (weak.isEmpty()) wrong << name + QStringLiteral(": every stop is named well now; take it off the list");
}

TEST_F(MainWindowTest, EveryFocusStopIsHeardByTheNameASightedUserReads)
{
    load();
    form->show();
    QTest::qWait(50);
    QStringList wrong;
    forEveryWindow([&](const QString& name, QWidget* w) { checkNames(name, w, wrong); });
    auto* hologram = qobject_cast<Form_z*>(form->windows().show(QStringLiteral("Form_z")));
    ASSERT_TRUE(hologram);
    hologram->info()->show();
    QTest::qWait(20);
    checkNames(QStringLiteral("FrmInfo"), hologram->info(), wrong);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " stops heard wrong:\n" << wrong.join(u'\n').toStdString();
}

}  // namespace
}  // namespace xylp::test
