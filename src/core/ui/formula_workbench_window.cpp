/*
 * Builds the formula workbench and handles its keypad, formula library, settings, and import and
 * export. The constructor creates the widgets first and load() then fills them, because the
 * selection handlers write into widgets from several tabs. The formula lives in Text1 and its name
 * in Text5, while digit, kill type, subtype and sort choices are also held in fields.
 * currentEntry() joins boxes and fields into the entry that the library and the export use,
 * whereas killSettings() reads the widgets for a single-formula back-test. Import runs the other
 * way, from a file into widgets and fields.
 */
#include "core/ui/formula_workbench_window.h"

#include "core/shared_state.h"
#include "platform/ui/window_placement.h"
#include "platform/ui/file_dialogs.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/list_combo.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/picture_box.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace xylp {

namespace {

// `spoken`: what a screen reader says for a key whose caption is a sign (a reader reads "+" as
// nothing or as punctuation).
QPushButton* key(const char* name, const char* caption, const char* spoken = nullptr)
{
    auto* b = named(new QPushButton(QString::fromUtf8(caption)), QString::fromUtf8(name));
    // Without a spoken text the caption itself serves as the accessible name.
    if (spoken) b->setAccessibleName(QString::fromUtf8(spoken));
    return b;
}

// Keys that append their text to the formula box.
struct AppendKey {
    const char* name;
    const char* caption;
    // Can differ from the caption: the "%" key appends "%10", and the "重复号" key appends a complete
    // call with its arguments.
    const char* text;
    // Null for keys whose caption can be read aloud as it stands.
    const char* spoken = nullptr;
};
// The order here is the order on the keypad, so inserting an entry shifts every key after it.
constexpr AppendKey kAppendKeys[] = {
    {"zero", "0", "0"}, {"one", "1", "1"}, {"two", "2", "2"}, {"three", "3", "3"}, {"four", "4", "4"},
    {"five", "5", "5"}, {"six", "6", "6"}, {"seven", "7", "7"}, {"eight", "8", "8"}, {"nine", "9", "9"},
    {"plus", "+", "+", "加"}, {"minus", "-", "-", "减"}, {"乘", "*", "*", "乘"}, {"slash", "/", "/", "除"},
    {"X的Y次方", "^", "^", "乘方"}, {"取余数", "%", "%10", "取余数"}, {"右括弧", ")", ")", "右括号"},
    {"开奖号码的第1位", "红1", "R1"}, {"红球的第2位", "红2", "R2"}, {"红球的第3位", "红3", "R3"},
    {"红球的第4位", "红4", "R4"}, {"红球的第5位", "红5", "R5"}, {"红球的第6位", "红6", "R6"},
    {"蓝球", "蓝球", "B1"}, {"开奖期号后三位", "期数", "QZ"},
    {"开奖号码的和值", "和值", "HZ"}, {"开奖号码的和数尾", "和数尾", "HWZ"}, {"开奖号码的均值", "均值", "JZ"},
    {"开奖号码的跨度", "跨度", "KD"}, {"开奖号码的最大值", "最大值", "MAX"}, {"开奖号码的最小值", "最小值", "MIN"},
    {"AC值", "AC值", "AC"}, {"极号和", "极号和", "JHH"}, {"极号差", "极号差", "JHC"},
    {"奇号个数", "奇号个数", "JHGS"}, {"偶号个数", "偶号个数", "OHGS"}, {"大号个数", "大号个数", "DHGS"},
    {"小号个数", "小号个数", "XHGS"}, {"质数个数", "质数个数", "ZSGS"}, {"奇号连续", "奇号连续", "JHLX"},
    {"偶号连续", "偶号连续", "OHLX"}, {"奇数和", "奇数和", "JSH"}, {"偶数和", "偶数和", "OSH"},
    {"大号和", "大号和", "DHH"}, {"小号和", "小号和", "XHH"}, {"尾数和", "尾数和", "WSH"},
    {"尾数组数", "尾数组数", "WSZS"}, {"重复号", "重复号", "CFH(1,1)"},
};

// Function keys: the formula box becomes head + box + tail, the caret `caret` characters before the end.
struct WrapKey {
    const char* name;
    const char* caption;
    const char* head;
    const char* tail;
    // 0 puts the caret behind the closing bracket and 1 just before it. Larger values step back
    // over preset arguments.
    int caret;
};
// The caret goes where typing is likely to continue. "Mod" stops between the comma and the
// bracket, ready for the second argument, while "Left" stops before ",3)", at the end of the
// wrapped text.
constexpr WrapKey kWrapKeys[] = {
    {"Command1", "IsOdd", "IsOdd(", ")", 0},       {"Command3", "IsEven", "IsEven(", ")", 0},
    {"开平方根", "Sqr", "Sqr(", ")", 1},            {"取绝对值", "Abs", "Abs(", ")", 1},
    {"正弦函数", "sin", "sin(", ")", 1},            {"余弦函数", "cos", "cos(", ")", 1},
    {"正切函数", "tan", "tan(", ")", 1},            {"余切函数", "cot", "cot(", ")", 1},
    {"以10为底的对数", "log", "log(", ")", 1},      {"以e为底的对数", "ln", "ln(", ")", 1},
    {"取结果的整数部分", "Int", "Int(", ")", 1},    {"从左向右取M位", "Left", "Left(", ",3)", 3},
    {"计算参数的和", "Sum", "Sum(", ",,)", 3},      {"Command10", "IsMod", "IsMod(", ",)", 2},
    {"Command9", "Range", "Range(", ",)", 2},       {"取模", "Mod", "Mod(", ",)", 1},
    {"顺序排列", "Sort", "Sort(", ",up)", 1},
};

// The normalisation options, by their number.
constexpr const char* kNormalisationCaptions[6] = {
    "如果红球运算结果超过33则取除33的余数", "如果红球运算结果超过33则取尾数",
    "如果蓝球运算结果超过16则取除16的余数", "如果蓝球运算结果超过16则取尾数",
    "如果蓝球运算结果超过16减去16",         "如果红球运算结果超过33则减去33",
};

const QString kWindowTitle = QStringLiteral("罗盘公式");

}  // namespace

