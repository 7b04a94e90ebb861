// form4: the five charts of Picture1, their bounds in 缩水条件 and the combined chart of Picture2.
#include "charts/attributes2/ui/omission_window.h"

#include "charts/attributes2/ui/chart_points.h"
#include "charts/template/condition_bounds.h"
#include "core/databases.h"
#include "platform/database.h"
#include "platform/ui/picture_box.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace xylp {

namespace {
constexpr Colour kGridGreen = rgb(0, 100, 0);
const QString kSumLabels = QStringLiteral("Label9");
constexpr double kColumnPoints = 7;  // the column texts of the combined chart fit one column
// Fields 1 to 6 give Label31 to Label36, one label family per field; field 4, say, gives Label34.
QString hitLabelName(int field) { return QStringLiteral("Label") + QString::number(30 + field); }
}  // namespace

// Fits the label to its text before placing it on Picture1. x and y are chart coordinates, so
// callers set Picture1's Scale first.
void form4::placeLabel(QLabel* label, double x, double y, const QString& text)
{
    label->setText(text);
    label->adjustSize();
    Picture1->placeLabel(label, x, y);
}

// The five charts of redrawChart share Picture1, so the value labels of whichever one was drawn
// last are hidden here, whatever its kind, before new ones are placed.
void form4::hideChartLabels()
{
    hideValueLabels(ChartSurface{Picture1, kSumLabels});
    for (int field = 1; field <= 6; ++field) hideValueLabels(ChartSurface{Picture1, hitLabelName(field)});
}

// Common drawing step of the four line charts. It records the chart in current_chart_, so that
// redrawChart can repeat it, and sets the scale before any line or label, since the plan's
// positions are in that scale.
void form4::drawLinePlan(const OmissionLinePlan& plan, OmissionChart chart)
{
    current_chart_ = chart;
    PictureBox* pic = Picture1;
    preparePicture(pic);
    const LineChartPlan& c = plan.chart;
    pic->Scale(c.left, c.top, c.right, c.bottom);
    pic->setBackColor(rgb(255, 255, 255));
    hideChartLabels();
    // Emptied here and refilled below, so the list names only the labels this drawing placed and
    // none from an earlier chart.
    sum_label_draws_.clear();
    pic->setDrawWidth(1);
    pic->setDrawStyle(DrawStyle::Dot);
    for (double y : c.gridLevels) pic->Line(1, y, c.right, y, kGridGreen);
    pic->setDrawStyle(DrawStyle::Solid);
    for (double y : plan.guides) pic->Line(c.left, y, c.right, y, kGridGreen);
    drawChartPoints(pic, c, omissionLineStyle());

    // The top value at the top right corner, the bottom value at the bottom right corner.
    placeLabel(Label1, c.left, c.top, plan.topLabel);
    placeLabel(Label2, c.left, c.top, plan.bottomLabel);
    // These moves replace the positions just given by placeLabel and count in pixels from the
    // widget's edges. They need the width and height that adjustSize has fitted to the new text.
    Label1->move(pic->width() - Label1->width() - 4, 2);
    Label2->move(pic->width() - Label2->width() - 4, pic->height() - Label2->height() - 2);
    Label1->show();
    Label2->show();
    for (const PlacedText& v : plan.values) {
        QLabel* label = valueLabel(ChartSurface{pic, kSumLabels}, v.draw);
        placeLabel(label, v.x, v.y, v.text);
        label->setStyleSheet(QStringLiteral("color: black;"));
        label->hide();  // shown by the check box
        sum_label_draws_.push_back(v.draw);
    }
    if (plan.newest) {
        placeLabel(newestLabel, plan.newest->x, plan.newest->y, plan.newest->text);
    } else {
        newestLabel->clear();
    }
    if (plan.golden) placeLabel(Label11, plan.golden->x, plan.golden->y, plan.golden->text);
}

void form4::Zzq_tx()
{
    const OmissionLinePlan plan =
        omissionSumPlan(stats_.omissionSum, state_.last_draw_index, state_.draw_count, view_window_);
    view_max_ = plan.top;
    view_min_ = plan.bottom;
    // Bounds go to the database only in tab mode 3, and there again on each redraw, since
    // redrawChart comes through here.
    if (view_mode_ == 3) writeSumBounds(plan);
    drawLinePlan(plan, OmissionChart::Sum);
}

// A bound of 0 is passed on as no value: bottom 0 and top 24 become nullopt and 24. When the
// database can't be opened nothing is written; the caller still draws its chart, and the error
// text stays readable through lastBoundsError.
void form4::writeSumBounds(const OmissionLinePlan& plan)
{
    boundsError_.clear();
    auto db = openParamDb(state_.dataFolder(), state_.db_password, &boundsError_);
    if (!db) return;
    const auto set = [](int v) { return v != 0 ? std::optional<double>(v) : std::nullopt; };
    writeConditionFields(*db, QStringLiteral("遗漏和"), set(plan.bottom), set(plan.top), &boundsError_);
}

void form4::G_tx()
{
    const int k = omission_value_;
    chartTitle->setText(QStringLiteral("遗漏为") + QString::number(k) + QStringLiteral("线性走势图"));
    chartTitle->adjustSize();
    chartTitle->show();
    Label18->setText(QString::number(k));
    const OmissionLinePlan plan =
        classCountPlan(stats_.classSeries(k), state_.last_draw_index, state_.draw_count, view_window_);
    view_max_ = plan.top;
    view_min_ = plan.bottom;
    drawLinePlan(plan, OmissionChart::ClassCount);
}

