// What a screen reader hears at each focus stop of every window and dialog the program opens: the
// name a sighted user reads for the control (its label, or the name its window gives it where no
// label belongs), never its window's title, a unit, a value, an option's or a page's caption or a
// paragraph, a grid never by its column headings, no two controls of a window alike; a combo box
// with its entry. The names hold for controls on pages never shown as for those shown.
#include "core/main_window_fixture.h"
#include "platform/ui/control_names.h"
#include "platform/ui/flex_grid.h"
#include "platform/instance_key.h"
#include "platform/ui/reading_order.h"
#include "platform/ui/virtual_grid.h"
#include "reduction/ui/hologram_info_window.h"
#include "reduction/ui/hologram_window.h"
#include "support/temp_program.h"
#include "upgrader/ui/upgrade_window.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QUuid>
#include <algorithm>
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
        {"Form33.Text26_0", "AC值 条件"},            // [x]AC值: [B|5,6,7,8,9,10], not the check box's name
        {"Form33.Text39", "分组过滤 条件"},          // [x]分组过滤 [condition] [hover button]
        {"Form33.分组过滤设定条件", "分组过滤 设定条件"},  // the hover button opens the row's dialog
        {"Form33.Tav_wsgl", "尾数过滤 设定条件"},
        {"Form33.Tav_hjgl", "号距过滤 设定条件"},
        {"Form22.plus", "加"},                       // the formula keys' signs, as they are said
        {"Form22.乘", "乘"},
        {"Form22.X的Y次方", "乘方"},
        {"Form22.右括弧", "右括号"},
        {"Form22.左括弧", "左括号"},
        {"Form22.point", "小数点"},
        {"Form22.seven", "7"},                       // a digit stays a digit
        {"Form33.Check1_1", "红球01"},               // the red and the blue pad's 01 told apart
        {"Form33.Check15_1", "蓝球01"},
        {"Form33.全选后区", "蓝球全选"},
        {"Form33.选号_0", "第1位选号"},
        {"Form24.Text2", "尾数组合"},
        {"Form25.RichTextBox2", "分析报告"},        // not 号码:, the number display's label above it
        {"Form25.RichTextBox1", "选号列表"},        // not 分析报告, the report's name
        {"Form25.Text1_0", "1、RSI 1"},              // the parameter panel, never shown at opening
        {"Form25.UpDown1", "1、RSI 1 增减"},         // the arrows by the box they step, not its name
        {"Form7.UpDown1", "1、与其邻近的形出现加 增减"},
        {"Form7.UpDown9", "9、下跌到近期次底部加 增减"},
        {"蓝球走势.RichTextBox2", "分析报告"},        // not 蓝球:, the number display's label
        {"蓝球走势.Check1_1", "蓝球1"},               // a pad's number with what the pad picks
        {"蓝球走势.Check1_16", "蓝球16"},
        {"wsgl.Label1_0", "尾数0"},
        {"fzgl.Label1_1", "红球01"},
        {"dwgl.Combo1_0", "第1位 从"},               // [x]第1位 [list] [from] [to]: the run the list holds
        {"dwgl.Combo1_1", "第1位 到"},
        {"dwgl.Combo6_1", "第6位 到"},
        {"Form1.Combo9", "搜索期数"},                // not 公式搜索, the frame's caption, twice
        {"Form1.Text18", "随机公式个数"},
        {"Form22.JGQS", "1、按前后取位数"},          // not 1、, a list number
        {"Form22.Check11", "2、按位段取数"},
        {"Form22.Text3", "取数起始位"},              // 从第 [3] 位到第 [6] 位
        {"Form22.Text4", "取数结束位"},
        {"Form23.up", "上移"},                       // not ▲
        {"Form23.down", "下移"},
        {"Form23.left", "左移"},
        {"Form23.right", "右移"},
        {"Form16.Text1", "连号第一个号码"},          // 连号 [5] 和 [6]: not 和
        {"Form16.Text2", "连号第二个号码"},
        {"Form3.Text2", "间隔码第二个号码"},
        {"form4.Text4", "混合遗漏值一"},             // 遗漏值为：[0] 和 [1]
        {"form4.Text5", "混合遗漏值二"},
        {"Form24.Combo1", "起始期号"},               // not 的数字从 and 期到, pieces of one sentence
        {"Form24.Combo2", "结束期号"},
        {"Form10.Combo1", "起始期号"},               // the chart windows' span
        {"Form10.Combo2", "结束期号"},
        {"Form19.Text5_9", "最新一期备用框"},        // not 空白框
        {"Form9.Combo1", "区间起始号码"},            // 分析从 [a] 到 [b] under 选择区间: red numbers, not draws
        {"Form9.Combo2", "区间结束号码"},
        {"Form17.Combo1", "除数"},                   // 除 [n] 余 [r]: not the sign alone
        {"Form17.Combo2", "余数"},
        {"hztz.Combo3", "过滤项目"},                 // [过滤项目] [list]: not the brackets
        {"dwgl.Text2", "过滤条件"},                  // [过滤条件] above the box
        {"Form1.Com_gs_0", "分析该号公式"},          // 分析第 [n] 号公式
        {"Form33.转到", "跳到第几页"},
        {"Form27.left", "左移"},                      // not ◄, a button that takes no focus
        {"Form34.Check2_1", "红球1"},                // the zone windows' pads
        {"form14.Check3_15", "蓝球16"},
        {"Form_xh.Check1_0", "红球01"},
        {"Form9.Text1", "一区个数"},                 // three boxes after one label, not 区间 thrice
        {"Form9.Text2", "二区个数"},
        {"Form9.Text3", "三区个数"},
        // Chart windows: the data list, the side table and the distribution table by the window's
        // attribute, never by a row of headings or the title; a window's own grids by what they show.
        {"Form10.MSFlexGrid1", "质合数据列表"},      // not 期号 红球号码 质数号码 ..., its headings
        {"Form10.MSFlexGrid2", "质合统计表"},        // not the window's title
        {"Form10.MSFlexGrid3", "质数个数分布表"},    // three distribution tables, on three tabs
        {"Form10.MSFlexGrid4", "各位质合分布表"},
        {"Form10.MSFlexGrid5", "质数号码分布表"},
        {"Form6.MSFlexGrid3", "AC值分布表"},          // the template's, on its tab 分布图
        {"form4.MSFlexGrid3", "遗漏分布表"},
        {"Form9.MSFlexGrid1", "区间数值列表"},
        {"Form9.MSFlexGrid2", "区间统计表"},
        {"Form13.MSFlexGrid1", "跨度数据表"},
        {"Form13.MSFlexGrid2", "跨度统计表"},
        {"Form13.Text1", "查询跨度"},                 // the value of the option chosen before it
        {"Form16.MSFlexGrid1", "连号数值列表"},
        {"Form16.MSFlexGrid2", "连号统计表"},
        {"Form3.MSFlexGrid1", "间隔码数值列表"},
        {"Form3.MSFlexGrid2", "间隔码统计表"},
        {"Form18.MSFlexGrid1", "奇偶数据列表"},
        {"Form18.MSFlexGrid2", "奇偶统计表"},
        {"Form21.MSFlexGrid1", "和值数据列表"},
        {"Form21.MSFlexGrid2", "和值统计表"},
        {"Form24.MSFlexGrid1", "尾数数据列表"},
        {"Form24.MSFlexGrid2", "尾数统计表"},        // not the window's title
        {"Form26.MSFlexGrid1", "大小号数据列表"},
        {"Form26.MSFlexGrid2", "大小号统计表"},
        {"Form28.MSFlexGrid1", "号距数据表"},
        {"Form28.MSFlexGrid2", "号距统计表"},
        {"Form28.Combo3", "号距位一"},               // [1] 位与 [2] 之间号距, not the title twice
        {"Form28.Combo4", "号距位二"},
        {"Form2.MSFlexGrid1", "201走势数据列表"},
        {"Form2.MSFlexGrid3", "201走势统计表"},
        {"Form2.Text1", "2路个数"},                  // 阵容： [2] [3] [1], not the title twice
        {"Form2.Text2", "0路个数"},
        {"Form2.Text3", "1路个数"},
        {"Form17.MSFlexGrid2", "余数号码表"},        // 类型 号码: each remainder's numbers
        {"Form17.MSFlexGrid10", "余数下期分布"},      // not the window's title
        {"Form17.MSFlexGrid4", "除4分布表"},          // one per divisor's tab, never shown at opening
        {"form4.RichTextBox1", "遗漏值出现的数字"},   // not 遗漏值为：, the label of the box above
        {"Form11.MSFlexGrid1", "蓝球号码分布表"},
        {"Form20.MSFlexGrid1", "蓝球201表"},         // the table its option shows
        {"Form22.MSFlexGrid1", "公式分析结果"},
        {"Form23.MSFlexGrid1", "冷温热数据分布表"},
        {"Form27.MSFlexGrid1", "号码分布表"},         // not 号码 1 2 3 ... 33 和值 ...
        {"form32.MSHFlexGrid1", "开奖号码形态表"},
        {"Form5.MSFlexGrid1", "下期生克表"},
        {"Form5.Label1_scroll", "相生相克号码"},      // not the window's title
        {"Form30.Text1_0", "红球分类1"},              // each class's numbers, page and option told
        {"Form30.Text1_8", "红球分类9"},
        {"Form30.Text2_0", "蓝球分类1"},
        // The zone windows: each grid by the draw it shows, the arrows by what they move.
        {"Form34.MSFlexGrid3_0", "2026146期分布"},    // not 分布图, the page's caption, six times
        {"Form34.MSFlexGrid3_5", "2026151期分布"},
        {"Form34.MSFlexGrid2", "区间种类表"},         // not the window's title
        {"Form34.Command_up", "分布前移一期"},        // four ▲ and four ▼ told apart
        {"Form34.Command_down", "分布后移一期"},
        {"Form34.up", "上一区间"},
        {"Form34.down", "下一区间"},
        {"Form34.l_up", "上一列"},
        {"Form34.l_down", "下一列"},
        {"form14.MSFlexGrid1_0", "2026140期分布"},
        {"form14.MSFlexGrid1_11", "2026151期分布"},
        {"form14.up", "上一区间"},
        {"form14.l_down", "下一列"},
        {"Form47.Text2", "历史统计结果"},            // what 历史统计 writes, not the title
        {"Form48.Text2", "历史统计结果"},
        // The reduction windows.
        {"Form33.Option1_0", "第1位奇偶判断 奇数"},   // each row's 奇数 .. 合数 with its row
        {"Form33.Option5_5", "第6位奇偶判断 奇数"},
        {"Form33.Option1_3", "第1位质合判断 质数"},
        {"Form33.Option5_6", "第6位质合判断 合数"},
        {"Form33.Text19", "胆码号码"},               // after the option 红球胆码, not the title
        {"Form33.Text38", "跳到页码"},               // 跳到第 [1] 页/
        {"Form_z.Text38", "跳到页码"},
        {"Form8.List1", "号码组合列表"},
        {"FrmInfo.List1", "选中注号"},
        {"Form_zjcx.Text1", "开奖号码"},
        {"Form_zjcx.MSFlexGrid1", "中奖查询结果"},
        // Grids no label stands by, named by what stands beside them, never by their headings.
        {"Form_zjcx.MSFlexGrid2", "中奖奖金表"},     // not 中奖级别 号码个数 中奖奖金(元)
        {"Form1.MSFlexGrid2", "开奖号码列表"},       // under 复制开奖号码; not 期号 开奖号
        {"Form19.MSFlexGrid1", "开奖数据列表"},
        {"Form23.MSFlexGrid3", "本期冷温热分布"},    // under 本期冷、温、热分布:
        {"Form23.MSFlexGrid2", "冷温热种类统计表"},  // hidden under it: 种类 出现个数
        {"Form33.MSFlexGrid1", "投注结果列表"},      // not 注号 投注结果, nor 常用过滤, a condition page
        {"Form33.MSFlexGrid2", "号码冷温热分布"},    // on the page 冷温热
        {"Form7.MSFlexGrid1", "红球评分表"},
        {"Form_z.MSFlexGrid1", "排列号码列表"},      // what 开始排列号码 lists
        {"form32.MSHFlexGrid3", "本期号码分布表"},
        {"form4.MSFlexGrid2", "遗漏列表分析"},       // the data list, by the template's rule
        {"form4.MSFlexGrid1", "遗漏统计表"},         // the side table
        // Buttons whose captions carry signs a reader speaks as symbols: heard by their words.
        {"Form33.cshm", "开始组号"},                 // 开始组号>>
        {"Form33.后缩号", "红球过滤"},               // 红球过滤>>
        {"Form33.上页", "上页"},                     // <<上页
        {"Form33.下页", "下页"},                     // 下页>>
        {"Form_z.上页", "上页"},
        {"Form_z.下页", "下页"},
        {"fzgl.添加", "添加"},                       // 添加=>
        {"fzgl.替换", "替换"},                       // 替换>=
        {"fzgl.删除", "删除"},                       // 删除<=
        {"fzgl.全删", "全删"},                       // 全删<<
        {"hjgl.添加", "添加"},
        {"hjgl.全删", "全删"},
        // Captions that do not say alone what they set, named from their row and frame.
        {"Form33.Com_012", "201走势"},               // the page 201's 走势
        {"Form33.Check11_0", "1至11区间个数"},       // [x]1-11 [0] [4] on the page 区间
        {"Form33.Text10_0", "1至11区间个数 下限"},
        {"Form33.Text10_1", "1至11区间个数 上限"},
        {"Form33.Check11_1", "12至22区间个数"},
        {"Form33.Check11_2", "23至33区间个数"},
        {"Form33.Text12_1", "23至33区间个数 上限"},
        {"Form22.JGQS_QW_1", "取前位数"},            // 1、 (o)前 ( )后 取位数 [1]
        {"Form22.JGQS_QW_2", "取后位数"},
        {"Form28.Option1", "1位与2位号距"},          // 12位, under [1] 位与 [2] 之间号距
        {"Form28.Option5", "5位与6位号距"},
        {"Form28.Option6", "1位与6位号距"},          // 16位
    };
    return names;
}