// The widgets must exist before load() runs, since it fills the lists, selects a kill type and
// sets which result view is visible.
Form22::Form22(SharedState& state, QWidget* parent)
    : QWidget(parent), state_(state), evaluator_(state), library_(state)
{
    setObjectName(QStringLiteral("Form22"));
    buildEditor();
    load();
}

Form22::~Form22() = default;

// Uses the same evaluator as the back-tests.
QString Form22::EvaluateExpr(const QString& text) { return evaluator_.EvaluateExpr(text); }

void Form22::buildEditor()
{
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("公式编辑:")));
    Text1 = named(new QLineEdit(QStringLiteral("B1")), QStringLiteral("Text1"));
    top->addWidget(Text1, 3);
    top->addWidget(new QLabel(QStringLiteral("公式注释：")));
    Text5 = named(new QLineEdit(QStringLiteral("未命名")), QStringLiteral("Text5"));
    top->addWidget(Text5, 2);

    SSTab1 = named(new QTabWidget, QStringLiteral("SSTab1"));
    // Neither tab builder selects a kill type, because that handler touches widgets of both tabs;
    // load() does it once both are built.
    SSTab1->addTab(buildSettingsTab(), QStringLiteral("杀号设置"));
    SSTab1->addTab(buildReplacementTab(), QStringLiteral("运算结果对照置换"));

    auto* middle = new QHBoxLayout;
    middle->addWidget(buildKeypad());
    middle->addWidget(buildLibraryArea(), 1);
    middle->addWidget(SSTab1, 1);

    // Giving the layout the form as parent installs it, and everything added below, nested layouts
    // included, becomes owned by the form.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addWidget(buildBacktestArea(), 1);
}

