/*
 * Scores the 33 red numbers by nine adjustable weights and shows them in a grid that can be
 * sorted, queried and saved as a report. The weights, omissions and scores live in the
 * SharedState, while the controls show them and the spin buttons write the weights back. A changed
 * weight does not touch the grid until rescore() runs, which computes the omissions, then the
 * scores, then refills the grid. The report is taken from the grid's cells, so it follows the
 * order on screen.
 */
#include "numbers/ui/scoring_window.h"

#include "charts/template/chart_series.h"
#include "core/ball_place_name.h"
#include "core/current_omission.h"
#include "numbers/scoring_report.h"
#include "numbers/scoring_rules.h"
#include "numbers/scoring_weights.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/shell.h"
#include "platform/ui/up_down.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace xylp {

namespace {
// The list is built at the first call and reused after that. The caption of rule k is at k - 1.
const QStringList& ruleCaptions()
{
    static const QStringList captions = {
        QStringLiteral("1、与其邻近的形出现加"),
        QStringLiteral("2、在40个周期内，出现相同遗漏值的则每次加"),
        QStringLiteral("3、超过近期顶部加"),
        QStringLiteral("4、上期超过近期顶部加"),
        QStringLiteral("5、创出新底后加"),
        QStringLiteral("6、上涨到近期顶部，且必须为双顶则加"),
        QStringLiteral("7、久盘后下跌加"),
        QStringLiteral("8、下跌到近期底部加"),
        QStringLiteral("9、下跌到近期次底部加"),
    };
    return captions;
}

// The weight boxes of rules 1..9.
const std::array<const char*, 9> kWeightBoxNames{"Text12", "Text11", "Text10", "Text4", "Text5",
                                                  "Text6",  "Text7",  "Text8",  "Text9"};

// The text quotes the nine parameters, the range -10 to 10, the 分数 header and the save button's
// caption, so a change to one of those in the code has to be made here too.
const QString kScoringHelpText = QStringLiteral(
    "说明：‘罗盘评分’根据罗盘曲线的走势情况，把每个号码按其征进行评分。在这里每个号码有9个参数给其打分，"
    "调整每个参数的值所得到的评分结果不同。每个参数可在-10-10之间变化,大家在使用时可根据具体情况调整参数。"
    "在具体选号时可单击表头‘分数’处让分数按降序排列，分数高的号码是重点关注的号码，分数低的号码可删去。"
    "但并不是绝对的。单击‘保存本期评分数据’按钮可将本期的号码分数保存下来可作盘后分析之用。"
    "‘罗盘评分’终级目标是让中奖号码都出现在分数值高的号码上。");

// Serves both as the count of data rows and as the highest red number, so the per-number tables in
// the shared state are read up to index 33.
constexpr int kScoreRows = 33;
constexpr Colour kScoreQueryColour = rgb(200, 200, 255);
constexpr Colour kScoreRed = rgb(255, 0, 0);
}  // namespace

// mainWindow may be null; close_window() checks it. The controls must be built before load(),
// which writes into them.
Form7::Form7(SharedState& state, QWidget* mainWindow, QWidget* parent)
    : QWidget(parent), state_(state), main_(mainWindow)
{
    setObjectName(QStringLiteral("Form7"));
    buildControls();
    load();
}

void Form7::buildControls()
{
    resize(820, 600);
    MSFlexGrid1 = new FlexGrid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setAccessibleName(QStringLiteral("红球评分表"));  // each red number's score
    MSFlexGrid1->setGeometry(8, 8, 380, 584);
    MSFlexGrid1->hide();
    // The column is read when the click arrives. The clicked row is not checked here, so the
    // handler itself does not limit sorting to the header.
    connect(MSFlexGrid1, &FlexGrid::Click, this, [this] { sortByColumn(MSFlexGrid1->Col()); });

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(396, 8, 416, 404);
    buildRuleRows();
    buildButtons();

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setGeometry(396, 418, 416, 136);

    closeButton = new QPushButton(QStringLiteral("关闭"), this);
    closeButton->setObjectName(QStringLiteral("close"));
    closeButton->setStyleSheet(QStringLiteral("background-color: rgb(0, 255, 255);"));
    closeButton->setGeometry(732, 562, 80, 30);
    connect(closeButton, &QPushButton::clicked, this, &Form7::close_window);
}