// A name that tells a listener nothing of what the control sets: an arrow sign or any other bare
// sign ("+", ")": a reader reads it as nothing or as punctuation), a bare number or a list number
// ("1、"), a conjunction ("和"), or a piece of a sentence that runs on through the boxes of a row
// ("期到", "的数字从", "位到第").
// A key that types a digit (the formula editor's 0 .. 9) is named by it.
bool toldNothing(const QWidget* control, const QString& name)
{
    static const QRegularExpression nothing(QStringLiteral(
        "^(?:[\\x{2190}-\\x{21FF}\\x{25A0}-\\x{25FF}\\p{P}\\p{S}]+|\\d+[、.．]?|[和与或及]|的.*|[期位]到.*|.*[^ ][从到第])$"));
    static const QRegularExpression digit(QStringLiteral("^\\d$"));
    const auto* key = qobject_cast<const QPushButton*>(control);
    return nothing.match(name).hasMatch() && !(key && !key->isCheckable() && digit.match(name).hasMatch());
}

// A name that starts or ends with a sign a reader speaks as a symbol ("开始组号>>" heard as 开始组号
// 大于 大于, "<<上页", "添加=>", "▲上移"); a sign between words ("遗漏值>=10") is read as it is meant.
bool withSigns(const QString& name)
{
    static const QString sign = QStringLiteral("[<>=＜＞＝«»‹›≤≥\\x{2190}-\\x{21FF}\\x{25A0}-\\x{25FF}\\x{27F0}-\\x{27FF}]");
    static const QRegularExpression atAnEnd(u'^' + sign + u'|' + sign + u'$');
    return atAnEnd.match(name).hasMatch();
}

