#include "reduction/ui/prize_check_window.h"

#include "platform/ui/accessible_kinds.h"
#include "platform/ui/announce.h"
#include "platform/ui/dialog_keys.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/list_combo.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/shell.h"
#include "platform/ui/virtual_grid.h"
#include "reduction/ui/progress_bar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace xylp {

namespace {
constexpr Colour kHighlight = rgb(0, 200, 200);
// The captions of the result's lines (Label5(0) .. Label5(4)).
constexpr const char* kResultCaptions[5] = {"一等奖：", "二等奖：", "三等奖：", "总计中奖：", "总中奖金额："};
}  // namespace

Form_zjcx::Form_zjcx(SharedState& state, QWidget* parent) : QWidget(parent), state_(state)
{
    setObjectName(QStringLiteral("Form_zjcx"));
    setWindowTitle(QStringLiteral("中奖查询"));
    // No close box: the window is closed with "关闭".
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowMinimizeButtonHint);

    auto* root = new QVBoxLayout(this);
    buildTopBar();
    auto* body = new QHBoxLayout;
    auto* left = new QWidget;
    auto* right = new QWidget;
    buildLeft(left);
    buildRight(right);
    body->addWidget(left);
    body->addWidget(right, 1);
    root->addLayout(body, 1);
    StatusBar1 = named(new QStatusBar, QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    for (int p = 0; p < 3; ++p) {
        panels_[size_t(p)] = named(new QLabel, QStringLiteral("Panel%1").arg(p + 1));
        quietLabel(panels_[size_t(p)]);
        StatusBar1->addWidget(panels_[size_t(p)], 1);
    }
    root->addWidget(StatusBar1);
    resize(980, 640);
    load();
    // Enter runs the check: the window's one action on what the user typed or chose.
    setDialogDefault(this, findChild<QPushButton*>(QStringLiteral("中奖查询")));
    // 关闭 is the window's only way out: Escape presses it.
    setDialogClose(this, findChild<QPushButton*>(QStringLiteral("关闭")));
}

