// Controls without a name of their own are named by the labels that belong to them, as a screen
// reader is told: the label at the left on the row, else the one above, else the frame's caption; a
// grid by its frame's caption, else the label above. A unit, an option's caption, a tab, a paragraph
// or a label with another control between names nothing. A combo box is heard with its entry.
#include "platform/ui/flex_grid.h"
#include "platform/ui/menu_entries.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/up_down.h"
#include "support/placed_widget.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QHBoxLayout>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <map>

namespace xylp::test {
namespace {

QLabel* label(QWidget* parent, const char* text, QRect place)
{
    auto* l = put<QLabel>(parent, text, place);
    l->setText(QString::fromUtf8(text));
    return l;
}

QString nameOf(QWidget* w)
{
    QAccessibleInterface* at = QAccessible::queryAccessibleInterface(w);
    return at ? at->text(QAccessible::Name) : QStringLiteral("(no interface)");
}

// A window of the ways a control stands by its labels:
//   期号 [combo]    追 [zhui] [beside]            [x] 和值: [lower] [upper]  (a row's check box)
//   最小    最大                                  [strip: 数据列表 | 分布图]
//   [min]   [max]  (spin boxes under headings)    [shown: a grid under the strip]
//   [frame 号码统计: 号码 [code]  [grid]]          [below: a grid under that one]
//   排行                                                          [headed: a grid with headings]
//   [ranking grid]
//   [picture with its scale label "0" at the bottom]  [own: its own name]  说明 (names nothing)
//   [under: a box below the picture, named by nothing in it but the window's title]
//   [tabs: page 一: 甲 [p1] | page 二: 乙 [p2]]
//   列表
//   [list]
// and on the right: 近 [count] 次 with a grid under the unit 次, an option 按期 before a box, a
// list beside a label lower than its first row, a box under a paragraph, and two pages never shown
// (one placed by hand, one laid out) of a label and a box each.
struct Window {
    QWidget top;
    std::map<std::string, QWidget*> at;