// The texts of a grid's header row, as its columns show them.
QStringList headingsOf(const QTableView* grid)
{
    QStringList headings;
    const auto* flex = qobject_cast<const FlexGrid*>(grid);
    const auto* listing = qobject_cast<const VirtualGrid*>(grid);
    if (!grid->model() || (flex && flex->FixedRows() == 0)) return headings;
    for (int col = 0; col < grid->model()->columnCount(); ++col) {
        if (grid->isColumnHidden(col)) continue;
        const QString text = (flex      ? flex->TextMatrix(0, col)
                              : listing ? listing->TextMatrix(0, col)
                                        : grid->model()->headerData(col, Qt::Horizontal).toString())
                                 .simplified();
        if (!text.isEmpty()) headings << text;
    }
    return headings;
}

// A grid heard by its column headings (all of them in a row, or one alone) is not told apart by
// what it lists: a sighted user reads its name from what stands beside it.
bool namedByItsHeadings(const QTableView* grid, const QString& name)
{
    const QStringList headings = headingsOf(grid);
    return !headings.isEmpty() && (name == headings.join(u' ') || headings.contains(name));
}

// `w` is hidden by its window (not only as a page not shown).
bool hiddenByItsWindow(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w; p && p != window; p = p->parentWidget())
        if (p->isHidden() && !qobject_cast<const QStackedWidget*>(p->parentWidget())) return true;
    return false;
}

