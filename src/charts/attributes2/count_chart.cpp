/*
 * Starts from the LineChartStyle defaults and overrides margins, circle colour and flat scale.
 */
#include "charts/attributes2/count_chart.h"

namespace xylp {

LineChartStyle countChartStyle()
{
    LineChartStyle st;
    st.marginAbove = st.marginBelow = 0.1;
    st.circleColour = rgb(0, 0, 255);
    st.flat = FlatScale::Hundred;
    return st;
}

}  // namespace xylp