// Places all keys in one grid of eight columns: the appending keys first, then the decimal point,
// the opening bracket, the function keys and the prefix key.
QWidget* Form22::buildKeypad()
{
    auto* pad = named(new QGroupBox, QStringLiteral("keypad"));
    auto* grid = new QGridLayout(pad);
    grid->setSpacing(2);
    // Counts across all the key groups, so each group continues where the former ended. The "+"
    // key is number 10 and lands in row 1, column 2.
    int cell = 0;
    auto place = [&](QPushButton* b) {
        // As narrow as the caption allows, never narrower: every key stays readable.
        b->setMinimumWidth(std::max(36, b->fontMetrics().horizontalAdvance(b->text()) + 14));
        grid->addWidget(b, cell / 8, cell % 8);
        ++cell;
    };
    for (const AppendKey& k : kAppendKeys) {
        QPushButton* b = key(k.name, k.caption, k.spoken);
        // Captured by value below, so the click handler does not depend on the loop's variables.
        const QString text = QString::fromUtf8(k.text);
        connect(b, &QPushButton::clicked, this, [this, text] { appendToFormula(text); });
        place(b);
    }
    QPushButton* point = key("point", ".", "小数点");
    connect(point, &QPushButton::clicked, this,
            [this] { appendToFormula(Text1->text().isEmpty() ? QStringLiteral("0.") : QStringLiteral(".")); });
    place(point);
    QPushButton* open = key("左括弧", "(", "左括号");
    // Unlike the closing bracket, which is appended, this one goes in front of the whole text:
    // "R1+2" becomes "(R1+2", and the ")" key then closes it.
    connect(open, &QPushButton::clicked, this, [this] { Text1->setText(u'(' + Text1->text()); });
    place(open);
    for (const WrapKey& k : kWrapKeys) {
        QPushButton* b = key(k.name, k.caption);
        const QString head = QString::fromUtf8(k.head), tail = QString::fromUtf8(k.tail);
        const int caret = k.caret;
        // The handler holds its own copies of head, tail and caret, as it runs long after the loop
        // has ended.
        connect(b, &QPushButton::clicked, this, [this, head, tail, caret] { wrapFormula(head, tail, caret); });
        place(b);
    }
    QPushButton* prefix = key("前缀", "P(前缀)");
    connect(prefix, &QPushButton::clicked, this, [this] {
        Text1->setText(Text1->text() + QStringLiteral("P<1>"));
        // Three characters from the end is just behind the "P" and before "<1>": "B1" becomes
        // "B1P<1>" with the caret at position 3.
        Text1->setCursorPosition(int(Text1->text().size()) - 3);
        Text1->setFocus();
    });
    place(prefix);
    return pad;
}

QWidget* Form22::buildLibraryArea()
{
    auto* area = named(new QGroupBox(QStringLiteral("公式库")), QStringLiteral("libraryArea"));
    auto* layout = new QGridLayout(area);
    List1 = named(new QListWidget, QStringLiteral("List1"));
    // Each click toggles one row without a modifier key, so several formulas can be marked for
    // runMultiBacktest(). The same click also loads the formula through pickFormula().
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    connect(List1, &QListWidget::itemClicked, this, &Form22::pickFormula);
    layout->addWidget(List1, 0, 0, 1, 3);

    struct LibraryKey {
        const char* name;
        const char* caption;
        // A member pointer lets one loop connect the five library buttons.
        void (Form22::*handler)();
    };
    const LibraryKey keys[] = {
        {"save", "保存公式", &Form22::saveFormula},     {"Command2", "修改公式", &Form22::modifyFormula},
        {"delete", "删除公式", &Form22::deleteFormula}, {"导入公式", "导入公式", &Form22::importFormula},
        {"导出公式", "导出公式", &Form22::exportFormula},
    };
    // Numbers the buttons below the list, three to a row. The five library buttons take 0 to 4 and
    // the four added by hand 5 to 8, which fills rows 1 to 3.
    int i = 0;
    for (const LibraryKey& k : keys) {
        QPushButton* b = key(k.name, k.caption);
        connect(b, &QPushButton::clicked, this, k.handler);
        layout->addWidget(b, 1 + i / 3, i % 3);
        ++i;
    }
    QPushButton* all = key("全选", "全选公式");
    connect(all, &QPushButton::clicked, List1, &QListWidget::selectAll);
    layout->addWidget(all, 1 + i / 3, i % 3), ++i;
    QPushButton* none = key("清除", "清除公式");
    // Only the selection is removed; the formulas stay in the list and in the library.
    connect(none, &QPushButton::clicked, List1, &QListWidget::clearSelection);
    layout->addWidget(none, 1 + i / 3, i % 3), ++i;
    QPushButton* clear = key("Command5", "清空");
    // Puts the name back to its starting text along with emptying the formula; the settings are
    // kept.
    connect(clear, &QPushButton::clicked, this, [this] {
        Text1->clear();
        Text5->setText(QStringLiteral("未命名"));
    });
    layout->addWidget(clear, 1 + i / 3, i % 3), ++i;
    QPushButton* smart = key("智能公式", "智能公式");
    // Replaces whatever is in the formula box, using the shape chosen on the settings tab.
    connect(smart, &QPushButton::clicked, this, [this] { Text1->setText(SjFun(state_.random, selectedShape())); });
    layout->addWidget(smart, 1 + i / 3, i % 3);
    return area;
}