void Form7::buildRuleRows()
{
    constexpr int unitRight = 408, unitWidth = 24, boxWidth = 44, arrowsWidth = 20, height = 22;
    for (int k = 1; k <= 9; ++k) {
        // Rows are 26 pixels apart: rule 9 starts at 20 + 8 * 26 = 228 and ends at 250, just above
        // the buttons at 262.
        const int y = 20 + (k - 1) * 26;
        auto* caption = new QLabel(ruleCaptions()[k - 1], Frame2);
        caption->setObjectName(QStringLiteral("ruleLabel_%1").arg(k));

        auto* box = new QLineEdit(Frame2);
        box->setObjectName(QString::fromLatin1(kWeightBoxNames[size_t(k - 1)]));
        box->setReadOnly(true);  // only the spin buttons and the restore change a weight
        box->setAlignment(Qt::AlignCenter);
        weightBoxes_[size_t(k - 1)] = box;

        auto* spinButton = new UpDown(Frame2);
        spinButton->setObjectName(QStringLiteral("UpDown%1").arg(k));
        spinButton->setRange(-10, 10);
        spinButton->setSingleStep(1);
        spins_[size_t(k - 1)] = spinButton;
        // k is captured by value, so each spin button keeps its own rule number after the loop has
        // moved on.
        connect(spinButton, &QSpinBox::valueChanged, this, [this, k](int v) { spinChanged(k, v); });

        auto* unit = new QLabel(QStringLiteral("分"), Frame2);
        unit->setObjectName(QStringLiteral("unitLabel_%1").arg(k));

        // From the frame's right edge: "分", the arrows right beside the weight box they step, the
        // box, and the caption in the room left.
        unit->setGeometry(unitRight - unitWidth, y, unitWidth, height);
        // Each position is read from the control placed before it, so this order must stay. The
        // unit starts at 384, the arrows at 384 - 6 - 20 = 358, the box at 314, and the caption
        // gets 314 - 2 - 8 = 304 pixels.
        spinButton->setGeometry(unit->x() - 6 - arrowsWidth, y, arrowsWidth, height);
        box->setGeometry(spinButton->x() - boxWidth, y, boxWidth, height);
        caption->setGeometry(8, y, box->x() - 2 - 8, height);
    }
}

void Form7::buildButtons()
{
    auto button = [this](const QString& name, const QString& caption, QRect at) {
        auto* b = new QPushButton(caption, Frame2);
        b->setObjectName(name);
        b->setGeometry(at);
        return b;
    };
    connect(button(QStringLiteral("调整参数后重新评分"), QStringLiteral("调整参数后重新评分"), {8, 262, 170, 28}),
            &QPushButton::clicked, this, &Form7::rescore);
    connect(button(QStringLiteral("恢复默认参数"), QStringLiteral("恢复默认参数"), {184, 262, 108, 28}),
            &QPushButton::clicked, this, &Form7::restoreDefaults);
    connect(button(QStringLiteral("设为默认参数"), QStringLiteral("设为默认参数"), {298, 262, 108, 28}),
            &QPushButton::clicked, this, &Form7::storeDefaults);
    connect(button(QStringLiteral("保存本期评分数据"), QStringLiteral("保存本期评分数据"), {8, 296, 170, 28}),
            &QPushButton::clicked, this, &Form7::save_score_report);

    QFont bold = font();
    bold.setBold(true);
    for (int i = 0; i < 6; ++i) {
        auto* combo = new QComboBox(Frame2);
        combo->setObjectName(QStringLiteral("Combo1_%1").arg(i));
        // Editable, so the text may be something outside the list of 1 to 33; query() has to cope
        // with that.
        combo->setEditable(true);
        combo->setFont(bold);
        combo->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
        combo->setGeometry(8 + i * 66, 332, 60, 26);
        for (int n = 1; n <= kScoreRows; ++n) combo->addItem(QString::number(n));
        Combo1[size_t(i)] = combo;
        combo->setAccessibleName(ballPlaceName(i + 1));  // the reds whose scores are queried
    }
    connect(button(QStringLiteral("查询分数情况"), QStringLiteral("查询号码的分数"), {8, 366, 170, 28}),
            &QPushButton::clicked, this, &Form7::query);
}