    Window()
    {
        top.resize(900, 560);
        top.setWindowTitle(QStringLiteral("窗口"));
        label(&top, "期号", {10, 10, 40, 20});
        auto* combo = put<QComboBox>(&top, "combo", {60, 10, 100, 22});
        combo->addItems({QStringLiteral("2022028"), QStringLiteral("2022027")});
        at["combo"] = combo;
        label(&top, "追", {180, 10, 20, 20});
        at["zhui"] = put<QLineEdit>(&top, "zhui", {210, 10, 60, 20});
        at["beside"] = put<QLineEdit>(&top, "beside", {280, 10, 60, 20});

        put<QCheckBox>(&top, "sum", {550, 10, 60, 20})->setText(QStringLiteral("和值:"));
        at["lower"] = put<QLineEdit>(&top, "lower", {620, 10, 60, 20});
        at["upper"] = put<QLineEdit>(&top, "upper", {690, 10, 60, 20});
        put<QCheckBox>(&top, "ac", {150, 365, 60, 20})->setText(QStringLiteral("AC值:"));
        at["acValues"] = put<QLineEdit>(&top, "acValues", {220, 365, 60, 20});
        auto* strip = put<QTabBar>(&top, "strip", {550, 50, 200, 24});
        strip->addTab(QStringLiteral("数据列表"));
        strip->addTab(QStringLiteral("分布图"));
        at["strip"] = strip;
        at["shown"] = put<FlexGrid>(&top, "shown", {550, 80, 200, 60});
        at["below"] = put<FlexGrid>(&top, "below", {550, 150, 200, 60});
        auto* headed = put<FlexGrid>(&top, "headed", {780, 230, 100, 60});
        headed->setRows(3);
        headed->setCols(2);
        headed->setTextMatrix(0, 0, QStringLiteral("期号"));
        headed->setTextMatrix(0, 1, QStringLiteral("号码"));
        at["headed"] = headed;

        label(&top, "最小", {10, 40, 60, 18});
        label(&top, "最大", {90, 40, 60, 18});
        at["max"] = put<QSpinBox>(&top, "max", {90, 60, 60, 22});
        at["min"] = put<QSpinBox>(&top, "min", {10, 60, 60, 22});

        auto* frame = put<QGroupBox>(&top, "frame", {10, 90, 480, 110});
        frame->setTitle(QStringLiteral("号码统计"));
        label(frame, "号码", {10, 25, 40, 20});
        at["code"] = put<QLineEdit>(frame, "code", {60, 25, 80, 20});
        at["grid"] = put<FlexGrid>(frame, "grid", {160, 20, 300, 80});

        label(&top, "排行", {10, 210, 60, 18});
        at["ranking"] = put<FlexGrid>(&top, "ranking", {10, 232, 250, 60});

        auto* picture = put<PictureBox>(&top, "picture", {10, 300, 250, 60});
        label(picture, "0", {0, 40, 20, 18});
        at["own"] = put<QLineEdit>(&top, "own", {300, 320, 80, 20});
        at["own"]->setAccessibleName(QStringLiteral("自己的名字"));
        label(&top, "说明", {400, 320, 40, 20});
        at["under"] = put<QLineEdit>(&top, "under", {10, 365, 80, 20});

        auto* tabs = put<QTabWidget>(&top, "tabs", {10, 395, 300, 80});
        auto* one = new QWidget;
        auto* two = new QWidget;
        label(one, "甲", {10, 10, 20, 20});
        at["p1"] = put<QLineEdit>(one, "p1", {40, 10, 80, 20});
        label(two, "乙", {10, 10, 20, 20});
        at["p2"] = put<QLineEdit>(two, "p2", {40, 10, 80, 20});
        tabs->addTab(one, QStringLiteral("一"));
        tabs->addTab(two, QStringLiteral("二"));

        label(&top, "列表", {10, 480, 60, 18});
        at["list"] = put<QListWidget>(&top, "list", {10, 500, 120, 50});

        label(&top, "近", {300, 40, 20, 20});
        at["count"] = put<QLineEdit>(&top, "count", {325, 40, 40, 20});
        label(&top, "次", {368, 40, 20, 20});
        at["underUnit"] = put<FlexGrid>(&top, "underUnit", {325, 64, 120, 22});
        put<QRadioButton>(&top, "byDraw", {560, 300, 60, 20})->setText(QStringLiteral("按期"));
        at["afterOption"] = put<QLineEdit>(&top, "afterOption", {625, 300, 60, 20});
        label(&top, "深处", {700, 430, 40, 20});
        at["tall"] = put<QListWidget>(&top, "tall", {745, 380, 80, 120});
        auto* paragraph = label(&top, "这一段说明写了很长的一句话，告诉用户这个窗口怎样使用", {300, 500, 250, 20});
        paragraph->setWordWrap(true);
        at["afterParagraph"] = put<QLineEdit>(&top, "afterParagraph", {300, 524, 80, 20});

        auto* placed = put<QWidget>(&top, "placed", {560, 330, 200, 30});
        label(placed, "丙", {0, 5, 20, 20});
        at["p3"] = put<QLineEdit>(placed, "p3", {25, 5, 80, 20});
        placed->hide();
        auto* laidOut = put<QWidget>(&top, "laidOut", {560, 330, 200, 30});
        auto* row = new QHBoxLayout(laidOut);
        row->addWidget(new QLabel(QStringLiteral("丁")));
        auto* p4 = new QLineEdit;
        p4->setObjectName(QStringLiteral("p4"));
        row->addWidget(p4);
        at["p4"] = p4;
        laidOut->hide();
    }

    void show()
    {
        top.show();
        top.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&top));
    }
};

