// The plan area's controls and their wiring.
#include "core/ui/plan_area.h"

#include "core/shared_state.h"
#include "platform/database.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/option_change.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace xylp {

namespace {

// Makes an edit without a parent; the layout it is later added to gives it one. A width of 0
// leaves the edit free to grow, while a positive width is only an upper limit in pixels.
QLineEdit* box(const QString& name, const QString& text, int width = 0)
{
    auto* edit = named(new QLineEdit(text), name);
    if (width > 0) edit->setMaximumWidth(width);
    return edit;
}

// A page for a tab: a widget whose layout the caller fills.
template <class Layout>
Layout* page(QTabWidget* tabs, const QString& caption, const QString& name)
{
    // Constructing the layout with w installs it there, and addTab hands w to the tab widget, so
    // neither needs deleting by the caller. The tab's index is simply the order of the calls,
    // which CT() depends on for the slot pages.
    auto* w = named(new QWidget, name);
    auto* layout = new Layout(w);
    tabs->addTab(w, caption);
    return layout;
}

// Two exclusive options, the first chosen.
void exclusivePair(QObject* owner, QRadioButton** first, const char* firstName, const QString& firstCaption,
                QRadioButton** second, const char* secondName, const QString& secondCaption)
{
    *first = named(new QRadioButton(firstCaption), QString::fromUtf8(firstName));
    *second = named(new QRadioButton(secondCaption), QString::fromUtf8(secondName));
    // Without a group, Qt makes a radio button exclusive with its auto-exclusive siblings under
    // the same parent. The group ties just these two together, wherever the layouts put them, and
    // the owner deletes it.
    auto* group = new QButtonGroup(owner);
    group->addButton(*first);
    group->addButton(*second);
    (*first)->setChecked(true);
}

}  // namespace

// The build steps must come before connectControls(), which uses the pointers they set. That order
// also keeps start-up quiet: adding the first tab emits currentChanged and exclusivePair() checks
// a button, and neither reaches a handler because none is connected yet.
PlanArea::PlanArea(SharedState& state, const Containers& containers, QObject* parent)
    : QObject(parent), state_(state), window_(containers.window), SSTab1_(containers.SSTab1), evaluator_(state)
{
    buildSlots(containers.SSTab1);
    buildSettings(containers.SSTab2);
    buildSearch(containers.Frame4);
    connectControls();
}

// The widgets are not deleted here, since their Qt parents own them.
PlanArea::~PlanArea() { stopSearch_ = true; }

void PlanArea::buildSlots(QTabWidget* tabs)
{
    // The slot pages go in first, into a tab widget expected to be empty, so that tab index and
    // slot index are the same number. Captions count from 1 and names from 0: k = 0 gives 方案1 and
    // slot_0.
    for (int k = 0; k < kPlanSlots; ++k) {
        auto* layout = page<QVBoxLayout>(tabs, QStringLiteral("方案%1").arg(k + 1), QStringLiteral("slot_%1").arg(k));
        auto* row = new QHBoxLayout;
        // The first slot's button is Com_gs(0); the others are Com_gs(10) .. Com_gs(18).
        Com_gs[size_t(k)] = namedButton(QStringLiteral("Com_gs_%1").arg(k == 0 ? 0 : k + 9), QStringLiteral("分析第"));
        Com_gs[size_t(k)]->setAccessibleName(QStringLiteral("分析该号公式"));  // 分析第 [n] 号公式: its caption runs on
        Text8[size_t(k)] = box(QStringLiteral("Text8_%1").arg(k), QStringLiteral("1"), 60);
        Text9[size_t(k)] = box(QStringLiteral("Text9_%1").arg(k), QString());
        Command1[size_t(k)] = namedButton(QStringLiteral("Command1_%1").arg(k), QStringLiteral("保存"));
        row->addWidget(Com_gs[size_t(k)]);
        row->addWidget(Text8[size_t(k)]);
        row->addWidget(new QLabel(QStringLiteral("号公式:")));
        row->addWidget(Text9[size_t(k)], 1);
        row->addWidget(Command1[size_t(k)]);
        // The row's widgets have no parent until this call, which gives them to the page because
        // the page's layout is already installed.
        layout->addLayout(row);
        auto* text = named(new QPlainTextEdit, QStringLiteral("Text4_%1").arg(k));
        // Each line of a plan stays one line, however long, and is reached by scrolling sideways.
        text->setLineWrapMode(QPlainTextEdit::NoWrap);
        // The Tab key moves on to the next control instead of typing a tab into the plan.
        text->setTabChangesFocus(true);
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        Text4[size_t(k)] = text;
        layout->addWidget(text, 1);
        // "分析第 [1] 号公式:" reads the box as the formula's number; the text below is the plan.
        Text8[size_t(k)]->setAccessibleName(QStringLiteral("分析第几号公式"));
        text->setAccessibleName(QStringLiteral("方案内容"));
    }
    // Pages added from here on have indexes of kPlanSlots and above, so CT() gives -1 for them and
    // opening one computes no plan. A new page belongs after the slots, never between them.
    auto* formulas = page<QVBoxLayout>(tabs, QStringLiteral("公式"), QStringLiteral("formulaPage"));
    List3 = named(new QListWidget, QStringLiteral("List3"));
    List3->setAccessibleName(QStringLiteral("公式列表"));
    formulas->addWidget(List3);
    page<QVBoxLayout>(tabs, QStringLiteral("走势图"), QStringLiteral("chartPage"));
    page<QVBoxLayout>(tabs, QStringLiteral("遗漏统计"), QStringLiteral("omissionPage"));
}

