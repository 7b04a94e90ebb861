// Form25's main chart: the rank curve of the current number (xzqx) and its three averages
// (Three_line).
#include "core/number_format.h"
#include "numbers/ui/kline_controls.h"
#include "numbers/ui/red_kline_window.h"
#include "platform/ui/picture_box.h"

#include <QLabel>

namespace xylp {


// Redraws the upper chart from an empty picture and sets points_, scale_ and cursor_x_, which the
// cursor read-out relies on. Three_line draws over this picture in the scale set here, so it has
// to run afterwards; run earlier, its lines would be wiped by Cls.
void Form25::xzqx()
{
    const int L = state_.last_draw_index;
    const int n = current_number_;
    Picture1->setAutoRedraw(true);
    Picture1->show();
    Picture1->Cls();
    current_shape_ = 4;
    restartReadout();
    const RankCurve& curve = series().curve;
    Label3->setText(QString::number(curve.extremes.rank_max));
    Label4->setText(QString::number(curve.extremes.rank_min));
    // showReadout turns a draw into an x position through points_, so it is renewed together with
    // the curve; a stale copy would put the cursor beside the drawn points.
    points_ = klinePoints(curve.kline_values, L, span());

    scale_ = rankScale(curve.extremes, state_.number_space_size);
    Picture1->Scale(kKlineScaleLeft, scale_.top, kKlineScaleRight, scale_.bottom);
    const double r = scale_.rank_max - scale_.rank_min;
    // The legend sits a sliver away from the top edge. For ranks 1 to 33, r is 32 and the offset
    // is (33 + 3.2) / 500, about 0.07 rank.
    const double legendY = Picture1->ScaleTop() + (scale_.rank_max + r / 10) / 500;
    place(Label24, Picture1, 2, legendY);
    place(Label23, Picture1, 50, legendY);
    place(Label22, Picture1, 98, legendY);
    place(Label3, Picture1, kKlineScaleLeft, scale_.rank_max);
    place(Label4, Picture1, kKlineScaleLeft, scale_.rank_min);
    Picture4->move(Picture4->x(), Picture1->toPixel(kKlineScaleLeft, Picture1->ScaleTop()).y());

    // The grid at every whole rank, and the hits per rank as bars at the right edge.
    Picture1->setDrawStyle(DrawStyle::Dot);
    Picture1->setDrawWidth(1);
    for (int i = scale_.rank_min; i <= scale_.rank_max; ++i) Picture1->Line(kKlineScaleLeft, i, kKlineScaleRight, i, rgb(0, 80, 0));
    Picture1->setDrawStyle(DrawStyle::Solid);
    Picture1->setDrawWidth(3);
    const RankHits& hits = curve.hits_by_rank;
    // The bounds are the overlap of the charted ranks and the ranks the hit table covers, so
    // count() is not asked outside from..to. A bar is two units long per hit: 3 hits start 6 units
    // left of the right edge.
    for (int i = std::max(scale_.rank_min, hits.from); i <= std::min(scale_.rank_max, hits.to); ++i) {
        Picture1->Line(kKlineScaleRight - 2.0 * hits.count(i), i, kKlineScaleRight, i, rgb(255, 255, 0));
    }

    // The curve: a large cyan circle where the number was drawn, small green ones at every draw.
    Picture1->setDrawWidth(2);
    const double step = state_.chart_x_step;
    double x = 0;
    cursor_x_ = x;
    // With L = 100 and a window of 30, d runs from 70 to 99: thirty segments, the last one ending
    // at draw 100.
    for (int d = L - state_.chart_window; d <= L - 1; ++d) {
        const double y = valueAt(curve.kline_values, d), next = valueAt(curve.kline_values, d + 1);
        // One circle is drawn per position in the draw, all at the same centre. With six numbers
        // of which one is n, that makes five small circles and one large one.
        for (int p = 1; p <= state_.numbers_per_draw; ++p) {
            if (state_.red(d, p) == n) Picture1->Circle(x, y, 0.8, rgb(0, 255, 255));
            else Picture1->Circle(x, y, 0.3, rgb(0, 255, 0));
        }
        setText(Label1, QString::number(next));
        // Label1 is a single label moved along the curve, so after the loop it stands beside the
        // newest point and shows the rank at draw L.
        place(Label1, Picture1, x + 3, next);
        Picture1->Line(x, y, x + step, next, paletteColour(12));
        x += step;
        cursor_x_ = x;
        // The circles above mark the left end of a segment, which leaves draw L unmarked. It is
        // marked here if the number was drawn in it; x has already advanced to its position.
        if (d == L - 1 && data_.hits.holds(L, n)) {
            Picture1->Circle(x, next, 0.3, rgb(0, 255, 0));
            Picture1->Circle(x, next, 0.8, rgb(0, 255, 255));
        }
    }
}

void Form25::Three_line()
{
    const int L = state_.last_draw_index;
    // With a window equal to L the loop would start at draw 0. The averages are skipped then, and
    // the legend labels keep their former text and visibility.
    if (state_.chart_window == L) return;
    const ThreeAverages& a = series().averages.averages;
    static const Colour colours[3] = {rgb(200, 200, 200), rgb(200, 100, 0), rgb(0, 100, 255)};
    Picture1->setDrawStyle(DrawStyle::Solid);
    Picture1->setDrawWidth(1);
    const double step = state_.chart_x_step;
    double x = 0;
    for (int d = L - state_.chart_window; d <= L - 1; ++d) {
        for (size_t k = 0; k < 3; ++k) {
            Picture1->Line(x, valueAt(a.values[k], d), x + step, valueAt(a.values[k], d + 1), colours[k]);
        }
        x += step;
    }
    QLabel* legend[3] = {Label24, Label23, Label22};
    for (int k = 0; k < 3; ++k) {
        // The legend gives the averages at the newest draw. showReadout later writes the values of
        // the draw under the cursor into the same three labels.
        legend[k]->setText(QStringLiteral("均线%1(%2期): ").arg(k + 1).arg(a.periods[size_t(k)])
                           + formatFixed(valueAt(a.values[size_t(k)], L), 2));
        legend[k]->adjustSize();
        legend[k]->show();
    }
}

}  // namespace xylp