void form4::ZQxy_Tx()
{
    const OmissionLinePlan plan =
        distinctClassPlan(stats_.distinctClasses, state_.last_draw_index, state_.draw_count, view_window_);
    view_max_ = plan.top;
    view_min_ = plan.bottom;
    drawLinePlan(plan, OmissionChart::Distinct);
}

// Only the title reads Text4 and Text5; the line comes from mixed_count_, which must have been
// computed for the same two classes beforehand.
void form4::G_tx_hh()
{
    chartTitle->setText(QStringLiteral("遗漏为") + Text4->text() + QStringLiteral("同遗漏为") + Text5->text()
                        + QStringLiteral("总线性走势图"));
    chartTitle->adjustSize();
    chartTitle->show();
    Label18->setText(QString::number(omission_value_));
    const OmissionLinePlan plan = mixedCountPlan(mixed_count_, state_.last_draw_index, state_.draw_count, view_window_);
    view_max_ = plan.top;
    view_min_ = plan.bottom;
    drawLinePlan(plan, OmissionChart::Mixed);
}

// Doesn't go through drawLinePlan, so it sets current_chart_ and hides the line charts' labels
// itself. Text2 is read anew at each call, and the span is hits_window_, not view_window_.
void form4::Ylzj_Tx()
{
    current_chart_ = OmissionChart::Hits;
    const int k = classOfText(Text2->text());
    PictureBox* pic = Picture1;
    preparePicture(pic);
    Label1->hide();
    Label2->hide();
    newestLabel->hide();
    Label11->hide();
    chartTitle->setText(QStringLiteral("遗漏中奖"));
    chartTitle->adjustSize();
    chartTitle->show();
    // Top 34 and bottom 0 make y grow upwards, so the line of number n is y = n, with one unit
    // free above 33 and below 1.
    pic->Scale(1, 34, 149, 0);
    pic->setBackColor(rgb(255, 255, 255));
    pic->setDrawStyle(DrawStyle::Dot);
    for (int y = 1; y <= 33; ++y) pic->Line(1, y, 149, y, kGridGreen);
    hideChartLabels();
    sum_label_draws_.clear();
    const HitChartPlan plan = hitChartPlan(stats_, k, state_.last_draw_index, hits_window_);
    for (double x : plan.columns) pic->Line(x, 33, x, 1, kGridGreen);
    // labels and fields run in parallel: fields[i] picks the label family of labels[i], and the
    // draw picks the label in it.
    for (size_t i = 0; i < plan.labels.size(); ++i) {
        const PlacedText& t = plan.labels[i];
        QLabel* label = valueLabel(ChartSurface{pic, hitLabelName(plan.fields[i])}, t.draw);
        placeLabel(label, t.x, t.y, t.text);
        label->setStyleSheet(QStringLiteral("color: red;"));
        label->setFont(songti(9, true));
        label->show();
    }
}

void form4::redrawChart()
{
    switch (current_chart_) {
    case OmissionChart::Sum: Zzq_tx(); break;
    case OmissionChart::ClassCount: G_tx(); break;
    case OmissionChart::Distinct: ZQxy_Tx(); break;
    case OmissionChart::Mixed: G_tx_hh(); break;
    case OmissionChart::Hits: Ylzj_Tx(); break;
    case OmissionChart::None: break;
    }
}

void form4::drawCombined()
{
    combined_drawn_ = true;
    CombinedChartInput in;
    in.classes = kOmissionClasses;
    in.bandHeight = 3;
    in.scaleTop = 36;
    in.topLine = 34;
    for (int k = 0; k < kOmissionClasses; ++k) in.bandNames << blankText(k);
    const int last = state_.last_draw_index;
    // Column c (1..11) charts draw last - 11 + c; the newest column is last_draw_index.
    for (int c = 1; c <= kCombinedColumns; ++c) {
        const int d = last - kCombinedColumns + c;
        std::vector<int> counts(kOmissionClasses);
        for (int k = 0; k < kOmissionClasses; ++k) counts[size_t(k)] = stats_.count(k, d);
        in.counts.push_back(counts);
        // Columns stand 10 units apart: x is 3 for c = 1, 93 for c = 10 and 103 for the newest.
        // The two texts at y 35 and 36 lie above the top line at 34.
        const double x = c < kCombinedColumns ? 10.0 * c - 7 : 103;
        in.columnTexts.push_back({QStringLiteral("Label15"), c, x, 35,
                                  QStringLiteral("总") + QString::number(seriesAt(stats_.omissionSum, d)), kColumnPoints});
        in.columnTexts.push_back({QStringLiteral("Label16"), c, x, 36,
                                  QStringLiteral("异") + QString::number(seriesAt(stats_.distinctClasses, d)), kColumnPoints});
        // Label13(j) under column j + 1 names that column's draw.
        if (c >= 2) in.columnTexts.push_back({QStringLiteral("Label13"), c - 1, 10.0 * (c - 1), 1, drawNumberLabel(state_, d), kColumnPoints});
    }
    Zh_zs(Picture2, planCombinedChart(in));
}

}  // namespace xylp
