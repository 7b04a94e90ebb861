/*
 * Builds the number-reduction window and keeps its choices in step with the shared state. The
 * constructor lays out three columns through the build methods, fills them with load(), then
 * attaches the filter and scheme controls. Ticking a pad box rewrites red_selection or
 * blue_selection, which chosenReds() and chosenBlues() read back as number lists. Other windows
 * are reached by name through openWindow() and the opener given to setWindowOpener(), which also
 * decides which registered buttons are enabled. The result list depends on state_.ticket_count,
 * which load() and a new wheel choice set to zero.
 */
#include "reduction/ui/reduction_window.h"

#include "button_control/tavrel_cool_button.h"
#include "platform/ui/announce.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/key_conventions.h"
#include "platform/ui/list_combo.h"
#include "platform/ui/named_widget.h"
#include "core/current_omission.h"
#include "platform/ui/window_placement.h"
#include "reduction/number_picks.h"
#include "reduction/ui/filter_pass_control.h"
#include "reduction/ui/scheme_file_control.h"
#include "reduction/ui/ticket_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace xylp {

namespace {

// A number pad: boxes 1..count captioned "01".."<count>" in rows of `columns` (one number pad for
// the keyboard), the pad's label at the end of the last row, and its buttons (object name, caption)
// in one row below. Returns the buttons in the order given.
std::vector<QPushButton*> buildPad(QGroupBox* frame, QCheckBox** boxes, int count, int columns,
                                   const QString& boxPrefix, QLabel* label,
                                   const std::vector<std::pair<const char*, const char*>>& buttons)
{
    auto* grid = new QGridLayout(frame);
    QList<QAbstractButton*> numbers;
    for (int n = 1; n <= count; ++n) {
        // The caller's array is indexed by the number itself, so it needs count + 1 slots; slot 0
        // is left untouched.
        boxes[n] = named(new QCheckBox(twoDigit(n)), QStringLiteral("%1_%2").arg(boxPrefix).arg(n));
        // Turns a one-based number into a zero-based cell: with 7 columns, 08 gives 7 / 7 = 1 and
        // 7 % 7 = 0, the start of the second row.
        grid->addWidget(boxes[n], (n - 1) / columns, (n - 1) % columns);
        numbers << boxes[n];
    }
    makeNumberPad(numbers);
    // The label shares the last number row unless that row is full. For 33 in 7 columns, 32 / 7 =
    // 4 and 33 % 7 = 5, so row 4 holds five numbers and the label takes columns 5 and 6. For 16 in
    // 8 columns the remainder is 0, so 15 / 8 + 1 = 2 opens a row of its own. A count that left
    // just one free column would put the label over the last number.
    const int lastRow = (count - 1) / columns + (count % columns == 0 ? 1 : 0);
    grid->addWidget(label, lastRow, columns - 2, 1, 2);
    auto* row = new QHBoxLayout;
    std::vector<QPushButton*> made;
    for (const auto& [name, caption] : buttons) {
        made.push_back(narrowButton(QString::fromUtf8(name), QString::fromUtf8(caption)));
        row->addWidget(made.back());
    }
    grid->addLayout(row, lastRow + 1, 0, 1, columns);
    return made;
}

// Names of the condition frames and the captions of their tabs, in tab order.
struct ConditionTab {
    const char* caption;
    const char* frame;
};
// A row's position is both its tab index and its index in frames_. buildConditionArea() addresses
// frames 0, 1 and 7 by number, so 常用过滤, 高级过滤 and 201 must keep their places, and the list needs an
// entry for each index below kConditionTabs.
constexpr ConditionTab kConditionTabList[] = {
    {"常用过滤", "条件1"}, {"高级过滤", "frame_高级过滤"}, {"尾数", "可能尾数"}, {"遗漏", "可能周期"},
    {"区间", "区间"},      {"位差", "位差_1"},           {"余数", "余数frame"}, {"201", "Frame_201"},
    {"按位", "按位"},      {"冷温热", "Frame_lwr"},
};

}  // namespace

