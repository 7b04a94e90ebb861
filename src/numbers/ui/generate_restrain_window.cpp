/*
 * Counts how the reds 1 to 33 relate, in the next draw or within the same draw, and shows each
 * count as a grid; the two grids lie in one place and the radio buttons choose which is visible.
 * Each kind has a computing step that stores a table in a member and a filling step that writes it
 * to its grid, so computing must come first. The constructor runs both pairs of steps, while a
 * query repeats only the pair for the checked option. Row marking follows the filling of the first
 * grid, since filling starts by clearing it.
 */
#include "numbers/ui/generate_restrain_window.h"

#include "numbers/ui/kline_controls.h"
#include "core/draw_range_lists.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/option_change.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

namespace xylp {

// The flags make this a separate window even with a parent, and they name the minimise and close
// buttons but not maximise: the controls have fixed places and would not follow a larger size.
Form5::Form5(SharedState& state, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint),
      state_(state)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("罗盘生克"));
    resize(twipsToPixels(12000), twipsToPixels(8400));

    auto* queryLine = make<QFrame>(this, QStringLiteral("Frame1"), twipsRect(120, 60, 8600, 560));
    auto* from = make<QLabel>(queryLine, QStringLiteral("Label3"), twipsRect(100, 140, 300, 300));
    from->setText(QStringLiteral("从"));
    Combo1 = make<QComboBox>(queryLine, QStringLiteral("Combo1"), twipsRect(420, 100, 1500, 380));
    auto* to = make<QLabel>(queryLine, QStringLiteral("Label4"), twipsRect(2000, 140, 550, 300));
    to->setText(QStringLiteral("期到"));
    Combo2 = make<QComboBox>(queryLine, QStringLiteral("Combo2"), twipsRect(2560, 100, 1500, 380));
    auto* after = make<QLabel>(queryLine, QStringLiteral("Label5"), twipsRect(4150, 140, 2600, 300));
    after->setText(QStringLiteral("期出现的相生相克情况"));
    // Editable, so a draw number can be typed as well as picked; query() interprets the text, not
    // the selected item.
    for (QComboBox* c : {Combo1, Combo2}) c->setEditable(true);
    Combo1->setAccessibleName(QStringLiteral("起始期号"));  // 从 [a] 期到 [b] 期出现的相生相克情况
    Combo2->setAccessibleName(QStringLiteral("结束期号"));
    auto* ask = make<QPushButton>(queryLine, QStringLiteral("查询"), twipsRect(6900, 80, 1100, 420));
    ask->setText(QStringLiteral("查询"));
    connect(ask, &QPushButton::clicked, this, [this] { query(); });

    auto* modes = make<QFrame>(this, QStringLiteral("Frame2"), twipsRect(8800, 60, 3000, 560));
    Option1 = make<QRadioButton>(modes, QStringLiteral("Option1"), twipsRect(100, 120, 1400, 330));
    Option1->setText(QStringLiteral("下期生克"));
    Option2 = make<QRadioButton>(modes, QStringLiteral("Option2"), twipsRect(1500, 120, 1400, 330));
    Option2->setText(QStringLiteral("同期生克"));
    // Checked before the change handlers are connected, so the handlers do not run for it; sjlb()
    // and sjlb1() set the first visibility.
    Option1->setChecked(true);

    MSFlexGrid1 = make<FlexGrid>(this, QStringLiteral("MSFlexGrid1"), twipsRect(120, 700, 11700, 6300));
    MSFlexGrid2 = make<FlexGrid>(this, QStringLiteral("MSFlexGrid2"), twipsRect(120, 700, 11700, 6300));
    // One grid in one place for each option: named by what the option counts.
    MSFlexGrid1->setAccessibleName(QStringLiteral("下期生克表"));
    MSFlexGrid2->setAccessibleName(QStringLiteral("同期生克表"));
    // Switching only swaps the grids. Neither table is recomputed, so each keeps the result of its
    // own last calculation.
    onOptionChange(Option1, this, [this] {
        MSFlexGrid1->show();
        MSFlexGrid2->hide();
    });
    onOptionChange(Option2, this, [this] {
        MSFlexGrid2->show();
        MSFlexGrid1->hide();
    });
    Label2 = make<QLabel>(this, QStringLiteral("Label2"), twipsRect(120, 7050, 11700, 560));
    Label2->setWordWrap(true);
    // The pair lists run to many lines on a long history: they wrap and scroll in their place.
    auto* pairs = Label1_scroll = make<QScrollArea>(this, QStringLiteral("Label1_scroll"), twipsRect(120, 7620, 11700, 700));
    pairs->setFrameShape(QFrame::NoFrame);
    pairs->setAccessibleName(QStringLiteral("相生相克号码"));
    pairs->setWidgetResizable(true);
    pairs->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent because setWidget() below hands it to the scroll area, which then
    // owns it.
    Label1 = new QLabel;
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pairs->setWidget(Label1);

    // Load.
    Label2->setText(QStringLiteral("使用说明：'罗盘生克'是指号码间的相生和相克关系。其原理是对当期号码对应位在下一期的出现号码情况做以统计。"
                                   "相生号码是指出现最多的号码，在使用中可当作胆码看待。相克号码为出现最少的号码，在使用中可当作杀码看待。"));
    MSFlexGrid2->hide();
    // `qhxz`: the boxes list the analysis window; the pair range is 1 .. last_draw_index.
    const DrawRangeLists lists = xylp::qhxz(state_, QhxzVariant::C);
    for (QComboBox* c : {Combo1, Combo2}) c->addItems(lists.items);
    // Set after addItems(), since filling an empty combo box selects its first item and would
    // replace the text.
    Combo1->setCurrentText(lists.fromText);
    Combo2->setCurrentText(lists.toText);
    range_from_ = 1;
    range_to_ = state_.last_draw_index;
    JxGc();
    JXGC1();
    sjlb();
    sjlb1();
    mark_latest_rows();
}