TEST(ControlNames, EachControlIsNamedByItsLabelWhenShown)
{
    Window w;
    w.show();
    const struct {
        const char* control;
        const char* name;
    } cases[] = {
        {"combo", "期号"},        // at its left
        {"zhui", "追"},           // at its left, another label further left
        {"beside", "窗口"},       // 追 is the box's before it: nothing names it, its window's title
        {"lower", "和值: 下限"},  // the caption of the row's check box, the bounds told apart
        {"upper", "和值: 上限"},  // (a row's check box names every bound after it)
        {"acValues", "AC值 条件"},  // the one box after a check box: not the check box's own name
        {"shown", "窗口"},        // under a tab strip: a tab is a page's caption, no name
        {"below", "窗口"},
        {"headed", "期号 号码"},  // a grid with no caption or label: its headings
        {"min", "最小"},          // above
        {"max", "最大"},          // the label above it, not the one above its neighbour
        {"code", "号码"},         // its label, not its frame's caption
        {"grid", "号码统计"},     // a grid: its frame's caption
        {"ranking", "排行"},      // a grid: the label above
        {"own", "自己的名字"},    // its own name is kept
        {"under", "窗口"},        // a chart's scale label labels nothing outside the chart
        {"p1", "甲"},             // the label of its own page
        {"p2", "乙"},
        {"list", "列表"},
        {"count", "近"},
        {"underUnit", "窗口"},       // 次 is the unit of the box before it
        {"afterOption", "窗口"},     // an option's caption names its option only
        {"tall", "窗口"},            // 深处 stands beside the list's lower part, not its first row
        {"afterParagraph", "窗口"},  // a paragraph is no name
        {"p3", "丙"},                // on a page never shown
        {"p4", "丁"},                // laid out on a page never shown
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        EXPECT_EQ(nameOf(w.at.at(c.control)).toStdString(), c.name);
    }
}

// A text that tells nothing alone names no box: a conjunction between two boxes, a list number, an
// arrow sign, a number; the label at the left of a display ("号码: [12]") is the display's and names
// no box under it. The arrows of an UpDown are named by the box they step, by its own name or the
// one its label gives it.
TEST(ControlNames, NoWordThatTellsNothingNamesABox)
{
    QWidget top;
    top.resize(400, 300);
    top.setWindowTitle(QStringLiteral("窗口"));
    label(&top, "号码:", {10, 10, 40, 20});
    put<QLCDNumber>(&top, "display", {55, 5, 60, 28});
    auto* report = put<QTextEdit>(&top, "report", {10, 40, 200, 80});
    label(&top, "遗漏值为", {10, 130, 60, 20});
    auto* first = put<QLineEdit>(&top, "first", {75, 130, 40, 20});
    label(&top, "和", {120, 130, 20, 20});
    auto* second = put<QLineEdit>(&top, "second", {145, 130, 40, 20});
    label(&top, "1、", {10, 160, 20, 20});
    auto* listed = put<QLineEdit>(&top, "listed", {35, 160, 40, 20});
    label(&top, "▲", {90, 160, 20, 20});
    auto* arrowed = put<QLineEdit>(&top, "arrowed", {115, 160, 40, 20});
    label(&top, "周期", {10, 190, 40, 20});
    auto* period = put<QLineEdit>(&top, "period", {55, 190, 40, 22});
    auto* periodArrows = put<UpDown>(&top, "periodArrows", {95, 190, 18, 22});
    auto* own = put<QLineEdit>(&top, "own", {10, 220, 40, 22});
    own->setAccessibleName(QStringLiteral("参数"));
    auto* ownArrows = put<UpDown>(&top, "ownArrows", {50, 220, 18, 22});
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
    const std::pair<QWidget*, const char*> cases[] = {
        {report, "窗口"},  // 号码: is the display's
        {first, "遗漏值为"},
        {second, "窗口"},  // 和 names neither box
        {listed, "窗口"},
        {arrowed, "窗口"},
        {period, "周期"},
        {periodArrows, "周期 增减"},
        {ownArrows, "参数 增减"},
    };
    for (const auto& [control, name] : cases) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_EQ(nameOf(control).toStdString(), name);
    }
}