QWidget* Form22::buildSettingsTab()
{
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);

    auto* kill = new QHBoxLayout;
    killTypes_ = new QButtonGroup(this);
    const char* const killNames[3] = {"杀红球", "杀蓝球", "杀红球尾数"};
    for (int t = 1; t <= 3; ++t) {
        auto* option = named(new QRadioButton(QString::fromUtf8(killNames[t - 1])), QString::fromUtf8(killNames[t - 1]));
        // The ids 1 to 3 are the kill type numbers used by kill_type_, killSettings() and the
        // import.
        killTypes_->addButton(option, t);
        kill->addWidget(option);
    }
    // A change of option toggles two buttons, one off and one on; acting only on the latter runs
    // the handler once.
    connect(killTypes_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on) killTypeSelected(id);
    });
    layout->addLayout(kill);

    auto* digits = new QGridLayout;
    JGQS = named(new QCheckBox(QStringLiteral("1、")), QStringLiteral("JGQS"));
    JGQS_QW_1 = named(new QRadioButton(QStringLiteral("前")), QStringLiteral("JGQS_QW_1"));
    JGQS_QW_2 = named(new QRadioButton(QStringLiteral("后")), QStringLiteral("JGQS_QW_2"));
    JGQS_Ws = named(new QLineEdit(QStringLiteral("1")), QStringLiteral("JGQS_Ws"));
    // A group of its own keeps these two buttons apart from the kill types. They share a parent,
    // and without groups Qt would let only one button of them all be checked.
    auto* direction = new QButtonGroup(this);
    direction->addButton(JGQS_QW_1);
    direction->addButton(JGQS_QW_2);
    digits->addWidget(JGQS, 0, 0);
    digits->addWidget(JGQS_QW_1, 0, 1);
    digits->addWidget(JGQS_QW_2, 0, 2);
    digits->addWidget(new QLabel(QStringLiteral("取位数")), 0, 3);
    digits->addWidget(JGQS_Ws, 0, 4);
    Check11 = named(new QCheckBox(QStringLiteral("2、")), QStringLiteral("Check11"));
    Text3 = named(new QLineEdit(QStringLiteral("3")), QStringLiteral("Text3"));
    Text4 = named(new QLineEdit(QStringLiteral("6")), QStringLiteral("Text4"));
    digits->addWidget(Check11, 1, 0);
    digits->addWidget(new QLabel(QStringLiteral("从第")), 1, 1);
    digits->addWidget(Text3, 1, 2);
    digits->addWidget(new QLabel(QStringLiteral("位到第")), 1, 3);
    digits->addWidget(Text4, 1, 4);
    // "1、" and "2、" number the two ways to take digits; the row tells what each sets.
    JGQS->setAccessibleName(QStringLiteral("1、按前后取位数"));
    Check11->setAccessibleName(QStringLiteral("2、按位段取数"));
    JGQS_QW_1->setAccessibleName(QStringLiteral("取前位数"));  // 前 .. 取位数: the digits taken from the front
    JGQS_QW_2->setAccessibleName(QStringLiteral("取后位数"));
    Text3->setAccessibleName(QStringLiteral("取数起始位"));  // 从第 [3] 位到第 [6] 位
    Text4->setAccessibleName(QStringLiteral("取数结束位"));
    layout->addLayout(digits);
    // Checked before the signals are connected, so building the tab does not write to
    // digit_setting_, which load() initialises.
    JGQS->setChecked(true);
    JGQS_QW_1->setChecked(true);
    connect(JGQS_QW_1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) updateDigitSetting();
    });
    connect(JGQS_QW_2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) updateDigitSetting();
    });
    connect(JGQS_Ws, &QLineEdit::textChanged, this, &Form22::updateDigitSetting);

    auto* frame = named(new QGroupBox(QStringLiteral("设置参数")), QStringLiteral("Frame_设置参数"));
    auto* options = new QVBoxLayout(frame);
    // Each id is the caption's index, and this number is what entries and back-test settings carry
    // as the normalisation.
    Option6 = new QButtonGroup(this);
    for (int n = 0; n < 6; ++n) {
        auto* option = named(new QRadioButton(QString::fromUtf8(kNormalisationCaptions[n])), QStringLiteral("Option6_%1").arg(n));
        Option6->addButton(option, n);
        options->addWidget(option);
    }
    layout->addWidget(frame);

    Del_dot = named(new QCheckBox(QStringLiteral("除去小数")), QStringLiteral("Del_dot"));
    layout->addWidget(Del_dot);

    auto* shapes = named(new QGroupBox(QStringLiteral("智能公式")), QStringLiteral("Frame11"));
    auto* shapeGrid = new QGridLayout(shapes);  // two rows of three keep the tab narrow
    Option3 = new QButtonGroup(this);
    // The ids run from 3 to 8 while the captions and FormulaShape values run from 1 to 6, hence
    // the 2 subtracted here and in selectedShape().
    for (int i = 3; i <= 8; ++i) {
        auto* option = named(new QRadioButton(QStringLiteral("公式形%1").arg(i - 2)), QStringLiteral("Option3_%1").arg(i));
        Option3->addButton(option, i);
        shapeGrid->addWidget(option, (i - 3) / 3, (i - 3) % 3);
    }
    // Turns a shape back into its button id; the default shape must lie in 1 to 6, or there would
    // be no button to check.
    Option3->button(2 + int(kDefaultFormulaShape))->setChecked(true);
    layout->addWidget(shapes);
    layout->addStretch();
    return tab;
}

