/*
 * Builds three fixed tables that describe the main window's two toolbars and its menu bar as plain
 * data. Each table is a function-local static: the first call fills it, and later calls return a
 * const reference to the same vector, which stays valid until the program ends. The menu table is
 * a tree, put together by two small helpers, one for leaf commands and one for submenus. Nothing
 * here creates a widget or runs a command; a caller reads the rows and acts on them.
 */
#include "core/ui/main_window_commands.h"

namespace xylp {

namespace {
// Caption colours shared by both toolbar tables. Blue marks the 蓝球 rows at the top and 201(阵容) at
// the bottom.
constexpr OleColor kDarkRed = OleColor::rgb(192, 0, 0);
constexpr OleColor kOrange = OleColor::rgb(192, 64, 0);
constexpr OleColor kCommandBlue = OleColor::rgb(0, 0, 255);
constexpr OleColor kCommandRed = OleColor::rgb(255, 0, 0);
constexpr OleColor kCommandBlack = OleColor::rgb(0, 0, 0);
}  // namespace

const std::vector<ToolbarCommand>& topToolbarCommands()
{
    // Rows fill ToolbarCommand in field order: control, caption, colour, window, visible. A row
    // that stops after the window keeps visible at true. The last row has to write out an empty
    // QString() to reach the fifth field and set it to false. Control and caption are separate on
    // purpose: the button named 罗盘评级 reads 红球评分, so rewording a caption leaves the name untouched.
    static const std::vector<ToolbarCommand> commands = {
        {QStringLiteral("数据管理"), QStringLiteral("数据管理"), kDarkRed, QStringLiteral("Form19")},
        {QStringLiteral("罗盘曲线"), QStringLiteral("红球K线"), kDarkRed, QStringLiteral("Form25")},
        {QStringLiteral("罗盘评级"), QStringLiteral("红球评分"), kDarkRed, QStringLiteral("Form7")},
        {QStringLiteral("罗盘生克"), QStringLiteral("红球生克"), kDarkRed, QStringLiteral("Form5")},
        {QStringLiteral("红球11区间"), QStringLiteral("红球11区间"), kOrange, QStringLiteral("Form34")},
        {QStringLiteral("罗盘组号"), QStringLiteral("罗盘缩水"), kCommandBlack, QStringLiteral("Form33")},
        {QStringLiteral("罗盘杀码"), QStringLiteral("罗盘公式"), kOrange, QStringLiteral("Form22")},
        {QStringLiteral("蓝球分布图"), QStringLiteral("蓝球分布图"), kCommandBlue, QStringLiteral("Form11")},
        {QStringLiteral("蓝球K线"), QStringLiteral("蓝球K线"), kCommandBlue, QStringLiteral("蓝球走势")},
        {QStringLiteral("蓝球指标分析"), QStringLiteral("蓝球分析"), kCommandBlue, QStringLiteral("Form20")},
        {QStringLiteral("蓝球六区间"), QStringLiteral("蓝球八区间"), kCommandBlue, QStringLiteral("form14")},
        {QStringLiteral("TavrelCoolButton1"), QStringLiteral("罗盘分类"), kOrange, QStringLiteral("Form30")},
        {QStringLiteral("罗盘荐号"), QStringLiteral("罗盘荐号"), kCommandRed, QString(), false},
    };
    return commands;
}

const std::vector<ToolbarCommand>& bottomToolbarCommands()
{
    // Each row here names a window and keeps the default visibility. Names keep their exact
    // spelling, including the lower-case form4.
    static const std::vector<ToolbarCommand> commands = {
        {QStringLiteral("点状图"), QStringLiteral("分布图"), kDarkRed, QStringLiteral("Form27")},
        {QStringLiteral("冷热分析"), QStringLiteral("冷温热"), kDarkRed, QStringLiteral("Form23")},
        {QStringLiteral("余数分析"), QStringLiteral("余数"), kDarkRed, QStringLiteral("Form17")},
        {QStringLiteral("最值分析"), QStringLiteral("跨度"), kDarkRed, QStringLiteral("Form13")},
        {QStringLiteral("周期分析"), QStringLiteral("遗漏"), kDarkRed, QStringLiteral("form4")},
        {QStringLiteral("重号分析"), QStringLiteral("重号"), kDarkRed, QStringLiteral("Form15")},
        {QStringLiteral("连号分析"), QStringLiteral("连号"), kDarkRed, QStringLiteral("Form16")},
        {QStringLiteral("奇偶分析"), QStringLiteral("奇偶"), kDarkRed, QStringLiteral("Form18")},
        {QStringLiteral("区间分析"), QStringLiteral("区间"), kDarkRed, QStringLiteral("Form9")},
        {QStringLiteral("和值分析"), QStringLiteral("和值"), kDarkRed, QStringLiteral("Form21")},
        {QStringLiteral("AC值分析"), QStringLiteral("AC值"), kDarkRed, QStringLiteral("Form6")},
        {QStringLiteral("同尾分析"), QStringLiteral("尾数"), kDarkRed, QStringLiteral("Form24")},
        {QStringLiteral("大小号分析"), QStringLiteral("大小"), kDarkRed, QStringLiteral("Form26")},
        {QStringLiteral("位差走势"), QStringLiteral("号距"), kDarkRed, QStringLiteral("Form28")},
        {QStringLiteral("质数"), QStringLiteral("质合"), kDarkRed, QStringLiteral("Form10")},
        {QStringLiteral("e201"), QStringLiteral("201(阵容)"), kCommandBlue, QStringLiteral("Form2")},
        {QStringLiteral("间隔"), QStringLiteral("间隔"), kDarkRed, QStringLiteral("Form3")},
    };
    return commands;
}

namespace {
// Makes a leaf entry, with an empty items list. The target comes before visible, so an entry can
// be hidden only by giving its target too, as 复式分析 does with Form_fx and false.
MenuCommand command(const QString& control, const QString& caption, MenuAction action,
                    const QString& target = {}, bool visible = true)
{
    return MenuCommand{control, caption, action, target, visible, {}};
}
// Takes the items by value and moves them into the entry, which then owns its whole subtree. A
// submenu has no target of its own.
MenuCommand submenu(const QString& control, const QString& caption, std::vector<MenuCommand> items)
{
    return MenuCommand{control, caption, MenuAction::Submenu, {}, true, std::move(items)};
}
}  // namespace

const std::vector<MenuCommand>& menuBarCommands()
{
    using A = MenuAction;
    // Filled on the first call, when the page constants from the header are copied into the
    // targets. The & in a caption is Qt's mnemonic mark: 文件&F makes F the access key. Entries with
    // A::None carry no target.
    static const std::vector<MenuCommand> commands = {
        submenu(QStringLiteral("File"), QStringLiteral("文件&F"),
                {command(QStringLiteral("quit"), QStringLiteral("退出&Q"), A::Quit)}),
        command(QStringLiteral("zxsj"), QStringLiteral("在线升级"), A::Upgrade),
        command(QStringLiteral("fwwz"), QStringLiteral("星渊罗盘网"), A::None),
        command(QStringLiteral("data_center"), QStringLiteral("星渊罗盘软件"), A::VendorPage, kVendorSoftwarePage),
        command(QStringLiteral("question"), QStringLiteral("星渊罗盘推荐"), A::VendorPage, kVendorRecommendPage),
        submenu(QStringLiteral("工具"), QStringLiteral("统计分析"),
                {command(QStringLiteral("智能分析"), QStringLiteral("组合分析"), A::ShowWindow, QStringLiteral("Form8")),
                 command(QStringLiteral("罗盘分形"), QStringLiteral("罗盘分形"), A::ShowWindow, QStringLiteral("form32"))}),
        command(QStringLiteral("复式计算器"), QStringLiteral("复式计算器"), A::VendorPage, kVendorCalculatorPage),
        command(QStringLiteral("全息图"), QStringLiteral("全息图"), A::ShowWindow, QStringLiteral("Form_z")),
        command(QStringLiteral("复式分析"), QStringLiteral("复式分析"), A::ShowWindow, QStringLiteral("Form_fx"), false),
        command(QStringLiteral("关于"), QStringLiteral("关于星渊罗盘"), A::None),
        command(QStringLiteral("help"), QStringLiteral("帮助"), A::VendorPage, kVendorHelpPage),
    };
    return commands;
}

}  // namespace xylp
