// The points of a line-chart plan drawn in the chart's own style: solid lines of width 2, a circle
// at every point and a segment to the next one.
#pragma once

#include "charts/template/line_chart.h"
#include "platform/ui/picture_box.h"

namespace xylp {

inline void drawChartPoints(PictureBox* pic, const LineChartPlan& plan, const LineChartStyle& style)
{
    pic->setDrawStyle(DrawStyle::Solid);
    pic->setDrawWidth(2);
    for (size_t i = 0; i < plan.circles.size() && i < plan.segments.size(); ++i) {
        pic->Circle(plan.circles[i].x, plan.circles[i].y, style.circleRadius, style.circleColour);
        const ChartSegment& s = plan.segments[i];
        pic->Line(s.x1, s.y1, s.x2, s.y2, style.lineColour);
    }
    pic->setDrawWidth(1);
}

}  // namespace xylp