QWidget* Form22::buildReplacementTab()
{
    auto* frame = named(new QGroupBox(QStringLiteral("运算结果对照置换")), QStringLiteral("Frame_运算结果对照置换"));
    auto* grid = new QGridLayout(frame);
    grid->setSpacing(2);
    // One box for each result from 0 to 33, starting as a replacement by itself, except that 0
    // becomes 33. Five label and box pairs share a row: 12 sits in row 2, columns 4 and 5.
    for (int k = 0; k <= 33; ++k) {
        Text7[size_t(k)] = named(new QLineEdit(k == 0 ? QStringLiteral("33") : QString::number(k)), QStringLiteral("Text7_%1").arg(k));
        Text7[size_t(k)]->setMaximumWidth(48);
        grid->addWidget(new QLabel(QStringLiteral("%1-").arg(k)), k / 5, (k % 5) * 2);
        grid->addWidget(Text7[size_t(k)], k / 5, (k % 5) * 2 + 1);
    }
    return frame;
}

QWidget* Form22::buildBacktestArea()
{
    auto* area = new QWidget;
    auto* layout = new QVBoxLayout(area);
    auto* row = new QHBoxLayout;
    Combo1 = named(new ListCombo, QStringLiteral("Combo1"));
    Combo2 = named(new ListCombo, QStringLiteral("Combo2"));
    for (QComboBox* c : {Combo1, Combo2}) {
        // Editable so that a draw number can be typed and checkedRange() can write the sorted
        // ends. NoInsert keeps typed text out of the list, whose positions match draw indexes.
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
    }
    Combo1->setAccessibleName(QStringLiteral("起始期号"));  // 分析从 [a] 期到 [b] 期成功情况
    Combo2->setAccessibleName(QStringLiteral("结束期号"));
    connect(Combo1, &QComboBox::textActivated, this, [this](const QString& t) { pickRange(true, t); });
    connect(Combo2, &QComboBox::textActivated, this, [this](const QString& t) { pickRange(false, t); });
    Label7_3 = named(new QLabel(QStringLiteral("100")), QStringLiteral("Label7_3"));
    row->addWidget(new QLabel(QStringLiteral("分析从")));
    row->addWidget(Combo1);
    row->addWidget(new QLabel(QStringLiteral("期到")));
    row->addWidget(Combo2);
    row->addWidget(new QLabel(QStringLiteral("期成功情况")));
    row->addWidget(Label7_3);
    QPushButton* single = key("Command4", "单公式分析预测");
    connect(single, &QPushButton::clicked, this, &Form22::runSingleBacktest);
    QPushButton* multi = key("Command6", "多公式分析与预测");
    connect(multi, &QPushButton::clicked, this, &Form22::runMultiBacktest);
    row->addWidget(single);
    row->addWidget(multi);
    Option2_0 = named(new QRadioButton(QStringLiteral("图表")), QStringLiteral("Option2_0"));
    Option2_1 = named(new QRadioButton(QStringLiteral("图形")), QStringLiteral("Option2_1"));
    // Must precede the connection: showChart() uses the grid and the chart panel, which are
    // created further down.
    Option2_0->setChecked(true);
    // One connection is enough, since the two buttons exclude each other and switching either one
    // toggles this one.
    connect(Option2_0, &QRadioButton::toggled, this, [this](bool on) { showChart(!on); });
    row->addWidget(Option2_0);
    row->addWidget(Option2_1);
    row->addStretch();
    layout->addLayout(row);

    MSFlexGrid1 = named(new FlexGrid, QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setAccessibleName(QStringLiteral("公式分析结果"));  // what the two analyses above fill
    layout->addWidget(MSFlexGrid1, 1);
    // Holds the picture together with its legend, so showChart() hides or shows both at once.
    chartPanel_ = new QWidget;
    auto* chart = new QVBoxLayout(chartPanel_);
    chart->setContentsMargins(0, 0, 0, 0);
    Picture1 = named(new PictureBox, QStringLiteral("Picture1"));
    // A hidden chart is not laid out: a run drawn while the grid shows is drawn again at the
    // chart's real size once it is shown.
    Picture1->installEventFilter(this);
    chart->addWidget(Picture1, 1);
    chart->addWidget(new QLabel(QStringLiteral("说明：1为成功，0为失败")));
    layout->addWidget(chartPanel_, 1);
    return area;
}

void Form22::load()
{
    // A library that cannot be opened leaves the list empty; the start-up has told the user about
    // the database, and every library button says that nothing was stored.
    library_.open();
    refreshList();
    digit_setting_ = DigitSetting{};
    sort_choice_ = QStringLiteral("0");
    // No option is checked at first, so this raises the toggle signal, and killTypeSelected() then
    // fills replacement box 0 and picks the matching normalisation.
    selectKillType(1);
    kill_type_ = 1;
    kill_subtype_.clear();
    // Matches the view button checked while building, whose signal was not yet connected.
    showChart(false);
    setWindowTitle(kWindowTitle + QStringLiteral("--第") + state_.drawNumberText(state_.last_draw_index) +
                   QStringLiteral("期(总第") + QString::number(state_.draw_count) + QStringLiteral("期)") +
                   QString(10, u' ') + kProductTitle);
    fillRangeLists();
}

// May be called before the window is shown; the flag then stops showEvent() from placing it a
// second time.
void Form22::placeOnScreen(const QRect& available)
{
    placed_ = true;
    fitAndCentre(this, QSize(1240, 860), available);
}

// Places the window on its first showing only, so a position the user has chosen survives hiding
// and showing. Without a screen the flag stays unset and the next showing tries again.
void Form22::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (placed_) return;
    if (const QScreen* screen = this->screen()) placeOnScreen(screen->availableGeometry());
}

