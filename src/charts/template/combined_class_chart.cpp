/*
 * Turns class counts into the lines, points and labels of a chart, in chart units. The frame, band
 * names and grid come first, then the caller's own texts, then the trend lines. Points, links and
 * labels all use the same height formula, so it must be changed in each place together.
 */
#include "charts/template/combined_class_chart.h"

#include <cmath>

namespace xylp {

namespace {
int countAt(const CombinedChartInput& in, int column, int k)
{
    // A missing column or class reads as 0, so short counts still give a full plan.
    if (column < 0 || column >= int(in.counts.size())) return 0;
    const auto& col = in.counts[size_t(column)];
    return k >= 0 && k < int(col.size()) ? col[size_t(k)] : 0;
}
}  // namespace

CombinedChartPlan planCombinedChart(const CombinedChartInput& in)
{
    CombinedChartPlan p;
    p.top = in.scaleTop;
    p.frameColour = in.frameColour;
    p.gridColour = in.gridColour;
    const double h = in.bandHeight;

    p.frame.push_back({5, 1, 110, 1});
    // The 1e-9 keeps the line on topLine if repeated addition rounds a little above it; bandHeight
    // must be above 0 or the loop never ends.
    for (double y = 1; y <= in.topLine + 1e-9; y += h) p.frame.push_back({1, y, 110, y});
    p.frame.push_back({5, in.topLine, 5, 1});
    p.frame.push_back({5, in.topLine, 110, in.topLine});

    for (int b = 1; b <= in.classes; ++b)
        p.texts.push_back({QStringLiteral("Label12"), b, in.bandNameLeft, h * b + in.bandNameDy, in.bandNames.value(b - 1)});

    for (int y = 1; y <= int(std::floor(in.topLine)); ++y) p.grid.push_back({5, double(y), 110, double(y)});
    for (int c = 1; c <= kCombinedColumns; ++c) p.grid.push_back({10.0 * c - 5, in.topLine, 10.0 * c - 5, 1});

    for (const CombinedChartText& t : in.columnTexts) p.texts.push_back(t);

    int label = 0;
    for (int c = 1; c < kCombinedColumns; ++c) {
        for (int k = 0; k < in.classes; ++k) {
            const int v = countAt(in, c - 1, k), w = countAt(in, c, k);
            // With h = 3, column 1, class 2 and a count of 4, the point lies at x = 5, y = 1 + 6 +
            // 4 = 11.
            const double x = 10.0 * c - 5, y = 1 + h * k + v;
            p.points.push_back({x, y, 3});
            p.links.push_back({{x, y, 10.0 * c + 5, 1 + h * k + w}, paletteColour(k)});
            p.countLabels.push_back({QStringLiteral("Label14"), ++label, 10.0 * c - 5.5, y + 0.5, QString::number(v)});
        }
    }
    for (int k = 0; k < in.classes; ++k) {
        const int v = countAt(in, kCombinedColumns - 1, k);
        const double y = 1 + h * k + v;
        p.points.push_back({105, y, 2});
        // The loop above used up indexes 1 to 10 * classes, so the newest column goes on from
        // there.
        p.countLabels.push_back({QStringLiteral("Label14"), 10 * in.classes + 1 + k, 104, y + 0.5, QString::number(v)});
    }
    return p;
}

}  // namespace xylp