// A combo box is heard with its name and its entry: named by its label, its chosen entry is its
// value and, in a box the user does not type into, its text too (what AT-SPI carries); both follow
// a change of entry.
TEST(ControlNames, AComboBoxIsHeardWithItsNameAndItsEntry)
{
    Window w;
    w.show();
    auto* combo = qobject_cast<QComboBox*>(w.at.at("combo"));
    QAccessibleInterface* at = QAccessible::queryAccessibleInterface(combo);
    ASSERT_TRUE(at);
    for (int entry : {0, 1}) {
        combo->setCurrentIndex(entry);
        const QString shown = combo->currentText();
        SCOPED_TRACE(shown.toStdString());
        EXPECT_EQ(at->text(QAccessible::Name), QStringLiteral("期号"));
        EXPECT_EQ(at->text(QAccessible::Value), shown);
        QAccessibleTextInterface* text = at->textInterface();
        ASSERT_TRUE(text) << "the entry is not the box's text";
        EXPECT_EQ(text->text(0, text->characterCount()), shown);
    }
    // An editable box's text is its text field's.
    combo->setEditable(true);
    combo->lineEdit()->setText(QStringLiteral("2022001"));
    EXPECT_EQ(at->text(QAccessible::Value), QStringLiteral("2022001"));
    EXPECT_EQ(at->textInterface(), nullptr);
}

// A label whose text changed names its control anew when the control takes the focus (a tab strip
// showing another tab too); a control made after the window was shown is named then too; a name the
// window's code gives later is kept.
TEST(ControlNames, TheNameFollowsTheLabelWhenTheControlTakesTheFocus)
{
    Window w;
    auto* late = put<QLineEdit>(&w.top, "late", {300, 480, 80, 20});
    late->hide();
    w.show();
    w.top.findChild<QLabel*>(QStringLiteral("追"))->setText(QStringLiteral("追号"));
    label(&w.top, "后来", {250, 480, 40, 20})->show();
    late->show();
    for (QWidget* c : {w.at.at("zhui"), static_cast<QWidget*>(late)}) c->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(nameOf(w.at.at("zhui")), QStringLiteral("追号"));
    EXPECT_EQ(nameOf(late), QStringLiteral("后来"));
    // A tab names nothing under it, whichever is shown.
    qobject_cast<QTabBar*>(w.at.at("strip"))->setCurrentIndex(1);
    w.at.at("below")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(nameOf(w.at.at("below")), QStringLiteral("窗口"));
    w.at.at("zhui")->setAccessibleName(QStringLiteral("追号码"));
    w.at.at("zhui")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(nameOf(w.at.at("zhui")), QStringLiteral("追号码"));
}