void PlanArea::buildSettings(QTabWidget* tabs)
{
    // Tab "红球": kind, counts and chase lengths, the plan buttons and the draw list.
    auto* red = page<QVBoxLayout>(tabs, QStringLiteral("红球"), QStringLiteral("redPage"));
    // Both rows share the columns: option, amount, 追, number of draws, 期. The banker row needs a
    // small layout of its own in column 1 to fit its box and the 码 label together.
    auto* grid = new QGridLayout;
    // Option5_9 is passed first and so starts checked, which makes selectedKind() begin as Red.
    exclusivePair(this, &Option5_9, "Option5_9", QStringLiteral("红球"), &Option5_0, "Option5_0", QStringLiteral("红球胆码"));
    Combo2 = named(new QComboBox, QStringLiteral("Combo2"));
    Combo2->setEditable(true);
    Text5_9 = box(QStringLiteral("Text5_9"), QStringLiteral("5"), 50);
    Text10_0 = box(QStringLiteral("Text10_0"), QStringLiteral("1"), 50);
    Text10_1 = box(QStringLiteral("Text10_1"), QStringLiteral("5"), 50);
    grid->addWidget(Option5_9, 0, 0);
    grid->addWidget(Combo2, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("追")), 0, 2);
    grid->addWidget(Text5_9, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("期")), 0, 4);
    grid->addWidget(Option5_0, 1, 0);
    auto* bankers = new QHBoxLayout;
    bankers->addWidget(Text10_0);
    bankers->addWidget(new QLabel(QStringLiteral("码")));
    grid->addLayout(bankers, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("追")), 1, 2);
    grid->addWidget(Text10_1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("期")), 1, 4);
    red->addLayout(grid);
    // Each row's boxes are read with the row's option: "红球 [10] 追 [5] 期", "红球胆码 [1] 码 追 [5] 期".
    Combo2->setAccessibleName(QStringLiteral("红球号码个数"));
    Text5_9->setAccessibleName(QStringLiteral("红球追期数"));
    Text10_0->setAccessibleName(QStringLiteral("红球胆码个数"));
    Text10_1->setAccessibleName(QStringLiteral("红球胆码追期数"));
    // The hit set: a red plan hits with 4, 5 or 6 matching reds. Never shown.
    for (int k = 0; k < int(Check1.size()); ++k) {
        // No layout takes these boxes, so they get the tab widget as parent, which deletes them.
        // They must also be hidden explicitly, or they would appear on top of the tabs once the
        // window is shown.
        auto* check = named(new QCheckBox(QString::number(k), tabs), QStringLiteral("Check1_%1").arg(k));
        check->setChecked(k >= 4);
        check->setVisible(false);
        Check1[size_t(k)] = check;
    }
    auto* buttons = new QHBoxLayout;
    refreshButton = namedButton(QStringLiteral("刷新公式"), QStringLiteral("刷新计划"));
    copyPlanButton = namedButton(QStringLiteral("复制计划"), QStringLiteral("复制计划"));
    copyDrawsButton = namedButton(QStringLiteral("复制开奖号码"), QStringLiteral("复制开奖号码"));
    buttons->addWidget(refreshButton);
    buttons->addWidget(copyPlanButton);
    buttons->addWidget(copyDrawsButton);
    red->addLayout(buttons);
    MSFlexGrid2 = named(new FlexGrid, QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->setAccessibleName(QStringLiteral("开奖号码列表"));  // no label stands by it: its headings are no name
    MSFlexGrid2->setVisible(false);
    red->addWidget(MSFlexGrid2, 1);
    // While the grid is hidden the layout skips it, and this spacer takes the spare height so the
    // buttons stay at the top. Once the grid is shown, its stretch of 1 wins over the spacer's 0
    // and it fills the page.
    red->addStretch(0);

    page<QVBoxLayout>(tabs, QStringLiteral("蓝球"), QStringLiteral("bluePage"));
    page<QVBoxLayout>(tabs, QStringLiteral("报警"), QStringLiteral("alarmPage"));

    // Tab "设置": what the plan texts show.
    auto* look = page<QGridLayout>(tabs, QStringLiteral("设置"), QStringLiteral("settingsPage"));
    Text7 = box(QStringLiteral("Text7"), QStringLiteral("星渊罗盘"));
    Text13 = box(QStringLiteral("Text13"), QStringLiteral("中"));
    Text14 = box(QStringLiteral("Text14"), QStringLiteral("挂"));
    Text15 = box(QStringLiteral("Text15"), QStringLiteral("《星渊罗盘双色球版》100元/年"));
    Text23 = box(QStringLiteral("Text23"), QString());
    // The order of this array is the order of the rows on the page. Another text setting needs
    // only another pair, because the rows below are numbered from r.
    const std::pair<const char*, QLineEdit*> rows[] = {
        {"计划标题:", Text7}, {"中奖标记:", Text13}, {"未中标记:", Text14}, {"结束语:", Text15}, {"行首文字:", Text23}};
    int r = 0;
    // r moves on once per finished row. The five edits take rows 0 to 4, the check box spans both
    // columns of row 5, and the two buttons share row 6, where only the second advances r. The
    // stretch then falls on the empty row 7 and pushes everything up.
    for (const auto& [caption, edit] : rows) {
        look->addWidget(new QLabel(QString::fromUtf8(caption)), r, 0);
        look->addWidget(edit, r++, 1);
    }
    Che_yl = named(new QCheckBox(QStringLiteral("显示计划遗漏")), QStringLiteral("Che_yl"));
    look->addWidget(Che_yl, r++, 0, 1, 2);
    saveSettingsButton = namedButton(QStringLiteral("保存设置"), QStringLiteral("保存设置"));
    planSettingsButton = namedButton(QStringLiteral("计划参数设置"), QStringLiteral("计划参数设置"));
    look->addWidget(saveSettingsButton, r, 0);
    look->addWidget(planSettingsButton, r++, 1);
    look->setRowStretch(r, 1);
}