// Covers the whole analysis window; the bounds taken from the two boxes apply only to JXGC1().
void Form5::JxGc() { next_ = nextDrawCounts(state_, state_.first_draw_index, state_.last_draw_index); }

void Form5::JXGC1() { same_ = sameDrawPairs(state_, range_from_, range_to_); }

// Rewrites a grid completely: 34 rows and columns, with 0 for the headings and 1 to 33 for the
// numbers. It ends by showing the grid whichever option is checked, so callers must set the
// visibility afterwards.
void Form5::fillTable(FlexGrid* grid, const PairTable& table)
{
    grid->hide();
    grid->setRedraw(false);
    grid->Clear();
    grid->setRows(34);
    grid->setCols(34);
    grid->setScrollBars(3);
    const auto cell = [grid](int r, int c, const QString& text) {
        grid->setTextMatrix(r, c, text);
        grid->setCellAlignment(r, c, CellAlign::CenterTop);
    };
    cell(0, 0, QStringLiteral("号码"));
    grid->setColWidth(0, 700);
    for (int k = 1; k <= 33; ++k) {
        grid->setColWidth(k, 320);
        cell(0, k, QString::number(k));
        cell(k, 0, QString::number(k));
    }
    for (int n = 1; n <= 33; ++n)
        for (int m = 1; m <= 33; ++m) {
            // The first index of the table becomes the column and the second the row: table[5][12]
            // appears in row 12, column 5. A zero is left blank.
            const int v = table[size_t(m)][size_t(n)];
            cell(n, m, v ? QString::number(v) : QString());
        }
    grid->setRedraw(true);
    grid->show();
}

void Form5::sjlb()
{
    fillTable(MSFlexGrid1, next_);
    // Undoes the show() at the end of fillTable() when the other option is checked; otherwise both
    // grids would be visible in the same place.
    MSFlexGrid1->setVisible(Option1->isChecked());
}

void Form5::sjlb1()
{
    fillTable(MSFlexGrid2, same_);
    MSFlexGrid2->setVisible(Option2->isChecked());
    // The pair text comes from the same table as the grid, so it is renewed here and always
    // matches it.
    Label1->setText(pairLists(same_).line());
    // The stop is heard with the pairs it shows (the description a reader reads after the name).
    Label1_scroll->setAccessibleDescription(Label1->text());
}

// Colours the row of each red in the newest draw, heading cell included, so the counts that follow
// from that draw stand out. It has to be repeated after each sjlb(), as the constructor and
// query() do.
void Form5::mark_latest_rows()
{
    for (int n : drawReds(state_, state_.last_draw_index))
        for (int c = 0; c <= 33; ++c) MSFlexGrid1->setCellBackColor(n, c, rgb(255, 100, 100));
}

void Form5::query()
{
    // Each bound from its own box; a box that names no draw leaves its bound.
    const double from = readLenient(Combo1->currentText()), to = readLenient(Combo2->currentText());
    // Searches from 1 up to the smaller of last_draw_index and draw_count. It runs on after a
    // match, so if a number occurred twice the later index would win.
    for (int i = std::max(state_.first_draw_index, 1); i <= std::min(state_.last_draw_index, state_.draw_count); ++i) {
        // An empty cell is skipped so that its value cannot be mistaken for a requested number.
        if (state_.draw_table.isEmpty(0, i)) continue;
        const double number = state_.draw_table.value(0, i);
        // The two tests are independent: the same number in both boxes gives a range of a single
        // draw.
        if (number == from) range_from_ = i;
        if (number == to) range_to_ = i;
    }
    // The bounds found above are stored under either option, but same_ takes them up only in the
    // second branch. After a query under Option1, the pair grid keeps its earlier range until a
    // query is made under Option2.
    if (Option1->isChecked()) {
        JxGc();
        sjlb();
        mark_latest_rows();
    } else {
        JXGC1();
        sjlb1();
    }
}

}  // namespace xylp