// The captions of the group boxes around `w`.
QStringList frameCaptions(const QWidget* w)
{
    QStringList captions;
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (const auto* box = qobject_cast<const QGroupBox*>(p)) captions << withoutMnemonic(box->title()).simplified();
    return captions;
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

// A tab strip is heard by the tab chosen: its name follows each choice (the page shown is the one
// the listener hears), and the strip is left on the tab it had.
template <class Fail>
void checkStripFollowsItsTab(QTabBar* strip, const Fail& fail)
{
    const int chosen = strip->currentIndex();
    for (int i = 0; i < strip->count(); ++i) {
        if (!strip->isTabEnabled(i) || !strip->isTabVisible(i)) continue;
        strip->setCurrentIndex(i);
        const QString tab = withoutMnemonic(strip->tabText(i)).simplified();
        if (!nameOf(strip).contains(tab) && QAccessible::queryAccessibleInterface(strip)->text(QAccessible::Value) != tab)
            fail(QStringLiteral("not heard as \"%1\" with that tab chosen").arg(tab));
    }
    strip->setCurrentIndex(chosen);
}

// What is wrong with the names of `window`'s focus stops, one line each.
void checkNames(const QString& name, QWidget* window, QStringList& wrong)
{
    const QString title = withoutMnemonic(window->windowTitle()).simplified();
    QStringList captions;  // of the window's options and pages
    for (const QRadioButton* o : window->findChildren<QRadioButton*>()) captions << withoutMnemonic(o->text()).simplified();
    for (const QTabBar* strip : window->findChildren<QTabBar*>())
        for (int i = 0; i < strip->count(); ++i) captions << withoutMnemonic(strip->tabText(i)).simplified();
    std::map<std::pair<int, QString>, const QWidget*> seen;  // (role, name) -> stop
    std::map<QString, const QWidget*> seenAnyKind;             // name -> stop
    std::map<QString, const QWidget*> byFrame;                 // a frame's caption -> the stop it names
    QStringList labelTexts;
    for (const QLabel* l : window->findChildren<QLabel*>()) labelTexts << l->text().simplified();
    const std::vector<QWidget*> stops = readingOrder(window);
    // The controls the table names are checked shown or not (a report box hidden until it has a
    // report, a button that takes no focus).
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const QString where = describe(name, w);
        const auto expected = expectedNames().find(where);
        if (w->window() != window || expected == expectedNames().end() ||
            (!w->isHidden() && std::find(stops.begin(), stops.end(), w) != stops.end()))
            continue;  // a stop: checked below
        if (const QString heard = nameOf(w); heard != expected->second)
            wrong << QStringLiteral("%1 \"%2\": should be \"%3\"").arg(where, heard, expected->second);
    }
    for (QWidget* stop : stops) {
        if (stop->window() != window || stop->isHidden()) continue;  // a control the window hides itself
        const QString where = describe(name, stop);
        const QString heard = nameOf(stop);
        const auto fail = [&](const QString& why) { wrong << QStringLiteral("%1 \"%2\": %3").arg(where, heard, why); };
        if (heard.isEmpty()) fail(QStringLiteral("no name"));
        if (toldNothing(stop, heard)) fail(QStringLiteral("tells nothing of what it sets"));
        else if (withSigns(heard)) fail(QStringLiteral("a sign read as a symbol"));
        // A frame's caption names one control of the frame at most (a grid filling it): two named so
        // cannot be told apart, whatever their kinds.
        if (frameCaptions(stop).contains(heard))
            if (const auto [at, added] = byFrame.emplace(heard, stop); !added)
                fail(QStringLiteral("the frame's caption, also the name of %1").arg(describe(name, at->second)));
        if (const auto expected = expectedNames().find(where); expected != expectedNames().end() && heard != expected->second)
            fail(QStringLiteral("should be \"%1\"").arg(expected->second));
        if (const auto* grid = qobject_cast<const QTableView*>(stop); grid && namedByItsHeadings(grid, heard))
            fail(QStringLiteral("its column headings"));
        if (namedBeside(stop) && captions.contains(heard)) fail(QStringLiteral("an option's or a page's caption"));
        if (namedBeside(stop) && heard == title) fail(QStringLiteral("the window's title"));
        else if (namedBeside(stop) && heard.size() > 24 && labelTexts.contains(heard)) fail(QStringLiteral("a paragraph"));
        // Two controls of a kind shown together are told apart (a page's controls may be named as
        // another page's are; a tab strip is named by its tab).
        if (!heard.isEmpty() && !qobject_cast<QTabBar*>(stop)) {
            const auto [at, added] = seen.emplace(std::pair(int(QAccessible::queryAccessibleInterface(stop)->role()), heard), stop);
            if (!added && shownTogether(at->second, stop, window))
                fail(QStringLiteral("also the name of %1").arg(describe(name, at->second)));
            // Nor a check box and the box or button of its row, or any two stops of other kinds.
            const auto [any, first] = seenAnyKind.emplace(heard, stop);
            if (added && !first && shownTogether(any->second, stop, window))
                fail(QStringLiteral("also the name of %1, of another kind").arg(describe(name, any->second)));
        }
        if (auto* strip = qobject_cast<QTabBar*>(stop)) checkStripFollowsItsTab(strip, fail);
        if (auto* box = qobject_cast<QComboBox*>(stop)) {
            QAccessibleInterface* at = QAccessible::queryAccessibleInterface(box);
            const QString entry = box->isEditable() ? box->lineEdit()->text() : box->currentText();
            QAccessibleTextInterface* text = at->textInterface();
            if (at->text(QAccessible::Value) != entry ||
                (!box->isEditable() && (!text || text->text(0, text->characterCount()) != entry)))
                fail(QStringLiteral("not heard with its entry \"%1\"").arg(entry));
        }
    }
    // Buttons that take no focus are still read when a screen reader reviews the window.
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (b->window() != window || qobject_cast<QTabBar*>(b->parentWidget()) || hiddenByItsWindow(b, window)) continue;
        if (std::find(stops.begin(), stops.end(), b) != stops.end()) continue;  // a stop: checked above
        if (const QString heard = nameOf(b); toldNothing(b, heard))
            wrong << QStringLiteral("%1 \"%2\": tells nothing of what it does").arg(describe(name, b), heard);
        else if (withSigns(heard))
            wrong << QStringLiteral("%1 \"%2\": a sign read as a symbol").arg(describe(name, b), heard);
    }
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