// Captions are heard as a sighted user reads them: a menu entry by its words, the letter written
// after them being its shortcut ("文件&F": 文件, Alt+F); a caption without the blanks around it. Every
// window's menus and buttons, by one rule.
TEST(ControlNames, MenuEntriesAndCaptionsAreHeardByTheirWords)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("窗口"));
    auto* bar = new QMenuBar(&window);
    QMenu* file = bar->addMenu(QStringLiteral("文件&F"));
    QAction* quit = file->addAction(QStringLiteral("退出&Q"));
    QAction* save = file->addAction(QStringLiteral("保存(&S)"));
    QMenu* english = bar->addMenu(QStringLiteral("&File"));
    QAction* plain = bar->addAction(QStringLiteral("搜索"));
    QAction* both = file->addAction(QStringLiteral("A&&B"));
    auto* box = new QCheckBox(QStringLiteral("区间一：1 12 23 "), &window);
    box->move(10, 40);
    auto* button = new QPushButton(QStringLiteral("开始组号>>"), &window);
    button->move(10, 70);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QAccessibleInterface* barEntries = QAccessible::queryAccessibleInterface(bar);
    QAccessibleInterface* fileEntries = QAccessible::queryAccessibleInterface(file);
    const auto entryOf = [](QAccessibleInterface* owner, QAction* a) -> QAccessibleInterface* {
        for (int i = 0; i < owner->childCount(); ++i)
            if (owner->child(i)->object() == a) return owner->child(i);
        return nullptr;
    };
    const struct {
        QAccessibleInterface* owner;
        QAction* action;
        const char* name;
        QKeySequence shortcut;
    } entries[] = {
        {barEntries, file->menuAction(), "文件", QKeySequence(Qt::ALT | Qt::Key_F)},
        {fileEntries, quit, "退出", QKeySequence(Qt::Key_Q)},
        {fileEntries, save, "保存", QKeySequence(Qt::Key_S)},
        {barEntries, english->menuAction(), "File", QKeySequence(Qt::ALT | Qt::Key_F)},
        {barEntries, plain, "搜索", QKeySequence()},
        {fileEntries, both, "A&B", QKeySequence()},
    };
    for (const auto& e : entries) {
        SCOPED_TRACE(e.name);
        QAccessibleInterface* entry = entryOf(e.owner, e.action);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->role(), QAccessible::MenuItem);
        EXPECT_EQ(entry->text(QAccessible::Name), QString::fromUtf8(e.name));
        EXPECT_EQ(entry->text(QAccessible::Accelerator), e.shortcut.toString(QKeySequence::NativeText));
        EXPECT_EQ(entry->parent()->object(), e.owner->object());
    }
    EXPECT_EQ(entryOf(barEntries, file->menuAction())->childCount(), 1);
    EXPECT_EQ(nameOf(box), QStringLiteral("区间一：1 12 23"));
    EXPECT_EQ(nameOf(button), QStringLiteral("开始组号"));  // its caption on screen keeps the signs
    EXPECT_EQ(button->text(), QStringLiteral("开始组号>>"));
    // A caption changed later is heard as it now reads.
    button->setFocus(Qt::TabFocusReason);
    box->setText(QStringLiteral("区间二：2 13 24 "));
    box->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(nameOf(box), QStringLiteral("区间二：2 13 24"));
    box->setText(QStringLiteral("区间三"));
    button->setFocus(Qt::TabFocusReason);
    box->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(nameOf(box), QStringLiteral("区间三"));
}

// The signs at a caption's ends that point where a button leads are no part of its name (a reader
// speaks them as symbols); the caption on screen keeps them. Signs between words are read as meant,
// and a caption of signs alone is left as it is, for its window to name.
TEST(ControlNames, SignsAtACaptionsEndsAreNotHeard)
{
    const struct {
        const char* caption;
        const char* name;
    } cases[] = {
        {"开始组号>>", "开始组号"}, {"<<上页", "上页"},       {"下页>>", "下页"},         {"添加=>", "添加"},
        {"替换>=", "替换"},         {"删除<=", "删除"},       {"全删<<", "全删"},         {" 下页 >> ", "下页"},
        {"→确定", "确定"},          {"上移▲", "上移"},        {"遗漏值>=10", "遗漏值>=10"}, {"1-11", "1-11"},
        {"▲", "▲"},                 {"&F>>", "F"},
    };
    QWidget window;
    window.setWindowTitle(QStringLiteral("窗口"));
    auto* grid = new QGridLayout(&window);
    std::vector<QAbstractButton*> buttons;
    for (const auto& c : cases) {
        buttons.push_back(buttons.size() % 2 ? static_cast<QAbstractButton*>(new QCheckBox(QString::fromUtf8(c.caption)))
                                             : new QPushButton(QString::fromUtf8(c.caption)));
        grid->addWidget(buttons.back(), int(buttons.size()), 0);
    }
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].caption);
        EXPECT_EQ(nameOf(buttons[i]), QString::fromUtf8(cases[i].name));
        EXPECT_EQ(buttons[i]->text(), QString::fromUtf8(cases[i].caption));
    }
    // A caption changed later is heard by its words when the button takes the focus.
    buttons[1]->setFocus(Qt::TabFocusReason);
    buttons[0]->setText(QStringLiteral("红球过滤>>"));
    buttons[0]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(nameOf(buttons[0]), QStringLiteral("红球过滤"));
}

}  // namespace
}  // namespace xylp::test