void Form_zjcx::buildTopBar()
{
    auto* bar = new QHBoxLayout;
    Combo1 = named(new ListCombo, QStringLiteral("Combo1"));
    Combo3 = named(new QComboBox, QStringLiteral("Combo3"));
    auto* run = captionButton(QStringLiteral("中奖查询"));
    auto* save = captionButton(QStringLiteral("保存结果"));
    auto* help = captionButton(QStringLiteral("帮助"));  // no action
    auto* close = captionButton(QStringLiteral("关闭"));
    bar->addWidget(new QLabel(QStringLiteral("开奖期数:")));
    bar->addWidget(Combo1);
    bar->addWidget(new QLabel(QStringLiteral("查询范围:")));
    bar->addWidget(Combo3);
    for (QPushButton* b : {run, save, help, close}) bar->addWidget(b);
    bar->addStretch();
    static_cast<QVBoxLayout*>(layout())->addLayout(bar);
    connect(Combo1, &QComboBox::activated, this, &Form_zjcx::drawChosen);
    connect(Combo3, &QComboBox::activated, this, &Form_zjcx::highlight);
    connect(run, &QPushButton::clicked, this, &Form_zjcx::check_prizes);
    connect(save, &QPushButton::clicked, this, &Form_zjcx::save_prize_report);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void Form_zjcx::buildLeft(QWidget* host)
{
    auto* box = new QVBoxLayout(host);
    box->setContentsMargins(0, 0, 0, 0);
    Text1 = named(new QLineEdit, QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("开奖号码"));  // the draw checked against, as the boxes below set it
    box->addWidget(Text1);

    auto* frame = new QGroupBox;
    auto* grid = new QGridLayout(frame);
    for (int k = 0; k < 7; ++k) {
        const QString caption = k < 6 ? QStringLiteral("红球号码%1").arg(k + 1) : QStringLiteral("蓝球号码：");
        grid->addWidget(new QLabel(caption), k, 0);
        Combo2[size_t(k)] = named(new QComboBox, QStringLiteral("Combo2_%1").arg(k));
        Combo2[size_t(k)]->setEditable(true);
        Combo2[size_t(k)]->setInsertPolicy(QComboBox::NoInsert);
        grid->addWidget(Combo2[size_t(k)], k, 1);
        connect(Combo2[size_t(k)], &QComboBox::activated, this, &Form_zjcx::numberChosen);
    }
    for (int i = 0; i < 5; ++i) {
        grid->addWidget(new QLabel(QString::fromUtf8(kResultCaptions[i])), i, 2);
        Label5[size_t(i)] = named(new QLabel(QStringLiteral("0")), QStringLiteral("Label5_%1").arg(i));
        quietLabel(Label5[size_t(i)]);  // the check tells its result once (check_prizes)
        grid->addWidget(Label5[size_t(i)], i, 3);
    }
    QFont big = Label5[4]->font();
    big.setBold(true);
    big.setPointSize(12);
    Label5[4]->setFont(big);
    Label5[4]->setStyleSheet(QStringLiteral("color: rgb(255,0,0)"));
    box->addWidget(frame);

    MSFlexGrid2 = named(new FlexGrid, QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->setMinimumHeight(200);
    MSFlexGrid2->setAccessibleName(QStringLiteral("中奖奖金表"));  // each level's prize; no label stands by it
    box->addWidget(MSFlexGrid2);
    amountEditor_ = named(new QLineEdit(MSFlexGrid2->viewport()), QStringLiteral("Text2"));
    amountEditor_->hide();
    connect(MSFlexGrid2, &FlexGrid::Click, this, &Form_zjcx::prizeTableClicked);
    MSFlexGrid2->installEventFilter(this);
    amountEditor_->installEventFilter(this);
    connect(amountEditor_, &QLineEdit::textChanged, this,
            [this](const QString& text) { MSFlexGrid2->setTextMatrix(editedRow_, 2, text); });
    box->addStretch();
}

void Form_zjcx::buildRight(QWidget* host)
{
    auto* box = new QVBoxLayout(host);
    box->setContentsMargins(0, 0, 0, 0);
    ProgressBar1 = named(new QProgressBar, QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    box->addWidget(ProgressBar1);
    MSFlexGrid1 = named(new VirtualGrid, QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setAccessibleName(QStringLiteral("中奖查询结果"));
    MSFlexGrid1->setHeaders({QStringLiteral("注号"), QStringLiteral("中奖号码"), QStringLiteral("中奖级别"),
                             QStringLiteral("中奖奖金(元)")});
    MSFlexGrid1->setColWidth(1, 3600);
    MSFlexGrid1->setColWidth(2, 1500);
    box->addWidget(MSFlexGrid1, 1);
}

void Form_zjcx::load()
{
    for (int k = 0; k < 7; ++k) {
        const int last = k < 6 ? state_.number_space_size : state_.special_last_number;
        for (int n = 1; n <= last; ++n) Combo2[size_t(k)]->addItem(QString::number(n));
    }
    const int L = state_.last_draw_index;
    if (L >= 1 && L <= state_.draw_count) showDraw(L);
    Combo3->addItem(QStringLiteral("所有奖项"));
    for (int l = 1; l <= kPrizeLevels; ++l) Combo3->addItem(prizeLevelName(l));
    Combo1->addItems(state_.drawNumberTexts(1, state_.draw_count, true));
    Combo1->setCurrentIndex(L >= 1 ? state_.draw_count - L : -1);
    buildPrizeTable();
}

void Form_zjcx::buildPrizeTable()
{
    MSFlexGrid2->setCols(3);
    MSFlexGrid2->setRows(kPrizeLevels + 1);
    MSFlexGrid2->setTextMatrix(0, 0, QStringLiteral("中奖级别"));
    MSFlexGrid2->setTextMatrix(0, 1, QStringLiteral("号码个数"));
    MSFlexGrid2->setTextMatrix(0, 2, QStringLiteral("中奖奖金(元)"));
    for (int r = 1; r <= kPrizeLevels; ++r) {
        const PrizeTableRow& row = kPrizeTableDefaults[size_t(r - 1)];
        MSFlexGrid2->setTextMatrix(r, 0, QString::fromUtf8(row.level));
        MSFlexGrid2->setTextMatrix(r, 1, QString::fromUtf8(row.hits));
        MSFlexGrid2->setTextMatrix(r, 2, QString::fromUtf8(row.amount));
    }
    MSFlexGrid2->setColWidth(1, 1500);
    MSFlexGrid2->setColWidth(2, 1300);
    // A column keeps its width unless the face in use needs more to show one of its texts whole
    // ("2+1或1+1或0+1"); the grid is then as wide as its columns.
    for (int c = 0; c < 3; ++c) {
        int needed = MSFlexGrid2->ColWidth(c);
        for (int r = 0; r <= kPrizeLevels; ++r)
            needed = std::max(needed, MSFlexGrid2->textWidthTwips(MSFlexGrid2->TextMatrix(r, c)));
        MSFlexGrid2->setColWidth(c, needed);
    }
    MSFlexGrid2->setMinimumWidth(MSFlexGrid2->horizontalHeader()->length() + 2 * MSFlexGrid2->frameWidth());
}

void Form_zjcx::drawChosen()
{
    const QString wanted = Combo1->currentText();
    for (int d = std::max(1, state_.first_draw_index); d <= state_.last_draw_index; ++d) {
        if (state_.drawNumberText(d) != wanted) continue;
        showDraw(d);
        return;
    }
}

void Form_zjcx::showDraw(int d)
{
    std::array<int, 6> reds{};
    for (int k = 0; k < 6; ++k) {
        reds[size_t(k)] = state_.red(d, k + 1);
        Combo2[size_t(k)]->setEditText(QString::number(reds[size_t(k)]));
    }
    Combo2[6]->setEditText(QString::number(state_.blue(d)));
    Text1->setText(drawText(reds, state_.blue(d)));
}

void Form_zjcx::numberChosen()
{
    QStringList reds;
    for (int k = 0; k < 6; ++k) reds << Combo2[size_t(k)]->currentText();
    Text1->setText(reds.join(u' ') + QStringLiteral(" + ") + Combo2[6]->currentText());
}

void Form_zjcx::prizeTableClicked() { editAmount(); }

bool Form_zjcx::editAmount(const QString& typed)
{
    const int row = MSFlexGrid2->Row();
    if (MSFlexGrid2->Col() != 2 || row < 1 || row > 3) return false;
    editedRow_ = row;
    amountBefore_ = MSFlexGrid2->TextMatrix(row, 2);
    const QModelIndex cell = MSFlexGrid2->model()->index(row, 2);
    amountEditor_->setGeometry(MSFlexGrid2->visualRect(cell));
    amountEditor_->blockSignals(true);
    amountEditor_->setText(amountBefore_);
    amountEditor_->blockSignals(false);
    amountEditor_->show();
    amountEditor_->raise();
    amountEditor_->setFocus();
    if (!typed.isEmpty()) amountEditor_->setText(typed);
    // An edit of the cell's text: the caret after it, where typing goes on.
    amountEditor_->setModified(true);
    amountEditor_->end(false);
    return true;
}

void Form_zjcx::endAmountEdit(bool keep)
{
    if (!keep) amountEditor_->setText(amountBefore_);
    MSFlexGrid2->setFocus(Qt::OtherFocusReason);
    amountEditor_->hide();
}

bool Form_zjcx::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == amountEditor_ && event->type() == QEvent::FocusOut) {
        // The edit ends as the focus leaves the box for another control, whatever moved it (Tab, a
        // click, a mnemonic); the amount stays as typed. Left open, the box would be a stop of its
        // own over the table, where an Escape meant for the window puts the amount back instead.
        // The window losing the keyboard for a while (another window, a popup) keeps it open.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) amountEditor_->hide();
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool enter = plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
    if (watched == amountEditor_) {
        // Enter keeps the amount typed, Escape puts back the one the cell had.
        if (!enter && !(plain && key->key() == Qt::Key_Escape)) return false;
        endAmountEdit(enter);
        return true;
    }
    if (watched != MSFlexGrid2 || !plain || !MSFlexGrid2->currentIndex().isValid()) return false;
    // On a cell of the table the user picked: F2 or Enter opens the amount box with the amount,
    // a digit opens it with that digit in place of the amount.
    const QString text = key->text();
    const bool digit = text.size() == 1 && text[0] >= u'0' && text[0] <= u'9';
    if (key->key() != Qt::Key_F2 && !enter && !digit) return false;
    return editAmount(digit ? text : QString());
}

void Form_zjcx::check_prizes()
{
    // The count is read afresh at every check: another list may have been made meanwhile.
    state_.prize_check_ticket_count = state_.ticket_count;
    if (state_.prize_check_ticket_count == 0) {
        MsgBox::show(this, QStringLiteral("无投注结果!"), MsgBox::Buttons::Ok, MsgBox::Icon::None, kProductTitle);
        return;
    }
    const std::optional<DrawnNumbers> draw = parseDrawText(Text1->text());
    if (!draw) {
        MsgBox::show(this, QStringLiteral("开奖号码有误：") + Text1->text(), MsgBox::Buttons::Ok,
                     MsgBox::Icon::Warning, kProductTitle);
        return;
    }
    std::array<QString, kPrizeLevels> amountTexts;
    for (int r = 1; r <= kPrizeLevels; ++r) amountTexts[size_t(r - 1)] = MSFlexGrid2->TextMatrix(r, 2);

    highlighted_.clear();
    MSFlexGrid1->setSource({});
    texts_.clear();
    const GenerationProgress progress = barProgress(ProgressBar1);
    checkedFile_ = state_.ticket_file_path;
    const bool checked =
        check_.run(checkedFile_, state_.prize_check_ticket_count, *draw, readPrizeAmounts(amountTexts), progress);
    if (!checked) MsgBox::show(this, check_.error(), MsgBox::Buttons::Ok, MsgBox::Icon::Warning, kProductTitle);
    texts_.reset(&check_, checkedFile_);
    showWinners();
    if (!checked) return;
    // The result as the frame and the status bar show it, every level in its order, then the totals:
    // told once by the control the check was run from.
    QStringList result;
    for (int i = 0; i < 3; ++i) result << QString::fromUtf8(kResultCaptions[i]) + Label5[size_t(i)]->text();
    for (const QLabel* panel : panels_) result << panel->text();
    for (int i = 3; i < 5; ++i) result << QString::fromUtf8(kResultCaptions[i]) + Label5[size_t(i)]->text();
    announceResult(this, result.join(u' '));
}

void Form_zjcx::showWinners()
{
    VirtualGrid::Source source;
    source.rows = check_.winning_ticket_count();
    source.text = [this](long long i, int col) -> QString {
        const size_t w = size_t(i);
        switch (col) {
        case 0: return QString::number(check_.winners()[w].record);
        case 1: return texts_.text(w);
        case 2: return check_.levelText(w);
        default: return check_.amountText(w);
        }
    };
    source.background = [this](long long i, int) -> Colour {
        return !highlighted_.isEmpty() && check_.levelText(size_t(i)).trimmed().startsWith(highlighted_) ? kHighlight : 0;
    };
    MSFlexGrid1->setSource(std::move(source));
    for (int l = 1; l <= 3; ++l) Label5[size_t(l - 1)]->setText(check_.counterText(l));
    Label5[3]->setText(check_.winnersText());
    Label5[4]->setText(check_.totalText());
    for (int l = 4; l <= 6; ++l) panels_[size_t(l - 4)]->setText(check_.statusText(l));
}

void Form_zjcx::highlight()
{
    highlighted_ = Combo3->currentText();
    MSFlexGrid1->refresh();
}

QString Form_zjcx::reportPath() const { return state_.path(QStringLiteral("tzh/zj_data.txt")); }

void Form_zjcx::save_prize_report()
{
    QString error;
    const QString path = reportPath();
    // The report's tickets come from the checked file: a file replaced since would pair another
    // list's tickets with this check's levels.
    if (check_.winning_ticket_count() > 0 && texts_.fileReplaced())
        error = QStringLiteral("投注文件在查询后已被替换，请重新查询。");
    if (!error.isEmpty() || !writePrizeReport(path, check_, checkedFile_, &error)) {
        MsgBox::show(this, QStringLiteral("中奖结果没有保存。\n") + error, MsgBox::Buttons::Ok, MsgBox::Icon::Warning,
                     kProductTitle);
        return;
    }
    if (!Shell::open(path, &error))
        MsgBox::show(this, error, MsgBox::Buttons::Ok, MsgBox::Icon::Warning, kProductTitle);
}

}  // namespace xylp