// The upgrade window, which the program starts apart from its own windows: its list of what the
// upgrade did is named by what it lists, not by the window's title.
TEST(UpgradeWindowNames, EveryFocusStopIsHeardByTheNameASightedUserReads)
{
    InstanceScope scope(QUuid::createUuid().toString());
    TempProgramFolder folder;
    upgrader::Form1 window(folder.path(), QStringLiteral("http://127.0.0.1:9"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QStringList wrong;
    checkNames(QStringLiteral("upgrade"), &window, wrong);
    EXPECT_EQ(nameOf(window.findChild<QListWidget*>(QStringLiteral("lstOut"))), QStringLiteral("升级记录"));
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " stops heard wrong:\n" << wrong.join(u'\n').toStdString();
}

// The grids a window shows one at a time (the views over a tab strip, the tables of its options)
// are named as well before they are shown: by what they list, never the title or a row of headings,
// no two alike.
TEST_F(MainWindowTest, EveryGridIsNamedBeforeItIsShown)
{
    load();
    form->show();
    QTest::qWait(50);
    QStringList wrong;
    forEveryWindow([&](const QString& name, QWidget* window) {
        const QString title = withoutMnemonic(window->windowTitle()).simplified();
        std::map<QString, const QWidget*> seen;
        for (QTableView* grid : window->findChildren<QTableView*>()) {
            // The grids (not the panes a grid draws its fixed rows and columns in).
            if (grid->window() != window || !(qobject_cast<FlexGrid*>(grid) || qobject_cast<VirtualGrid*>(grid))) continue;
            const QString heard = nameOf(grid);
            const QString where = describe(name, grid);
            if (const auto expected = expectedNames().find(where); expected != expectedNames().end() && heard != expected->second)
                wrong << QStringLiteral("%1 \"%2\": should be \"%3\"").arg(where, heard, expected->second);
            if (heard.isEmpty() || heard == title || heard.size() > 24 || namedByItsHeadings(grid, heard))
                wrong << QStringLiteral("%1 \"%2\"").arg(where, heard);
            else if (const auto [at, added] = seen.emplace(heard, grid); !added)
                wrong << QStringLiteral("%1 \"%2\": also the name of %3").arg(where, heard, describe(name, at->second));
        }
    });
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " grids named wrong:\n" << wrong.join(u'\n').toStdString();
}

}  // namespace
}  // namespace xylp::test
