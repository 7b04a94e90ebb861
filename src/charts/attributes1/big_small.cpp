/*
 * Splits reds at a fixed boundary and styles the big-count chart by adjusting the shared txxsStyle
 * settings.
 */
#include "charts/attributes1/big_small.h"

namespace xylp {

bool isBig(int red) { return red > kBigSmallBoundary; }

LineChartStyle bigCountChartStyle()
{
    LineChartStyle st = txxsStyle();
    st.marginAbove = st.marginBelow = 0.5;
    st.circleRadius = 0.4;
    st.flat = FlatScale::HundredNoMargin;
    return st;
}

}  // namespace xylp
