// ChartWindow: the data list, the line charts with their bounds, the distribution table and the
// side tables.
#include "charts/template/condition_bounds.h"
#include "charts/template/data_list.h"
#include "charts/template/distribution_table.h"
#include "charts/template/ui/chart_window.h"
#include "core/databases.h"
#include "platform/database.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/picture_box.h"

#include <QFontMetrics>
#include <QLabel>
#include <QSet>
#include <algorithm>

namespace xylp {

namespace {

DrawStyle drawStyleOf(ChartLine line)
{
    switch (line) {
    case ChartLine::Dash: return DrawStyle::Dash;
    case ChartLine::Dot: return DrawStyle::Dot;
    case ChartLine::Solid: break;
    }
    return DrawStyle::Solid;
}

// Fills a grid in one pass with repainting off.
class GridFill {
public:
    // Repainting comes back on in the destructor, so it is restored on every way out of the scope
    // that owns the object.
    explicit GridFill(FlexGrid* g) : g_(g) { g_->setRedraw(false); }
    ~GridFill() { g_->setRedraw(true); }
    void cell(int row, int col, const QString& text, CellAlign align = CellAlign::CenterTop)
    {
        g_->setTextMatrix(row, col, text);
        g_->setCellAlignment(row, col, align);
    }

private:
    FlexGrid* g_;
};

// The widest text written into a column: the column keeps its width unless the face in use needs
// more to show that text whole.
class ColumnFit {
public:
    // The metrics are taken from the grid's font at this moment, so the font has to be set before
    // the object is made.
    explicit ColumnFit(FlexGrid* g) : g_(g), metrics_(g->font()) {}
    void add(const QString& text)
    {
        // Measuring is the costly part: a text already measured is not measured again.
        if (text.isEmpty() || seen_.contains(text)) return;
        seen_.insert(text);
        const int advance = metrics_.horizontalAdvance(text);
        // A strict comparison keeps the first of several equally wide texts. Pixel widths serve
        // just to pick the winner; widen asks the grid for its width in twips.
        if (advance > advance_) {
            advance_ = advance;
            widest_ = text;
        }
    }
    // Grows a column but does not shrink it: at 700 twips, a widest text needing 900 gives 900,
    // and one needing 500 leaves 700. If add saw nothing but empty texts, the width stays
    // untouched.
    void widen(int col) const
    {
        if (!widest_.isEmpty()) g_->setColWidth(col, std::max(g_->ColWidth(col), g_->textWidthTwips(widest_)));
    }

private:
    FlexGrid* g_;
    QFontMetrics metrics_;
    QSet<QString> seen_;
    QString widest_;
    int advance_ = 0;
};

}  // namespace

// Fills column 1 of the data list with the draw numbers, then leaves the further columns to
// sjlbColumns. The grid row equals the draw index, with row 0 kept for headers.
void ChartWindow::sjlb()
{
    placeOverTabs(MSFlexGrid1, 350, 300);
    MSFlexGrid1->setScrollBars(spec_.dataListScrollBars);
    GridFill fill(MSFlexGrid1);
    fill.cell(0, 1, spec_.redsHeader, CellAlign::CenterCenter);
    fillDrawNumberStrings(state_);
    MSFlexGrid1->setColWidth(1, spec_.redsWidth);
    // Starting at 1 or later keeps the header row from being overwritten when first_draw_index is
    // 0.
    for (int d = std::max(state_.first_draw_index, 1); d <= state_.last_draw_index; ++d)
        fill.cell(d, 1, state_.draw_number_strings[size_t(d)]);
    sjlbColumns();
}

// The returned function keeps a pointer to the caller's vector, not a copy, so the vector must
// outlive it. An index outside the vector gives an empty text.
ChartWindow::DrawText ChartWindow::textsOf(const std::vector<QString>& texts)
{
    return [p = &texts](int d) { return d >= 0 && d < int(p->size()) ? (*p)[size_t(d)] : QString(); };
}

// Holds a pointer to the series as textsOf does, so a temporary series must not be passed and then
// used later.
ChartWindow::DrawText ChartWindow::numbersOf(const Series& series)
{
    return [p = &series](int d) { return figureText(seriesAt(*p, d)); };
}

// Counts of zero or less become blank cells, so the draws with a count stand out. The series must
// outlive the returned function.
ChartWindow::DrawText ChartWindow::countsOf(const Series& series)
{
    return [p = &series](int d) {
        const int n = seriesAt(*p, d);
        return n > 0 ? QString::number(n) : QString();
    };
}

// Writes one column of the data list, taking each cell from the text function by draw index. A
// width of 0 or less keeps the column's present width; in both cases the column may still grow to
// fit its header and cells.
void ChartWindow::dataListColumn(int col, const QString& header, int width, const DrawText& text)
{
    GridFill fill(MSFlexGrid1);
    ColumnFit fit(MSFlexGrid1);
    if (width > 0) MSFlexGrid1->setColWidth(col, width);
    fill.cell(0, col, header, CellAlign::CenterCenter);
    fit.add(header);
    // The upper end is the smaller of the two limits: with last_draw_index 120 and draw_count 100,
    // the loop stops at row 100.
    for (int d = std::max(state_.first_draw_index, 1); d <= std::min(state_.last_draw_index, state_.draw_count); ++d) {
        const QString cell = text(d);
        fill.cell(d, col, cell);
        fit.add(cell);
    }
    fit.widen(col);
}

// view_max_ goes in as an input, so the result depends on what the caller stored there before;
// chartSeries puts its startMax there first.
ChartBounds ChartWindow::fcBounds(const Series& series) const
{
    return chartBounds(series, state_.last_draw_index, boundsSpan(), view_max_);
}

// Works out the bounds for the series, keeps them in view_max_ and view_min_, and stores them
// under the condition that belongs to the view mode. A view without a condition stops after the
// bounds. A database failure leaves its message in conditionError_ and does not stop the chart,
// since the bounds are already set.
void ChartWindow::fc(const Series& series)
{
    const ChartBounds b = fcBounds(series);
    view_max_ = b.max;
    view_min_ = b.min;
    const QString attribute = conditionFor(view_mode_);
    if (attribute.isEmpty()) return;
    conditionError_.clear();
    // The connection is opened at the first need and kept for later calls. If opening fails the
    // pointer stays null, so the next call tries again.
    if (!fnc_database_) fnc_database_ = openParamDb(state_.dataFolder(), state_.db_password, &conditionError_);
    if (!fnc_database_) return;
    if (!writeConditionBounds(*fnc_database_, attribute, view_min_, view_max_, &conditionError_))
        fnc_database_.reset();  // open afresh next time
}

// Leaves the picture cleared with a thin dotted black pen. Callers set their own scale and pen
// afterwards.
void ChartWindow::preparePicture(PictureBox* picture)
{
    picture->Cls();
    picture->setDrawWidth(1);
    picture->setAutoRedraw(true);
    picture->setDrawStyle(DrawStyle::Dot);
    picture->setForeColor(rgb(0, 0, 0));
    placeOverTabs(picture, 350, 300);
}

// The order matters: fc needs startMax in view_max_, and the plan needs the bounds that fc leaves
// behind. The bounds fc stores in the database are its own, taken before planning.
LineChartPlan ChartWindow::chartSeries(const ChartSurface& on, const Series& series, int startMax, const LineChartStyle& style)
{
    preparePicture(on.picture);
    view_max_ = startMax;
    fc(series);
    const LineChartPlan plan = planLineChart(series, state_.last_draw_index, planSpan(), {view_max_, view_min_}, style);
    // The plan carries its own final bounds; they are copied back so that the scale labels show
    // the range actually drawn.
    view_max_ = plan.bounds.max;
    view_min_ = plan.bounds.min;
    drawPlan(on, plan, style);
    return plan;
}

void ChartWindow::TXxs()
{
    showScaleLabels(chartSeries(mainSurface(), attribute_values_, chartFloor(), txxsStyle()));
}

// Must follow chartSeries, because the texts come from view_max_ and view_min_ and the positions
// are given in the chart's scale, which drawPlan sets.
void ChartWindow::showScaleLabels(const LineChartPlan& plan)
{
    Label1->setText(QString::number(view_max_));
    Label1->adjustSize();
    Label1->move(Picture1->toPixel(plan.left, plan.top));
    Label2->setText(QString::number(view_min_));
    Label2->adjustSize();
    // The bottom scale label stands just above its line, inside the chart even where the chart's
    // bottom margin is lower than a line of text.
    Picture1->placeCaption(Label2, 1, view_min_ + 0.2);
}

// Puts the bounds in the shared state and leaves view_max_ and view_min_ alone, unlike fc.
void ChartWindow::max_min(const Series& series)
{
    const ChartBounds b = maxMin(series, state_.last_draw_index, view_window_, state_.number_space_size);
    state_.chart_max_value = b.max;
    state_.chart_min_value = b.min;
}

// Charts how many numbers from rangeFrom to rangeTo each draw holds. It uses view_window_ and the
// bounds from max_min, so the stored condition bounds are not touched.
void ChartWindow::txzs(int rangeFrom, int rangeTo)
{
    const Series counts = rangeCountPerDraw(state_, rangeFrom, rangeTo);
    Picture1->setDrawWidth(1);
    Picture1->Cls();
    placeOverTabs(Picture1, 350, 300);
    // Has to come before the plan, which takes its bounds from the chart_max_value and
    // chart_min_value set here.
    max_min(counts);
    const LineChartStyle style = txzsStyle(state_.chart_x_step);
    const LineChartPlan plan = planLineChart(counts, state_.last_draw_index, view_window_,
                                             {int(state_.chart_max_value), int(state_.chart_min_value)}, style);
    Picture1->setDrawStyle(DrawStyle::Dot);
    Picture1->setForeColor(rgb(0, 0, 255));
    drawPlan(mainSurface(), plan, style);
    Picture1->setAutoRedraw(false);
}

// Draws a finished plan from back to front: grid, middle line, points, then value labels. It does
// not clear the picture; its callers do that first.
void ChartWindow::drawPlan(const ChartSurface& on, const LineChartPlan& plan, const LineChartStyle& style)
{
    PictureBox* pic = on.picture;
    // The scale is set before any drawing because the plan's coordinates are in chart units, not
    // pixels.
    pic->Scale(plan.left, plan.top, plan.right, plan.bottom);
    pic->setBackColor(rgb(255, 255, 255));
    // Labels are reused from chart to chart, so they are all hidden here and those of this plan
    // are shown again below. Otherwise values of a longer chart would remain on the picture.
    hideValueLabels(on);
    pic->setDrawWidth(1);
    pic->setDrawStyle(DrawStyle::Dot);
    for (double y : plan.gridLevels) pic->Line(plan.left, y, plan.right, y, style.gridColour);
    // The middle line is optional in the plan; without one, nothing is drawn here.
    if (plan.middleLevel) {
        pic->setDrawStyle(DrawStyle::Solid);
        pic->Line(plan.left, *plan.middleLevel, plan.right, *plan.middleLevel, rgb(0, 0, 0));
    }

    pic->setDrawStyle(drawStyleOf(style.line));
    pic->setDrawWidth(2);
    drawPoints(pic, plan, style);
    for (const ChartLabel& l : plan.labels) {
        QLabel* label = valueLabel(on, l.draw);
        label->setText(l.text);
        label->adjustSize();
        pic->placeLabel(label, l.x, l.y);
        label->show();
    }
    // Keeps the plan's end position in the shared state.
    state_.chart_x_cursor = plan.xCursor;
    state_.chart_y_current = plan.yCurrent;
    state_.chart_y_next = plan.yNext;
}

// Pairs circle i with segment i, so the plan needs at least as many segments as circles. The
// segment is drawn after its circle and lies over it. The optional callback runs after each
// segment, letting a caller add to the drawing point by point.
void ChartWindow::drawPoints(PictureBox* pic, const LineChartPlan& plan, const LineChartStyle& style,
                             const std::function<void(const ChartSegment&)>& afterSegment)
{
    for (size_t i = 0; i < plan.circles.size(); ++i) {
        const ChartCircle& c = plan.circles[i];
        pic->Circle(c.x, c.y, style.circleRadius, style.circleColour);
        const ChartSegment& s = plan.segments[i];
        pic->Line(s.x1, s.y1, s.x2, s.y2, style.lineColour);
        if (afterSegment) afterSegment(s);
    }
}

QLabel* ChartWindow::valueLabel(const ChartSurface& on, int draw)
{
    // Made when first shown; every one is a copy of the hidden template Label3(0).
    return valueLabels_.label(on.picture, on.labelName, draw);
}

// The label name alone selects what is hidden; on.picture plays no part, so charts that must keep
// their labels apart need different names.
void ChartWindow::hideValueLabels(const ChartSurface& on)
{
    valueLabels_.hide(on.labelName);
}

// Fills the distribution grid with one row per draw and one column per value, then a totals row at
// the bottom. Column 0 holds the draw numbers, so value k stands in column k + 1.
void ChartWindow::fbt()
{
    placeOverTabs(MSFlexGrid3, 350, 300, spec_.distributionExtraWidth);
    MSFlexGrid3->setScrollBars(3);
    const DistributionTable t =
        distributionTable(attribute_values_, state_.first_draw_index, state_.last_draw_index, spec_.firstValue, spec_.lastValue);
    GridFill fill(MSFlexGrid3);
    // Two rows beyond the draws: the header and the totals. With a draw_count of 100 that makes
    // 102 rows, with draws in rows 1 to 100 and totals in row 101.
    MSFlexGrid3->setRows(std::max(state_.draw_count, 0) + 2);
    MSFlexGrid3->setCols(t.valueCount + 1);
    fill.cell(0, 0, QStringLiteral("期数"), CellAlign::CenterCenter);
    for (int k = 0; k < t.valueCount; ++k) {
        MSFlexGrid3->setColWidth(k + 1, spec_.distributionColumnWidth);
        fill.cell(0, k + 1, QString::number(t.firstValue + k), CellAlign::CenterCenter);
    }
    for (int d = t.firstDraw; d <= t.lastDraw; ++d) {
        fill.cell(d, 0, drawNumberLabel(state_, d));
        for (int k = 0; k < t.valueCount; ++k) {
            const auto cell = t.at(d, k);
            // An empty cell is still written, which wipes a number left from an earlier table.
            fill.cell(d, k + 1, cell.empty ? QString() : QString::number(cell.number));
            if (cell.empty) continue;
            // A hit is bold white on red; the other numbers are light grey so that the hits stand
            // out.
            if (cell.hit) {
                MSFlexGrid3->setCellBackColor(d, k + 1, rgb(255, 0, 0));
                MSFlexGrid3->setCellForeColor(d, k + 1, rgb(255, 255, 255));
                MSFlexGrid3->setCellFontBold(d, k + 1, true);
            } else {
                MSFlexGrid3->setCellForeColor(d, k + 1, rgb(200, 200, 200));
            }
        }
    }
    const int totals = std::max(state_.draw_count, 0) + 1;
    fill.cell(totals, 0, QStringLiteral("统计"));
    for (int k = 0; k < t.valueCount; ++k) {
        fill.cell(totals, k + 1, t.totals[size_t(k)] ? QString::number(t.totals[size_t(k)]) : QString());
        // A colour of 0 means that the totals row keeps the grid's own colours.
        if (spec_.distributionTotalsBack) {
            MSFlexGrid3->setCellBackColor(totals, k + 1, spec_.distributionTotalsBack);
            MSFlexGrid3->setCellForeColor(totals, k + 1, rgb(255, 255, 255));
        }
    }
}

// Replaces the whole content of a grid with a table. The widths, foreColours and bold lists may be
// shorter than the column count; columns beyond their end get no setting. Table row r goes to grid
// row r + 1, below the header.
void ChartWindow::fillTable(FlexGrid* grid, const TextTable& table)
{
    GridFill fill(grid);
    grid->Clear();
    grid->setCols(table.columns());
    grid->setRows(int(table.rows.size()) + 1);
    for (int c = 0; c < table.columns(); ++c) {
        if (c < int(table.widths.size())) grid->setColWidth(c, table.widths[size_t(c)]);
        fill.cell(0, c, table.header[c], CellAlign::CenterCenter);
    }
    for (int r = 0; r < int(table.rows.size()); ++r) {
        for (int c = 0; c < table.columns(); ++c) {
            fill.cell(r + 1, c, table.cell(r, c));
            // A colour of 0 counts as not set and leaves the cell's text colour alone.
            if (c < int(table.foreColours.size()) && table.foreColours[size_t(c)])
                grid->setCellForeColor(r + 1, c, table.foreColours[size_t(c)]);
            if (c < int(table.bold.size()) && table.bold[size_t(c)]) grid->setCellFontBold(r + 1, c, true);
        }
    }
    // Where the face in use is wider than the stated widths allow, a column grows so its header
    // and cells are read whole rather than cut short.
    for (int c = 0; c < table.columns(); ++c) {
        ColumnFit fit(grid);
        fit.add(table.header[c]);
        for (int r = 0; r < int(table.rows.size()); ++r) fit.add(table.cell(r, c));
        fit.widen(c);
    }
}

// Applies to view mode 2 alone; in other modes MSFlexGrid2 keeps the table it already shows.
void ChartWindow::xb()
{
    if (view_mode_ != 2) return;
    fillTable(MSFlexGrid2, nextDrawTable(nextDrawCounts(attribute_values_, state_.first_draw_index, state_.last_draw_index),
                                         xbKindTitle()));
}

void ChartWindow::xb1(const CountCube& combinations) { fillTable(MSFlexGrid2, combinationTable(combinations)); }

}  // namespace xylp
