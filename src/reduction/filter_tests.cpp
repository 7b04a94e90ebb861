/*
 * Binds the pass's test order to the code that makes each test ready. Every row carries a prepare
 * function that gets the condition set and the shared state; it returns either a prepared test,
 * which then judges the tickets, or null, and then the test takes no part in that pass. The common
 * filter's preparation is defined here, the others come from their own headers.
 */
#include "reduction/filter_tests.h"

#include "reduction/common_filter.h"
#include "reduction/heat_test.h"
#include "reduction/last_digit_tests.h"
#include "reduction/neighbour_difference_test.h"
#include "reduction/omission_test.h"
#include "reduction/position_tests.h"
#include "reduction/remainder_test.h"
#include "reduction/road_test.h"
#include "reduction/zone_tests.h"
#include "reduction/count_conditions.h"
#include "reduction/formula_condition.h"
#include "reduction/position_conditions.h"
#include "reduction/prepared_test.h"

namespace xylp {

namespace {

std::unique_ptr<PreparedFilterTest> prepareCommon(const ConditionSet& c, const SharedState&)
{
    if (!c.common.enabled) return nullptr;
    return prepareRedTest<CommonFilter>(c.common);
}

}  // namespace

std::span<const FilterTestRow> filterTests()
{
    // The size is part of the type: a row too many does not compile, but a row too few leaves an
    // empty row at the end whose prepare function cannot be called. Being static, the table is
    // built on the first call and outlives the returned span.
    static const std::array<FilterTestRow, 20> rows = {{
        {1, "基本缩号条件", "常用过滤", "sh", prepareCommon},
        {2, "区间缩号", "区间缩号", "区间缩号_pd", prepareZoneTest},
        {3, "尾数选号", "尾数选号", "Ws", prepareLastDigitPickTest},
        {4, "同尾组数", "同尾组数", "Twzs", prepareSameDigitTest},
        {5, "遗漏选号", "遗漏选号", "Ylzh", prepareOmissionTest},
        {6, "按位范围判断", "按位范围判断", "Awqjpd", preparePositionRangeTest},
        {7, "按位奇偶判断", "按位奇偶判断", "AwjoPd", prepareOddEvenTest},
        {8, "按位质合判断", "按位质合判断", "AwzhPd", preparePrimeTest},
        {9, "位差缩号", "位差缩号", "WcPd", prepareNeighbourDifferenceTest},
        {10, "余数", "余数缩水", "Ys_pd", prepareRemainderTest},
        {11, "Check_201判断", "201判断", "e201_pd", prepareRoadTest},
        {12, "冷温热判断", "冷温热判断", "Lwr_sh", prepareHeatTest},
        {13, "分组过滤", "分组过滤", "fzgl_ss", prepareGroupTest},
        {14, "和值特征过滤", "和值特征过滤", "hztz_ss", prepareSumFeatureTest},
        {15, "Che_11区间缩号", "11区间缩号", "s11qh_ss", prepareElevenZoneTest},
        // Checks its box itself: passes unless 相生相克过滤 is ticked and Text41 is not empty.
        {16, "相生相克过滤", "相生相克", "Xsxk_ss", prepareGenerateRestrainTest},
        {17, "Che_wsgl", "尾数过滤", "Wsgl_ss", prepareLastDigitFilterTest},
        {18, "定位过滤", "定位过滤", "Dwqjpd", preparePositionalTest},
        {19, "号距过滤", "号距过滤", "hjgl_ss", prepareDistanceTest},
        {20, "公式1", "公式1", "gs_1", prepareFormulaTest},
    }};
    return rows;
}

}  // namespace xylp