// Maps a trend button, counted from 0, to the window it opens. Some buttons share a window: 4 to 6
// give Form18 and 13 to 15 give Form10. An index outside 0..15 gives an empty string.
QString Form33::trendWindowName(int i)
{
    static const char* const names[16] = {"Form21", "Form15", "Form3",  "Form16", "Form18", "Form18",
                                          "Form18", "Form26", "Form26", "Form26", "Form6",  "Form28",
                                          "Form13", "Form10", "Form10", "Form10"};
    return i >= 0 && i < 16 ? QString::fromLatin1(names[i]) : QString();
}

Form33::Form33(SharedState& state, QWidget* parent) : QWidget(parent), state_(state)
{
    setObjectName(QStringLiteral("Form33"));
    auto* root = new QGridLayout(this);
    root->setContentsMargins(6, 6, 6, 6);  // the three columns need all the width a 1280-pixel screen has
    auto* left = new QWidget;
    // Each column gets its layout before its builders run, because they add their widgets through
    // host->layout().
    auto* leftBox = new QVBoxLayout(left);
    leftBox->setContentsMargins(0, 0, 0, 0);
    buildNumberTabs(left);
    buildBankerTabs(left);
    buildSchemeFrame(left);
    leftBox->addStretch();

    auto* middle = new QWidget;
    auto* middleBox = new QVBoxLayout(middle);
    middleBox->setContentsMargins(0, 0, 0, 0);
    buildConditionArea(middle);
    buildActions(middle);

    auto* right = new QWidget;
    new QVBoxLayout(right);
    right->layout()->setContentsMargins(0, 0, 0, 0);
    buildResults(right);

    root->addWidget(left, 0, 0);
    root->addWidget(middle, 0, 1);
    root->addWidget(right, 0, 2);
    // The left column has no stretch, so spare width goes to the conditions and the results in the
    // ratio 3 to 2.
    root->setColumnStretch(1, 3);
    root->setColumnStretch(2, 2);
    ProgressBar1 = named(new QProgressBar, QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    root->addWidget(ProgressBar1, 1, 0, 1, 3);
    resize(1340, 740);
    // Has to follow the builders: it fills Combo3, Combo4 and Combo8, refreshes the result list
    // and switches the condition frames, which they create.
    load();
    new FilterPassControl(*this);  // the condition boxes and the button 后缩号
    new SchemeFileControl(*this);  // 保存方案, 导入方案
}

void Form33::buildNumberTabs(QWidget* host)
{
    SSTab1 = named(new QTabWidget, QStringLiteral("SSTab1"));
    host->layout()->addWidget(SSTab1);

    // Tab 0 "基本选号": the red and blue pads.
    auto* basic = new QWidget;
    auto* basicBox = new QVBoxLayout(basic);
    Frame7_0 = named(new QGroupBox(QStringLiteral("红球")), QStringLiteral("Frame7_0"));
    const auto red = buildPad(Frame7_0, Check1.data(), 33, 7, QStringLiteral("Check1"),
                              named(new QLabel(QStringLiteral("[33选6]")), QStringLiteral("Label9")),
                              {{"全选", "全选"}, {"反选", "反选"}, {"复原", "清除"}, {"机选", "机选"},
                               {"基本号码智能选号", "智能"}});
    // Listens to toggled and not to clicked, so boxes changed from code by the commands and picks
    // below also update red_selection and the count.
    for (int n = 1; n <= 33; ++n) connect(Check1[size_t(n)], &QCheckBox::toggled, this, &Form33::redBoxClicked);
    // The indices follow the button order passed to buildPad(): 0 全选, 1 反选, 2 清除, 3 机选, 4 智能.
    // Reordering that list means changing these connections too.
    connect(red[0], &QPushButton::clicked, this, [this] { setRedBoxes([](bool) { return true; }); });
    connect(red[1], &QPushButton::clicked, this, [this] { setRedBoxes([](bool on) { return !on; }); });
    connect(red[2], &QPushButton::clicked, this, [this] { setRedBoxes([](bool) { return false; }); });
    basicBox->addWidget(Frame7_0);

    Frame15 = named(new QGroupBox(QStringLiteral("蓝球")), QStringLiteral("Frame15"));
    const auto blue = buildPad(Frame15, Check15.data(), 16, 8, QStringLiteral("Check15"),
                               named(new QLabel(QStringLiteral("[16选1]")), QStringLiteral("Label13")),
                               {{"全选后区", "全选"}, {"清除生肖码", "清除"}, {"Command4", "机选"}, {"Command5", "智能"}});
    for (int n = 1; n <= 16; ++n) connect(Check15[size_t(n)], &QCheckBox::toggled, this, &Form33::blueBoxClicked);
    connect(blue[0], &QPushButton::clicked, this, [this] { setBlueBoxes(true); });
    connect(blue[1], &QPushButton::clicked, this, [this] { setBlueBoxes(false); });
    basicBox->addWidget(Frame15);
    // The two pads' numbers and commands are read with their pad's caption: 红球01 and 蓝球01,
    // 红球全选 and 蓝球全选 are told apart.
    for (int n = 1; n <= 33; ++n) Check1[size_t(n)]->setAccessibleName(Frame7_0->title() + Check1[size_t(n)]->text());
    // The titles must still read 红球 and 蓝球 here. The first toggle replaces a title with a count
    // such as 5个, and names built after that would start with the count.
    for (int n = 1; n <= 16; ++n) Check15[size_t(n)]->setAccessibleName(Frame15->title() + Check15[size_t(n)]->text());
    for (QAbstractButton* b : red) b->setAccessibleName(Frame7_0->title() + b->text());
    for (QAbstractButton* b : blue) b->setAccessibleName(Frame15->title() + b->text());
    // Random and smart picks: each clears its pad, then ticks what the pick returns.
    connect(red[3], &QPushButton::clicked, this, [this] { pickNumbers(true, randomRedPick(state_.random)); });
    connect(red[4], &QPushButton::clicked, this, [this] { pickNumbers(true, smartRedPick(state_)); });
    connect(blue[2], &QPushButton::clicked, this, [this] { pickNumbers(false, randomBluePick(state_.random)); });
    connect(blue[3], &QPushButton::clicked, this, [this] { pickNumbers(false, smartBluePick(state_)); });
    // Each command of a pad tells, once, from the button pressed, how many numbers it now has chosen
    // as the pad's caption shows it (红球全选 33个).
    for (QPushButton* b : red) connect(b, &QPushButton::clicked, this, [this] { announceResult(this, Frame7_0->title()); });
    // Connected after the slots that change the boxes. Qt runs a signal's slots in connection
    // order, so the title already shows the new count when it is announced.
    for (QPushButton* b : blue) connect(b, &QPushButton::clicked, this, [this] { announceResult(this, Frame15->title()); });
    SSTab1->addTab(basic, QStringLiteral("基本选号"));

    // Tab 1 "位势选号": six position lists and the blue line.
    auto* positions = new QWidget;
    auto* posGrid = new QGridLayout(positions);
    for (int k = 0; k <= 6; ++k) {
        const QString caption = k < 6 ? QStringLiteral("第%1位：").arg(k + 1) : QStringLiteral("蓝球：");
        posGrid->addWidget(new QLabel(caption), k, 0);
        Text43[size_t(k)] = named(new QLineEdit, QStringLiteral("Text43_%1").arg(k));
        posGrid->addWidget(Text43[size_t(k)], k, 1);
        auto* pick = narrowButton(QStringLiteral("选号_%1").arg(k), QStringLiteral("选号"));
        pick->setAccessibleName(caption.chopped(1) + QStringLiteral("选号"));  // 第1位选号 .. 蓝球选号
        posGrid->addWidget(pick, k, 2);
        connect(pick, &QPushButton::clicked, this, [this, k] {
            // Stored before the window opens, so that the row the pick is for is already known: 0
            // to 5 are the red positions, 6 is the blue line.
            picker_position = k;
            openWindow(QStringLiteral("Form_xh"));
        });
        windowButtons_.emplace_back(pick, QStringLiteral("Form_xh"));
    }
    posGrid->addWidget(named(new QLabel(QStringLiteral("数字之间加空格,例如：01 02 03 04 05 06")),
                             QStringLiteral("Label19")),
                       7, 0, 1, 3);
    auto* clearLists = narrowButton(QStringLiteral("清除"), QStringLiteral("清除"));
    auto* smartLists = narrowButton(QStringLiteral("智能"), QStringLiteral("智能"));  // no action
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(clearLists);
    listButtons->addWidget(smartLists);
    posGrid->addLayout(listButtons, 8, 0, 1, 3);
    posGrid->setRowStretch(9, 1);
    connect(clearLists, &QPushButton::clicked, this, [this] {
        for (int k = 0; k <= 6; ++k) Text43[size_t(k)]->clear();
    });
    SSTab1->addTab(positions, QStringLiteral("位势选号"));
}

void Form33::buildBankerTabs(QWidget* host)
{
    SSTab2 = named(new QTabWidget, QStringLiteral("SSTab2"));
    host->layout()->addWidget(SSTab2);

    auto* banker = new QWidget;
    auto* bankerBox = new QHBoxLayout(banker);
    Option8 = named(new QRadioButton(QStringLiteral("红球胆码")), QStringLiteral("Option8"));
    Option8->setChecked(true);
    Text19 = named(new QLineEdit, QStringLiteral("Text19"));
    Text19->setAccessibleName(QStringLiteral("胆码号码"));  // after the option 红球胆码, not its caption
    bankerBox->addWidget(dialogButton(QStringLiteral("普通胆拖"), QStringLiteral("xzdm"), QStringLiteral("选择胆码")));
    bankerBox->addWidget(Option8);
    bankerBox->addWidget(Text19, 1);
    SSTab2->addTab(banker, QStringLiteral("胆码"));

    auto* wheel = new QWidget;
    auto* wheelGrid = new QGridLayout(wheel);
    Combo3 = named(new QComboBox, QStringLiteral("Combo3"));
    Combo4 = named(new QComboBox, QStringLiteral("Combo4"));
    // The row reads 中 [m] 保 [n], "m numbers won, n guaranteed": each one-word piece of it is no name.
    Combo3->setAccessibleName(QStringLiteral("中奖号码个数"));
    Combo4->setAccessibleName(QStringLiteral("保证中奖个数"));
    wheelGrid->addWidget(new QLabel(QStringLiteral("中")), 0, 0);
    wheelGrid->addWidget(Combo3, 0, 1);
    wheelGrid->addWidget(new QLabel(QStringLiteral("保")), 0, 2);
    wheelGrid->addWidget(Combo4, 0, 3);
    auto* note = named(new QLabel(QStringLiteral("本旋转矩阵提供8-33码的中2保2到中6保5旋转矩阵")),
                       QStringLiteral("Label8"));
    note->setWordWrap(true);
    wheelGrid->addWidget(note, 1, 0, 1, 4);
    // activated fires on a user's choice only, so filling the lists in load() does not count as a
    // new wheel choice.
    connect(Combo3, &QComboBox::activated, this, &Form33::wheelChoiceChanged);
    connect(Combo4, &QComboBox::activated, this, &Form33::wheelChoiceChanged);
    SSTab2->addTab(wheel, QStringLiteral("旋转矩阵"));
}

void Form33::buildSchemeFrame(QWidget* host)
{
    auto* frame = named(new QGroupBox, QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame);
    auto* save = narrowButton(QStringLiteral("保存方案"), QStringLiteral("保存方案"));
    auto* load = narrowButton(QStringLiteral("导入方案"), QStringLiteral("导入方案"));
    // The scheme file control enables them once the condition frames exist.
    save->setEnabled(false);
    load->setEnabled(false);
    grid->addWidget(save, 0, 0);
    grid->addWidget(load, 0, 1);
    grid->addWidget(named(new QLabel(QStringLiteral("彩票期号:")), QStringLiteral("Label18")), 1, 0);
    Combo8 = named(new ListCombo, QStringLiteral("Combo8"));
    Combo8->setEditable(true);
    // Text typed by hand is not added to the list of draws.
    Combo8->setInsertPolicy(QComboBox::NoInsert);
    Combo8->setToolTip(QStringLiteral("投注期号"));
    grid->addWidget(Combo8, 1, 1);
    connect(Combo8, &QComboBox::activated, this, &Form33::drawChosen);
    host->layout()->addWidget(frame);
}

void Form33::buildConditionArea(QWidget* host)
{
    Picture8 = named(new QWidget, QStringLiteral("Picture8"));
    auto* box = new QVBoxLayout(Picture8);
    box->setContentsMargins(0, 0, 0, 0);
    TabStrip3 = named(new QTabBar, QStringLiteral("TabStrip3"));
    // Every tab shows its whole caption: the strip never scrolls or elides.
    TabStrip3->setUsesScrollButtons(false);
    TabStrip3->setElideMode(Qt::ElideNone);
    box->addWidget(TabStrip3);
    auto* stack = new QWidget;
    auto* cell = new QGridLayout(stack);
    cell->setContentsMargins(0, 0, 0, 0);
    for (int t = 0; t < kConditionTabs; ++t) {
        TabStrip3->addTab(QString::fromUtf8(kConditionTabList[t].caption));
        auto* frame = named(new QFrame, QString::fromUtf8(kConditionTabList[t].frame));
        frame->setFrameShape(QFrame::StyledPanel);
        cell->addWidget(frame, 0, 0);  // every frame in the one place; the tab shows one
        frames_[size_t(t)] = frame;
    }
    box->addWidget(stack, 1);
    host->layout()->addWidget(Picture8);
    // The cast relies on the constructor having given this column a QVBoxLayout. The stretch lets
    // the condition area, and not the action buttons below it, take the spare height.
    static_cast<QVBoxLayout*>(host->layout())->setStretchFactor(Picture8, 1);

    // Tab "常用过滤": the master box and the sixteen trend buttons.
    commonGrid_ = new QGridLayout(frames_[0]);
    commonGrid_->addWidget(named(new QCheckBox(QStringLiteral("常用过滤")), QStringLiteral("基本缩号条件")),
                           0, 0, 1, kTrendColumn);
    // Button i goes to row i + 1, below the master box in row 0, and into column kTrendColumn,
    // which leaves the columns before it free. Row 17 takes the spare height, so the rows stay
    // together at the top.
    for (int i = 0; i < 16; ++i) {
        auto* trend = narrowButton(QStringLiteral("走势_%1").arg(i), QStringLiteral("走势"));
        commonGrid_->addWidget(trend, i + 1, kTrendColumn);
        connect(trend, &QPushButton::clicked, this, [this, i] { openWindow(trendWindowName(i)); });
        windowButtons_.emplace_back(trend, trendWindowName(i));
    }
    commonGrid_->setRowStretch(17, 1);

    // Tab "高级过滤": the dialog-fed conditions, cleared by "条件全清".
    advancedGrid_ = new QGridLayout(frames_[1]);
    struct Dialog {
        const char* button;
        const char* dialog;
        const char* caption;
    };
    const Dialog dialogs[] = {
        {"分组过滤设定条件", "fzgl", "分组过滤"}, {"Tav和值特征过滤", "hztz", "和值特征过滤"},
        {"相生相克过滤设定条件", "xsgl", "相生相克过滤"}, {"Tav_wsgl", "wsgl", "尾数过滤"},
        {"dw_g", "dwgl", "定位过滤"}, {"Tav_hjgl", "hjgl", "号距过滤"},
    };
    for (int r = 0; r < 6; ++r) {
        const Dialog& d = dialogs[r];
        advancedGrid_->addWidget(dialogButton(QString::fromUtf8(d.button), QString::fromLatin1(d.dialog),
                                              QString::fromUtf8(d.caption)),
                                 r, kTrendColumn);
    }
    auto* clearAll = narrowButton(QStringLiteral("全清条件"), QStringLiteral("条件全清"));
    advancedGrid_->addWidget(clearAll, 20, 0);
    // The empty row 19 takes the spare height and pushes the clear button in row 20 to the bottom
    // of the frame.
    advancedGrid_->setRowStretch(19, 1);
    connect(clearAll, &QPushButton::clicked, this, &Form33::clearAdvancedConditions);

    // Tab "201": the trend button of the 0/1/2 roads.
    auto* roads = new QGridLayout(frames_[7]);
    auto* roadTrend = narrowButton(QStringLiteral("Com_012"), QStringLiteral("走势"));
    roadTrend->setAccessibleName(QStringLiteral("201走势"));  // the chart it opens: 走势 alone names no page
    roads->addWidget(roadTrend, 20, kTrendColumn);
    roads->setRowStretch(19, 1);
    connect(roadTrend, &QPushButton::clicked, this, [this] { openWindow(QStringLiteral("Form2")); });
    windowButtons_.emplace_back(roadTrend, QStringLiteral("Form2"));

    // The remaining frames get an empty grid. The 201 frame already has one, and Qt refuses a
    // second layout on the same widget, hence the test.
    for (int t = 2; t < kConditionTabs; ++t)
        if (!frames_[size_t(t)]->layout()) new QGridLayout(frames_[size_t(t)]);
    // Connected only after the loop above has filled frames_: adding the first tab to an empty bar
    // makes it current and emits currentChanged, and showConditionTab() would then use frames that
    // do not exist yet. tabBarClicked can deliver -1 for a click beside the tabs, which
    // showConditionTab() ignores.
    connect(TabStrip3, &QTabBar::tabBarClicked, this, &Form33::showConditionTab);
    connect(TabStrip3, &QTabBar::currentChanged, this, &Form33::showConditionTab);
}

void Form33::buildActions(QWidget* host)
{
    auto* row = new QGridLayout;
    auto* generate = narrowButton(QStringLiteral("cshm"), QStringLiteral("开始组号>>"));
    auto* wheel = narrowButton(QStringLiteral("旋转矩阵产生号码"), QStringLiteral("旋转矩阵产生号码"));
    auto* filter = narrowButton(QStringLiteral("后缩号"), QStringLiteral("红球过滤>>"));
    auto* save = narrowButton(QStringLiteral("保存投注结果"), QStringLiteral("保存投注结果"));
    auto* import = narrowButton(QStringLiteral("结果处理"), QStringLiteral("导入投注结果"));
    auto* prize = narrowButton(QStringLiteral("中奖查询"), QStringLiteral("中奖查询"));
    auto* print = narrowButton(QStringLiteral("打印"), QStringLiteral("输出打印"));
    row->addWidget(generate, 0, 0);
    row->addWidget(wheel, 0, 1);
    row->addWidget(filter, 0, 2);
    row->addWidget(save, 1, 0);
    row->addWidget(import, 1, 1);
    row->addWidget(prize, 1, 2);
    row->addWidget(print, 1, 3);
    static_cast<QVBoxLayout*>(host->layout())->addLayout(row);

    connect(generate, &QPushButton::clicked, this, &Form33::startGeneration);
    connect(wheel, &QPushButton::clicked, this, &Form33::wheelGeneration);
    connect(save, &QPushButton::clicked, this, &Form33::saveTickets);
    connect(import, &QPushButton::clicked, this, &Form33::importTickets);
    connect(prize, &QPushButton::clicked, this, [this] {
        // The count is copied at the moment of the click, before the window opens. After a new
        // wheel choice it is 0, even though the list still shows tickets.
        state_.prize_check_ticket_count = state_.ticket_count;
        openWindow(QStringLiteral("Form_zjcx"));
    });
    connect(print, &QPushButton::clicked, this, [this] { openWindow(QStringLiteral("frmDocPreview")); });
    windowButtons_.emplace_back(prize, QStringLiteral("Form_zjcx"));
    windowButtons_.emplace_back(print, QStringLiteral("frmDocPreview"));
}

void Form33::buildResults(QWidget* host)
{
    auto* box = static_cast<QVBoxLayout*>(host->layout());
    MSFlexGrid1 = named(new FlexGrid, QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setAccessibleName(QStringLiteral("投注结果列表"));  // the tickets 保存投注结果 writes
    box->addWidget(MSFlexGrid1, 1);

    // Paging receives callbacks instead of values: one reads the current ticket count from the
    // shared state, the other redraws the list.
    paging_.build(ResultPaging::Layout::OneRow, QStringLiteral("1页"), [this] { return state_.ticket_count; },
                  [this] { Display(); });
    box->addLayout(paging_.countRow());
    box->addLayout(paging_.pageControls());
}

void Form33::load()
{
    // Zeroed first, so that the Display() call further down finds no tickets.
    state_.ticket_count = 0;

    Combo8->clear();
    Combo8->setEditText(state_.drawNumberText(state_.last_draw_index));
    if (state_.draw_count != 0) {
        Combo8->addItems(state_.drawNumberTexts(std::max(state_.first_draw_index, 1), state_.last_draw_index, true));
        // Set a second time because adding items to an empty combo box selects the first one and
        // overwrites the edit text. The call before the test covers the case without draws.
        Combo8->setEditText(state_.drawNumberText(state_.last_draw_index));
    }
    // Balls are counted from 1, the seventh included. Without draws this reads index 0, and the
    // lines after it clear whatever that gave.
    for (int f = 1; f <= 7; ++f) newest_draw[size_t(f)] = state_.ball(f, state_.draw_count);
    if (state_.draw_count == 0)
        for (OptNum& v : newest_draw) v.clear();

    red_selection.fill(OptNum());
    blue_selection.fill(0);

    // With six numbers per draw this offers 2 to 6 for the numbers won and 2 to 5 for the
    // guarantee, the range the note on the wheel tab names.
    for (int x = 2; x <= state_.numbers_per_draw; ++x) Combo3->addItem(QString::number(x));
    for (int y = 2; y <= state_.numbers_per_draw - 1; ++y) Combo4->addItem(QString::number(y));

    MSFlexGrid1->setCols(2);
    paging_.pager().start(0);
    Display();

    setWindowTitle(QStringLiteral("罗盘缩水--第%1期(总第%2期)").arg(state_.drawNumberText(state_.last_draw_index)).arg(state_.draw_count) +
                   QString(10, u' ') + kProductTitle + state_.version_text);

    computeCurrentOmission(state_);

    // Tab 0 is already current by now, so no signal arrives to do this; the direct call is what
    // hides the other frames stacked in the same cell.
    showConditionTab(0);
    red_count = 0;
    for (int n = 1; n <= 33; ++n) Check1[size_t(n)]->setVisible(true);
}

void Form33::placeOnScreen(const QRect& available)
{
    // Marks the window as placed, so a call made before the first show keeps showEvent() from
    // placing it again.
    placed_ = true;
    fitAndCentre(this, QSize(1340, 740), available);
}

void Form33::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show places the window; later ones leave it where the user moved it. If no
    // screen is known, placed_ stays false and the next show tries again.
    if (placed_) return;
    if (const QScreen* screen = this->screen()) placeOnScreen(screen->availableGeometry());
}

// Takes over the opener and asks it once for each button registered so far. A button is enabled
// only if there is an available callback and it accepts the button's window name, so an opener
// without that callback leaves them all disabled. Buttons registered later are not covered until
// the next call.
void Form33::setWindowOpener(WindowOpener opener)
{
    opener_ = std::move(opener);
    for (auto& [b, name] : windowButtons_) b->setEnabled(opener_.available && opener_.available(name));
}

// A hover button with a small picture and no caption that shows a condition dialog: named by what
// it does, the dialog's caption and 设定条件 ("分组过滤 设定条件"), told from the row's check box.
QWidget* Form33::dialogButton(const QString& name, const QString& dialog, const QString& caption)
{
    auto* b = named(new TavrelCoolButton, name);
    b->set_default_properties();
    b->setCaptionTitle(QString());
    b->setAccessibleName(caption + QStringLiteral(" 设定条件"));
    // The picture is taken from the style once and shared by the dialog buttons made after that.
    // Normal and hover states use the same one, so it does not change under the mouse.
    if (dialogPicture_.isNull()) dialogPicture_ = style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(20, 20);
    b->setButtonIcon(dialogPicture_);
    b->setButtonIcon_MouseMove(dialogPicture_);
    b->setUseBorders(true);
    b->setFixedSize(26, 26);
    connect(b, &TavrelCoolButton::CLICKED, this, [this, dialog] { openWindow(dialog); });
    windowButtons_.emplace_back(b, dialog);
    // The button has no parent yet; it gets one when the caller adds it to a layout.
    return b;
}

void Form33::openWindow(const QString& name)
{
    // Without a show callback the request is dropped, so a click before setWindowOpener() does
    // nothing. Availability is asked again here because it may have changed since the buttons were
    // enabled. A missing available callback counts as permission here.
    if (opener_.show && (!opener_.available || opener_.available(name))) opener_.show(name);
}

void Form33::redBoxClicked()
{
    // Recounts the whole pad on each toggle instead of adjusting by one, so the count cannot drift
    // from the boxes. A command that changes 33 boxes runs this 33 times.
    red_count = 0;
    for (int n = 1; n <= 33; ++n) {
        const bool on = Check1[size_t(n)]->isChecked();
        // A ticked box stores its own number and an unticked one an empty value, which
        // chosenReds() tests for.
        red_selection[size_t(n)] = on ? OptNum(n) : OptNum();
        red_count += on ? 1 : 0;
    }
    Frame7_0->setTitle(QStringLiteral("%1个").arg(red_count));
}

void Form33::blueBoxClicked()
{
    blue_count = 0;
    for (int n = 1; n <= 16; ++n) {
        const bool on = Check15[size_t(n)]->isChecked();
        // The blue pad uses plain integers, with 0 for not chosen; that works because its numbers
        // start at 1.
        blue_selection[size_t(n)] = on ? n : 0;
        blue_count += on ? 1 : 0;
    }
    Frame15->setTitle(QStringLiteral("%1个").arg(blue_count));
}

// Gives each box the state that next returns for its current one: constant true ticks all,
// constant false clears all, and negation inverts, so 5 ticked become 28. Only boxes that really
// change emit toggled and so trigger a recount.
void Form33::setRedBoxes(const std::function<bool(bool)>& next)
{
    for (int n = 1; n <= 33; ++n) Check1[size_t(n)]->setChecked(next(Check1[size_t(n)]->isChecked()));
}

void Form33::setBlueBoxes(bool ticked)
{
    for (int n = 1; n <= 16; ++n) Check15[size_t(n)]->setChecked(ticked);
}

void Form33::pickNumbers(bool red, const std::vector<int>& numbers)
{
    // Clearing first makes the pick replace the earlier choice instead of adding to it.
    if (red) setRedBoxes([](bool) { return false; });
    else setBlueBoxes(false);
    for (int n : numbers) {
        // Numbers outside the pad are skipped: a red pick of 5 and 34 ticks just 05. A repeated
        // number has no further effect, as its box is already ticked.
        QCheckBox* box = red ? (n >= 1 && n <= 33 ? Check1[size_t(n)] : nullptr) : (n >= 1 && n <= 16 ? Check15[size_t(n)] : nullptr);
        if (box) box->setChecked(true);
    }
}

void Form33::showConditionTab(int index)
{
    if (index < 0 || index >= kConditionTabs) return;
    // Changing the index emits currentChanged, which calls this method again. That inner call
    // finds the index already equal and goes no deeper; the outer one then sets the same
    // visibility once more.
    if (TabStrip3->currentIndex() != index) TabStrip3->setCurrentIndex(index);
    for (int t = 0; t < kConditionTabs; ++t) frames_[size_t(t)]->setVisible(t == index);
}

void Form33::drawChosen()
{
    // Cleared before the search, so text that matches no draw leaves the numbers empty instead of
    // keeping those of the previous choice.
    for (OptNum& v : newest_draw) v.clear();
    const QString wanted = Combo8->currentText();
    // Searches the same range load() put in the list, starting at 1 at the lowest. Draws are
    // compared by their displayed text and the first match wins. From then on newest_draw holds
    // the chosen draw, not necessarily the latest.
    for (int d = std::max(state_.first_draw_index, 1); d <= state_.last_draw_index; ++d) {
        if (state_.drawNumberText(d) == wanted) {
            for (int f = 1; f <= 7; ++f) newest_draw[size_t(f)] = state_.ball(f, d);
            return;
        }
    }
}

void Form33::wheelChoiceChanged()
{
    // The list keeps showing, but the filter pass, the save and the prize check see no tickets.
    state_.ticket_count = 0;
}

void Form33::clearAdvancedConditions()
{
    // The fields are looked up by object name at the time of the click, anywhere below this
    // window. One that does not exist is skipped, so renaming a widget would silently take it out
    // of this command.
    if (auto* box = findChild<QLineEdit*>(QStringLiteral("Text39"))) box->clear();
    for (const char* name : {"分组过滤", "和值特征过滤"})
        if (auto* check = findChild<QCheckBox*>(QString::fromUtf8(name))) check->setChecked(false);
}

// Reads red_selection, not the boxes, and returns the numbers in ascending order without
// duplicates: 17 ticked before 03 still gives 3, 17. With nothing chosen the list is empty.
std::vector<int> Form33::chosenReds() const
{
    std::vector<int> reds;
    for (int n = 1; n <= 33; ++n)
        if (!red_selection[size_t(n)].isEmpty()) reds.push_back(n);
    return reds;
}

// Works like chosenReds(), except that a stored 0 marks a number that is not chosen.
std::vector<int> Form33::chosenBlues() const
{
    std::vector<int> blues;
    for (int n = 1; n <= 16; ++n)
        if (blue_selection[size_t(n)] != 0) blues.push_back(n);
    return blues;
}

}  // namespace xylp