bool Form22::eventFilter(QObject* watched, QEvent* event)
{
    // Nothing is redrawn until a single-formula run exists. The event is still passed on, so the
    // picture box handles its own resize.
    if (watched == Picture1 && event->type() == QEvent::Resize && lastRun_) ZS(*lastRun_);
    return QWidget::eventFilter(watched, event);
}

// ---- keypad ----

void Form22::appendToFormula(const QString& text) { Text1->setText(Text1->text() + text); }

void Form22::wrapFormula(const QString& head, const QString& tail, int caretBeforeEnd)
{
    // Setting the text moves the caret to the end, so it is positioned afterwards. "Left" around
    // "12" gives "Left(12,3)", and 3 before the end is position 7, right behind "12".
    Text1->setText(head + Text1->text() + tail);
    Text1->setCursorPosition(int(Text1->text().size()) - caretBeforeEnd);
    // Brings the keyboard back to the box after a click on a key, so typing goes on at the caret.
    Text1->setFocus();
}

// ---- library ----

void Form22::tell(const QString& message)
{
    // An empty message is skipped, so callers can pass on each library result without testing it.
    if (!message.isEmpty()) MsgBox::show(this, message);
}

void Form22::refreshList()
{
    // Clearing also drops the selection and the current row, so formulas marked for a back-test
    // must be marked again afterwards.
    List1->clear();
    List1->addItems(library_.formulaTexts());
}

