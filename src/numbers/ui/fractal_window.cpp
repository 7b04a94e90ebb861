/*
 * Shows how the numbers of each draw spread over nine curve shapes, in two grids beside a fixed
 * help text. The constructor builds the controls, then computes the tables once; both fill methods
 * read that result together with the per-shape number strings in the shared state, so the
 * computation has to come first. The first grid runs over the draws, one row each, while the
 * second has one row per shape for the newest draw. Nothing is recalculated afterwards, so later
 * changes to the state do not appear.
 */
#include "numbers/ui/fractal_window.h"

#include "charts/template/chart_series.h"
#include "numbers/two_move_shape.h"
#include "platform/ui/flex_grid.h"

#include <QLabel>

namespace xylp {

namespace {
const QString kFractalHelpText = QStringLiteral(
    "说明：罗盘分形是根据罗盘曲线的各数字走势把各数字分成九个形，上表为历史上各期罗盘分形号码分布情况和各期中奖号码"
    "在各形中的分布情况以及出现的总形数，左表为本期各号码的分布情况。使用时应首先在罗盘曲线中选出你所相中的号码，"
    "然后在这里根据以往各期的分布情况确定组号结果。大家重点关注平平形的号码，因为各期几乎在这里面都有号码出现。"
    "每期所选号码应分布在3-5个不同形中，如果您对某形没把握可多选1-2个号码。");

// Twips to pixels.
constexpr int px(int twips) { return twips / 15; }

// Widths of the shape columns 2..10 of the history grid.
constexpr std::array<int, 9> kShapeWidths{1000, 1000, 4000, 1500, 1500, 1500, 3000, 2000, 2500};
}  // namespace

form32::form32(SharedState& state, QWidget* parent) : QWidget(parent), state_(state)
{
    setObjectName(QStringLiteral("form32"));
    buildControls();
    load();
}

void form32::buildControls()
{
    resize(px(11880), px(8085));
    MSHFlexGrid1 = new FlexGrid(this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setAccessibleName(QStringLiteral("开奖号码形态表"));  // each draw's numbers by shape
    MSHFlexGrid1->setGeometry(px(120), px(120), px(9015), px(4695));
    MSHFlexGrid3 = new FlexGrid(this);
    MSHFlexGrid3->setObjectName(QStringLiteral("MSHFlexGrid3"));
    MSHFlexGrid3->setAccessibleName(QStringLiteral("本期号码分布表"));  // as the help text beside it calls it
    MSHFlexGrid3->setGeometry(px(120), px(5040), px(11655), px(2895));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setGeometry(px(9360), px(120), px(2415), px(4815));
}

// Both fill methods take their draw bounds and hit data from tables_, so computeFractal() must
// precede them.
void form32::load()
{
    Label1->setText(kFractalHelpText);
    setWindowTitle(chartCaptionTitled(state_, QStringLiteral("罗盘分形")));
    tables_ = computeFractal(state_);
    fillHistory();
    Zh_zs();
}

// Row r shows draw first + r, so draw `first` itself has no row. With first = 10 and last = 50
// there are 41 rows: the header and draws 11 to 50.
void form32::fillHistory()
{
    FlexGrid* g = MSHFlexGrid1;
    const int first = tables_.first, last = tables_.last;
    // Redrawing stays off until all cells and widths are set, and must be switched back on at the
    // end.
    g->setRedraw(false);
    g->setAllowUserResizing(1);
    g->setScrollBars(3);
    // At least one row is kept for the fixed header, even when there is no draw to list.
    g->setRows(std::max(last - first + 1, 1));
    g->setCols(13);
    g->setFixedRows(1);
    QStringList headers{QString(), QStringLiteral("开奖号码")};
    for (int k = 1; k <= kShapes; ++k) headers << shapeName(k);
    headers << QStringLiteral("各形中奖号码出现个数") << QStringLiteral("各期出现形数");
    for (int c = 0; c < 13; ++c) {
        g->setTextMatrix(0, c, headers[c]);
        g->setCellAlignment(0, c, CellAlign::CenterTop);
    }
    g->setColWidth(1, 2000);
    // Shape k sits in column k + 1, after the draw number and the drawn numbers; the same offset
    // holds for the headers and cells.
    for (int k = 1; k <= kShapes; ++k) g->setColWidth(k + 1, kShapeWidths[size_t(k - 1)]);
    g->setColWidth(11, 2500);
    g->setColWidth(12, 1500);

    for (int r = 1; r <= last - first; ++r) {
        const int d = first + r;
        QStringList cells{state_.drawNumberText(d), state_.draw_number_strings[size_t(d)]};
        for (int k = 1; k <= kShapes; ++k) cells << state_.shape_numbers[size_t(k)][size_t(d)];
        // The last two columns describe how the following draw fell into this draw's shapes. The
        // newest draw has no successor, so they stay blank there.
        const bool nextKnown = d < last;
        cells << (nextKnown ? tables_.shape_hit_text[size_t(d)] : QString())
              << (nextKnown ? tables_.shapes_hit_count[size_t(d)].text() : QString());
        for (int c = 0; c < 13; ++c) {
            g->setTextMatrix(r, c, cells[c]);
            g->setCellAlignment(r, c, c >= 2 && c <= 10 ? CellAlign::LeftCenter : CellAlign::CenterTop);
        }
    }
    // A shape can hold far more numbers than its column's width shows.
    for (int c = 1; c < 13; ++c) g->widenColToTexts(c);
    g->setRedraw(true);
}

void form32::Zh_zs()
{
    FlexGrid* g = MSHFlexGrid3;
    g->setRedraw(false);
    g->setRows(kShapes + 1);
    g->setCols(4);
    g->setFixedRows(1);
    const QStringList headers{QString(), QStringLiteral("号码"), QStringLiteral("历史最大出现个数"), QStringLiteral("推荐号码")};
    const std::array<int, 4> widths{0, 6000, 2000, 3000};
    for (int c = 1; c < 4; ++c) {
        g->setTextMatrix(0, c, headers[c]);
        g->setCellAlignment(0, c, CellAlign::CenterTop);
        g->setColWidth(c, widths[size_t(c)]);
    }
    const int L = tables_.last;
    // Row k is shape k. The index is held at 0 or above because a negative `last` cast to size_t
    // would become a huge subscript.
    for (int k = 1; k <= kShapes; ++k) {
        const QStringList cells{shapeName(k), state_.shape_numbers[size_t(k)][size_t(std::max(L, 0))],
                                state_.shape_forecast[size_t(k)].text(), tables_.shape_picks[size_t(k)]};
        for (int c = 0; c < 4; ++c) {
            g->setTextMatrix(k, c, cells[c]);
            g->setCellAlignment(k, c, CellAlign::CenterTop);
        }
    }
    // Unlike the history grid, this starts at column 0: the header loop sets widths from column 1
    // on, so the shape names get theirs here.
    for (int c = 0; c < 4; ++c) g->widenColToTexts(c);
    g->setRedraw(true);
}

}  // namespace xylp