// Fills the frame from top to bottom: period, result grid, mode, search buttons, progress, random
// generation, then test and save. The frame must not have a layout yet, since Qt does not replace
// an installed one.
void PlanArea::buildSearch(QGroupBox* frame)
{
    frame->setTitle(QStringLiteral("公式搜索"));
    auto* layout = new QVBoxLayout(frame);
    auto* period = new QHBoxLayout;
    Combo9 = named(new QComboBox, QStringLiteral("Combo9"));
    Combo9->setAccessibleName(QStringLiteral("搜索期数"));  // 30期: how many draws a search tests
    Text28 = box(QStringLiteral("Text28"), QStringLiteral("2011148"));
    period->addWidget(Combo9);
    period->addWidget(new QLabel(QStringLiteral("起始期数")));
    period->addWidget(Text28, 1);
    layout->addLayout(period);
    MSFlexGrid1 = named(new FlexGrid, QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setAccessibleName(QStringLiteral("公式搜索结果"));  // the frame's caption is its button's too
    layout->addWidget(MSFlexGrid1, 1);
    auto* modes = new QHBoxLayout;
    // Fixed mode is the starting state, as Option1_0 comes first.
    exclusivePair(this, &Option1_0, "Option1_0", QStringLiteral("固定公式"), &Option1_1, "Option1_1", QStringLiteral("随机公式"));
    modes->addWidget(Option1_0);
    modes->addWidget(Option1_1);
    layout->addLayout(modes);
    auto* searchRow = new QHBoxLayout;
    Command2 = namedButton(QStringLiteral("Command2"), QStringLiteral("公式搜索"));
    Command3 = namedButton(QStringLiteral("Command3"), QStringLiteral("公式锁定"));
    searchRow->addWidget(Command2);
    searchRow->addWidget(Command3);
    layout->addLayout(searchRow);
    ProgressBar1 = named(new QProgressBar, QStringLiteral("ProgressBar1"));
    // An idle bar needs a range that is not empty: with 0 to 0 Qt would show a moving busy bar.
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    layout->addWidget(ProgressBar1);
    auto* randomRow = new QHBoxLayout;
    Command15 = namedButton(QStringLiteral("Command15"), QStringLiteral("随机生成"));
    Text18 = box(QStringLiteral("Text18"), QStringLiteral("500"), 60);
    Text18->setAccessibleName(QStringLiteral("随机公式个数"));  // how many formulas 随机生成 makes
    randomRow->addWidget(Command15);
    randomRow->addWidget(Text18);
    randomRow->addWidget(new QLabel(QStringLiteral("个公式")));
    layout->addLayout(randomRow);
    auto* testRow = new QHBoxLayout;
    Command16 = namedButton(QStringLiteral("Command16"), QStringLiteral("成功率测试"));
    Command17 = namedButton(QStringLiteral("Command17"), QStringLiteral("保存公式"));
    testRow->addWidget(Command16);
    testRow->addWidget(Command17);
    layout->addLayout(testRow);
}

// Runs once, after all controls exist. Each connection has this object as its receiver or context,
// so Qt drops it when the object goes and the widgets may outlive it.
void PlanArea::connectControls()
{
    for (int k = 0; k < kPlanSlots; ++k) {
        connect(Com_gs[size_t(k)], &QPushButton::clicked, this, &PlanArea::refreshPlan);
        // No slot number is captured. The button sits on its own slot's page, so when it is
        // clicked that page is the open one and CT() returns its index.
        connect(Command1[size_t(k)], &QPushButton::clicked, this, [this] { saveFormula(CT(), true); });
    }
    connect(refreshButton, &QPushButton::clicked, this, &PlanArea::refreshPlan);
    // The signal comes after the switch, so CT() already reads the new page. The other pages give
    // -1 and are skipped.
    connect(SSTab1_, &QTabWidget::currentChanged, this, [this] {
        if (CT() >= 0) computeCurrentPlan();
    });
    // Choosing a kind reloads its stored slots in fixed mode.
    onOptionChange(Option5_9, this, [this] {
        if (fixedMode()) DTGS(PlanKind::Red);
    });
    onOptionChange(Option5_0, this, [this] {
        if (fixedMode()) DTGS(PlanKind::Banker);
    });
    connect(copyPlanButton, &QPushButton::clicked, this, &PlanArea::copyPlan);
    connect(saveSettingsButton, &QPushButton::clicked, this, &PlanArea::saveSettings);
    // activated comes only from the user's choice, so setting the current item from code does not
    // run the handler.
    connect(Combo9, &QComboBox::activated, this, &PlanArea::Combo9_Click);
    // Red formulas are searched in either mode, banker formulas only in fixed mode. With 红球胆码 and
    // 随机公式 chosen, a click does nothing.
    connect(Command2, &QPushButton::clicked, this, [this] {
        if (selectedKind() == PlanKind::Red)
            RED_Search();
        else if (fixedMode())
            RXDM_Search();
    });
    // Unlike Command2, this button does not look at the mode: banker formulas are run in random
    // mode as well.
    connect(Command16, &QPushButton::clicked, this, [this] {
        selectedKind() == PlanKind::Red ? RED_Search() : RXDM_Search();
    });
    connect(Command3, &QPushButton::clicked, this, &PlanArea::save_search);
    connect(Command15, &QPushButton::clicked, this, &PlanArea::generateRandomFormulas);
    // This button stands outside the tabs, so any page may be open and saveFormula() can receive
    // -1 as the slot.
    connect(Command17, &QPushButton::clicked, this, [this] { saveFormula(CT(), false); });
    connect(MSFlexGrid1, &FlexGrid::Click, this, &PlanArea::MSFlexGrid1_Click);
}

// The open slot, from 0 to kPlanSlots - 1, or -1 when another page is open or there is no tab.
// Check for -1 before using the result as an index into the slot arrays. For example, tab 3 gives
// 3, and the 公式 page at index kPlanSlots gives -1.
int PlanArea::CT() const
{
    const int tab = SSTab1_->currentIndex();
    return tab >= 0 && tab < kPlanSlots ? tab : -1;
}

// Read from the button at each call, so there is no stored copy to keep in step. Anything but a
// checked Option5_0 counts as Red.
PlanKind PlanArea::selectedKind() const { return Option5_0->isChecked() ? PlanKind::Banker : PlanKind::Red; }

// Tests the random option, so fixed is the answer whenever 随机公式 is not checked.
bool PlanArea::fixedMode() const { return !Option1_1->isChecked(); }

}  // namespace xylp