// Collects the editor's whole state as one library entry. Digits, kill type, subtype and sort
// value come from fields, because an import can set values there that the widgets do not show.
FormulaEntry Form22::currentEntry() const
{
    FormulaEntry e;
    e.text = Text1->text();
    e.name = Text5->text();
    e.digits = digit_setting_;
    e.killType = kill_type_;
    e.killSubtype = kill_subtype_;
    e.sortValue = sort_choice_;
    // The id is -1 when no option is checked, which becomes an absent value.
    e.normalisation = Option6->checkedId() >= 0 ? std::optional<int>(Option6->checkedId()) : std::nullopt;
    e.dropDecimals = Del_dot->isChecked();
    for (int k = 0; k <= 33; ++k) e.replacements[size_t(k)] = Text7[size_t(k)]->text();
    return e;
}

// Looks the clicked text up under the current kill type, so that type decides which entry is
// loaded. Text, name and normalisation are taken over and the other settings stay as they are. If
// nothing is found, the editor is unchanged.
void Form22::pickFormula(QListWidgetItem* item)
{
    if (!item) return;
    const auto found = library_.find(item->text(), kill_type_);
    if (!found) return;
    Text1->setText(found->text);
    Text5->setText(found->name);
    if (found->normalisation) {
        // button() gives null for a number outside 0 to 5, and the present choice then stays.
        if (QAbstractButton* option = Option6->button(*found->normalisation)) option->setChecked(true);
    }
}

void Form22::saveFormula()
{
    const LibraryResult r = library_.add(currentEntry());
    tell(r.message);
    // The list is read again only after a change was made, so a refused one keeps the user's
    // selection.
    if (r.done()) refreshList();
}

void Form22::modifyFormula()
{
    // The current row is a single one even when several are selected; with none, an empty text is
    // passed as the formula to change.
    QListWidgetItem* picked = List1->currentItem();
    const LibraryResult r = library_.modify(picked ? picked->text() : QString(), currentEntry());
    tell(r.message);
    if (r.done()) refreshList();
}

void Form22::deleteFormula()
{
    // The entry is described by the editor's contents, not by the rows selected in the list.
    const LibraryResult r = library_.remove(currentEntry());
    tell(r.message);
    if (r.done()) refreshList();
}

void Form22::importFormula()
{
    const QString path = FileDialogs::openFile(this, QStringLiteral("星渊罗盘公式导入"), state_.program_folder,
                                               QStringLiteral("All Files (*.txt)"));
    // An empty path means that no file was chosen, and nothing has been changed yet.
    if (path.isEmpty()) return;
    const ExchangeRead read = readExchangeFile(path);
    if (!read.ok) {
        tell(read.error);
        return;
    }
    // Changes the shared state, so a later export uses this type name in its line and in the
    // dialog title.
    if (read.formula.lotteryType) state_.lottery_type_name = *read.formula.lotteryType;
    QString error;
    // A library that fails to open is reported, but the formula that was read is still put into
    // the editor.
    if (!library_.openTyped(&error)) tell(QStringLiteral("公式库无法打开：") + error);
    refreshList();
    applyImported(read.formula);
}

// Order matters here, because setting widgets fires handlers that overwrite fields. Values from
// the file are therefore stored after the widget changes that would replace them, and parts the
// file does not hold keep their present values.
void Form22::applyImported(const ImportedFormula& m)
{
    Text1->setText(m.text);
    if (m.digits) {
        if (m.digits->mode == u"1") {
            JGQS->setChecked(true);
            if (m.digits->second == u"P") JGQS_QW_1->setChecked(true);
            if (m.digits->second == u"N") JGQS_QW_2->setChecked(true);
            JGQS_Ws->setText(m.digits->third);
        } else if (m.digits->mode == u"2") {
            Check11->setChecked(true);
            Text3->setText(m.digits->second);
            Text4->setText(m.digits->third);
        }
        // Must follow the widget changes: editing JGQS_Ws runs updateDigitSetting(), which
        // rebuilds this field from the widgets.
        digit_setting_ = *m.digits;
    }
    if (m.killType && *m.killType >= 1 && *m.killType <= 3) {
        // Goes before the subtype and the replacements, since selecting a type clears the subtype
        // and resets box 0. For type 2 the box first gets 16, and a replacement for 0 from the
        // file then overrides it.
        selectKillType(*m.killType);
        kill_type_ = *m.killType;
    }
    if (m.killSubtype) kill_subtype_ = *m.killSubtype;
    if (m.sortValue) sort_choice_ = *m.sortValue;
    // The keys index Text7 directly and must lie in 0 to 33.
    for (const auto& [k, text] : m.replacements) Text7[size_t(k)]->setText(text);
}