void Form7::load()
{
    showWeights(true);
    // Proposes the six reds of the newest draw for the query. Nothing is highlighted until the
    // query button is pressed.
    for (int i = 0; i < 6; ++i) Combo1[size_t(i)]->setCurrentText(plainText(state_.red(state_.last_draw_index, i + 1)));
    Label1->setText(kScoringHelpText);
    MSFlexGrid1->show();
    setWindowTitle(chartCaptionTitled(state_, QStringLiteral("罗盘评分")));
    rescore();
}

// Copies the weights from the shared state to the boxes and, if spinsToo is set, to the spin
// buttons.
void Form7::showWeights(bool spinsToo)
{
    for (int k = 1; k <= 9; ++k) {
        const double w = state_.score_weights[size_t(k)];
        weightBox(k)->setText(plainText(w));
        if (!spinsToo) continue;
        // Without the blocker, setValue() would run spinChanged(), which would write the
        // whole-number value back over the weight.
        QSignalBlocker quiet(spin(k));
        // The cast drops the fraction and the spin button clamps to -10 to 10. A weight of 2.5
        // reads 2.5 in the box while the button holds 2, so the next step up makes the weight 3.
        spin(k)->setValue(int(w));
    }
}

// Changes the weight in the shared state at once, but neither rescores nor stores it as a default;
// those are separate buttons. The weight is read back from the box, so both hold the same value.
void Form7::spinChanged(int k, int value)
{
    weightBox(k)->setText(QString::number(value));
    state_.score_weights[size_t(k)] = readLenient(weightBox(k)->text());
}

void Form7::Zqs_ps() { computeCurrentOmission(state_); }

// The qualified name is needed: plain GlFx would find this method itself, which takes no
// arguments.
void Form7::GlFx() { state_.number_scores = xylp::GlFx(state_, scoreCurve(state_)); }

// Refills the whole grid in number order, so a sort made earlier is lost. Redrawing is off until
// the end so that the half-filled grid is not shown.
void Form7::ms4()
{
    FlexGrid* g = MSFlexGrid1;
    g->setRedraw(false);
    g->Clear();
    g->setRows(kScoreRows);
    g->setCols(5);
    g->setFixedRows(1);
    const QStringList headers{QStringLiteral("位置"), QStringLiteral("号码"), QStringLiteral("分数"),
                              QStringLiteral("遗漏值"), QStringLiteral("尾数")};
    // Converts pixels to twips at 15 a pixel: 380 pixels give 5700. Integer division makes two
    // columns of 950 and three of 814, together 4342, so part of the width stays free.
    const int width = g->width() * 15;
    const std::array<int, 5> divisors{6, 6, 7, 7, 7};
    for (int c = 0; c < 5; ++c) {
        g->setTextMatrix(0, c, headers[c]);
        g->setCellAlignment(0, c, CellAlign::CenterTop);
        g->setColWidth(c, width / divisors[size_t(c)]);
    }
    // One more row than there are numbers, for the fixed header at row 0; number n then starts in
    // row n.
    g->setRows(kScoreRows + 1);
    for (int n = 1; n <= kScoreRows; ++n) {
        // Position and number are equal here but part ways after a sort, when the number moves
        // with its row. The last cell is the final digit, so 30 gives 0.
        const QStringList cells{QString::number(n), QString::number(n), state_.number_scores[size_t(n)].text(),
                                state_.current_omission[size_t(n)].text(), QString::number(n % 10)};
        for (int c = 0; c < 5; ++c) {
            g->setTextMatrix(n, c, cells[c]);
            g->setCellAlignment(n, c, CellAlign::CenterTop);
        }
        g->setCellForeColor(n, 1, kScoreRed);
    }
    g->setRedraw(true);
}

// ms4() reads the scores that GlFx() assigns, so it has to come last.
void Form7::rescore()
{
    Zqs_ps();
    GlFx();
    ms4();
}

// Also overwrites the stored defaults with the built-in ones. The grid is rescored even if storing
// fails; the result tells just whether the storing worked.
bool Form7::restoreDefaults()
{
    for (int k = 1; k <= 9; ++k) state_.score_weights[size_t(k)] = kDefaultScoreWeights[size_t(k - 1)];
    showWeights(true);
    const bool stored = storeDefaults();
    rescore();
    return stored;
}

// Stores the weights as they stand in the shared state. On failure the user is told and the
// weights in memory stay in use.
bool Form7::storeDefaults()
{
    QString error;
    if (storeScoreWeights(state_, &error)) return true;
    warn(error);
    return false;
}

void Form7::query()
{
    FlexGrid* g = MSFlexGrid1;
    const int rows = std::min(g->Rows() - 1, kScoreRows);
    // Resets the four columns first, so that rows marked by an earlier query do not stay marked.
    for (int r = 1; r <= rows; ++r) {
        for (int c = 0; c <= 3; ++c) g->setCellBackColor(r, c, 0);
    }
    for (QComboBox* combo : Combo1) {
        bool isNumber = false;
        const double chosen = combo->currentText().trimmed().toDouble(&isNumber);
        // Empty or non-numeric text is skipped. A number such as 40 passes but matches no row, and
        // the same number in two boxes marks its row twice with the same colour.
        if (!isNumber) continue;
        for (int r = 1; r <= rows; ++r) {
            // Compares with the number column and not with the row index, because sorting moves
            // the numbers to other rows.
            if (readLenient(g->TextMatrix(r, 1)) != chosen) continue;
            for (int c = 0; c <= 3; ++c) g->setCellBackColor(r, c, kScoreQueryColour);
        }
    }
}

void Form7::sortByColumn(int col)
{
    FlexGrid* g = MSFlexGrid1;
    if (col < 0 || col >= g->Cols() || g->Rows() < 2) return;
    // Selects every data row in the one column, which gives Sort() its range and its key and
    // leaves out the header.
    g->setRow(1);
    g->setRowSel(g->Rows() - 1);
    g->setCol(col);
    g->setColSel(col);
    g->Sort(GridSort::GenericDescending);
    // The sort carries column 0 along with its row, so the positions are written anew: if number
    // 12 has the top score, its row comes first still marked 12 and becomes 1 here.
    for (int r = 1; r <= kScoreRows && r < g->Rows(); ++r) {
        g->setTextMatrix(r, 0, QString::number(r));
        g->setCellAlignment(r, 0, CellAlign::CenterTop);
    }
}

// Returns the cells as shown, without the header row and in the current sort order.
std::vector<QStringList> Form7::gridRows() const
{
    std::vector<QStringList> rows;
    for (int r = 1; r < MSFlexGrid1->Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < 5; ++c) cells << MSFlexGrid1->TextMatrix(r, c);
        rows.push_back(cells);
    }
    return rows;
}

bool Form7::save_score_report()
{
    QString error;
    if (!writeScoreReport(state_, gridRows(), &error)) {
        warn(error);
        return false;
    }
    // Reached only once the report is written, so false from here means that the file exists but
    // could not be opened.
    if (!Shell::open(scoreReportPath(state_), &error)) {
        warn(error);
        return false;
    }
    return true;
}

void Form7::close_window()
{
    QWidget::close();
    if (main_) {
        main_->show();
        // show() does nothing for a window that is already visible, so raising and activating are
        // needed to bring it to the front.
        main_->raise();
        main_->activateWindow();
    }
}

void Form7::warn(const QString& text)
{
    MsgBox::show(this, text, MsgBox::Buttons::Ok, MsgBox::Icon::Warning, QStringLiteral("系统提示"));
}

}  // namespace xylp