void Form22::exportFormula()
{
    const FormulaEntry entry = currentEntry();
    QString error;
    // Builds the line once before asking for a path, so an entry that cannot be exported is
    // reported without opening the dialog.
    if (!exchangeLine(entry, state_.lottery_type_name, &error)) {
        tell(error);
        return;
    }
    const QString path =
        FileDialogs::saveFile(this, state_.lottery_type_name + QStringLiteral("公式导出"),
                              state_.program_folder + u'/' + suggestedExportFileName(entry), QStringLiteral("导出公式(*.txt)"));
    if (path.isEmpty()) return;
    // A path that ends in a separator names a folder and has an empty file name.
    if (QFileInfo(path).fileName().isEmpty()) {
        tell(QStringLiteral("没有输入文件名"));
        return;
    }
    if (!writeExchangeFile(path, entry, state_.lottery_type_name, &error)) tell(QStringLiteral("公式没有导出：") + error);
}

// ---- settings ----

void Form22::selectKillType(int type)
{
    // A type without a button changes nothing.
    QAbstractButton* option = killTypes_->button(type);
    if (!option) return;
    // Checking an option that is already checked emits no signal, so the handler has to be called
    // directly in that case.
    if (option->isChecked())
        killTypeSelected(type);  // selecting the selected option applies its settings again
    else
        option->setChecked(true);
}

// Applies the defaults of a kill type, replacing the user's normalisation choice and box 0. Blue
// gets 16 and option 2, the remainder by 16; the two red types get 33 and option 0, the remainder
// by 33.
void Form22::killTypeSelected(int type)
{
    kill_type_ = type;
    kill_subtype_.clear();
    Text7[0]->setText(type == 2 ? QStringLiteral("16") : QStringLiteral("33"));
    Option6->button(type == 2 ? 2 : 0)->setChecked(true);
}

// Records the first way of taking digits, with "P" for the front and "N" for the back. The count
// is kept as typed, without a check.
void Form22::updateDigitSetting()
{
    digit_setting_.mode = QStringLiteral("1");
    if (JGQS_QW_1->isChecked()) digit_setting_.second = QStringLiteral("P");
    if (JGQS_QW_2->isChecked()) digit_setting_.second = QStringLiteral("N");
    digit_setting_.third = JGQS_Ws->text();
}

void Form22::showChart(bool chart)
{
    // The two views are switched in opposite directions, so exactly one of them is set visible.
    MSFlexGrid1->setVisible(!chart);
    chartPanel_->setVisible(chart);
}

FormulaShape Form22::selectedShape() const
{
    const int id = Option3->checkedId();
    // Button 5 gives shape 3. With no button checked the id is -1 and the result is None.
    return id >= 3 && id <= 8 ? FormulaShape(id - 2) : FormulaShape::None;
}

// Takes a snapshot of the widgets for one back-test, so later edits do not affect a result already
// stored in lastRun_.
KillSettings Form22::killSettings() const
{
    KillSettings s;
    const int type = killTypes_->checkedId();
    // Red also serves when no option is checked.
    s.killType = type == 2 ? KillType::Blue : type == 3 ? KillType::LastDigit : KillType::Red;
    s.takeParts = JGQS->isChecked();
    s.direction = JGQS_QW_1->isChecked() ? PartDirection::First
                  : JGQS_QW_2->isChecked() ? PartDirection::Last
                                           : PartDirection::None;
    s.partCount = JGQS_Ws->text();
    // Independent of takeParts: both are plain check boxes, so both ways of taking digits can be
    // on together.
    s.takeCharacters = Check11->isChecked();
    s.firstPosition = Text3->text();
    s.lastPosition = Text4->text();
    s.normalisation = Option6->checkedId() >= 0 ? std::optional<int>(Option6->checkedId()) : std::nullopt;
    s.dropDecimals = Del_dot->isChecked();
    for (int k = 0; k <= 33; ++k) s.replacements[size_t(k)] = Text7[size_t(k)]->text();
    return s;
}

}  // namespace xylp
