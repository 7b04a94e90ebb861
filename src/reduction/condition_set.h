// The values of the reduction window's condition controls, read once at the start of a filter
// pass: check boxes as ticked or not, text boxes as the texts they hold. Nothing here is
// interpreted yet; each condition test turns its part into what it checks (filter_tests.h).
// The window cannot change while a pass runs, so one reading serves every ticket.
#pragma once

#include "core/conventions.h"
#include "reduction/filter_conditions.h"

#include <QString>
#include <array>

namespace xylp {

// The sixteen common conditions of the frame "常用过滤", in their order of evaluation.
enum class CommonRow {
    Sum,            // hz             Text5(0)  .. Text5(1)
    Repeats,        // 重复号         Text1(10) .. Text1(9)
    IntervalGroups, // 间隔组数       Text34(0) .. Text34(1)
    Consecutive,    // 连号组数       Text16(0) .. Text16(1)
    OddCount,       // 奇数个数       Text22(0) .. Text22(1)
    OddSum,         // 奇数和         Text23(0) .. Text23(1)
    EvenSum,        // 偶数和         Text48(0) .. Text48(1)
    BigCount,       // 大数个数       Text24(0) .. Text24(1)
    BigSum,         // 大数和         Text25(0) .. Text25(1)
    SmallSum,       // 小数和         Text48(2) .. Text48(3)
    Ac,             // AC值           Text26(0), a mode and value list
    LargestGap,     // 最大邻位差     Text18(0) .. Text18(1)
    Span,           // 首尾差         Text27(0) .. Text27(1)
    PrimeCount,     // 质数个数       Text17(0) .. Text17(1)
    PrimeSum,       // 质数和         Text48(4) .. Text48(5)
    CompositeSum,   // 合数和         Text48(6) .. Text48(7)
};
constexpr int kCommonRows = 16;

struct CommonFilterConditions {
    struct Row {
        bool ticked = false;
        QString lower;  // the AC row keeps its list text here and has no upper box
        QString upper;
    };
    bool enabled = false;  // the master box 基本缩号条件
    std::array<Row, kCommonRows> rows;
    // The six reds of the draw the repeat row compares with (the window's newest_draw); all
    // empty when the chosen draw matched none.
    std::array<OptNum, 6> newestDraw{};

    Row& row(CommonRow r) { return rows[size_t(r)]; }
    const Row& row(CommonRow r) const { return rows[size_t(r)]; }
};

// A dialog-fed condition of the frame "高级过滤" is a TextCondition (filter_conditions.h): its
// enabling box and its condition text.

// The formula condition (公式1, Text45) with its tolerance box 容错 (Check19). random is the
// program's random source, drawn once per failing ticket while 容错 is ticked.
struct FormulaCondition {
    bool ticked = false;
    QString text;
    bool tolerance = false;
    ProgramRandom* random = nullptr;
};

// Everything the condition tests of one pass read. Each test adds its own member when it is
// built; a test without a member has no enabling box yet and never rejects.
struct ConditionSet {
    CommonFilterConditions common;  // test 1, sh
    ZoneConditions zones = openingZoneConditions();                 // test 2, 区间缩号_pd
    LastDigitConditions lastDigits = openingLastDigitConditions();  // tests 3 Ws and 4 Twzs
    OmissionConditions omission = openingOmissionConditions();      // test 5, Ylzh
    PositionConditions positions = openingPositionConditions();     // tests 6-8, Awqjpd AwjoPd AwzhPd
    NeighbourDifferenceConditions neighbours = openingNeighbourDifferenceConditions();  // test 9, WcPd
    RemainderConditions remainders = openingRemainderConditions();  // test 10, Ys_pd
    RoadConditions roads = openingRoadConditions();                 // test 11, e201_pd
    HeatConditions heat = openingHeatConditions();                  // test 12, Lwr_sh
    ElevenZoneConditions elevenZones = openingElevenZoneConditions();  // test 15, s11qh_ss
    TextCondition group;             // test 13, fzgl_ss: 分组过滤, Text39
    TextCondition sumFeature;        // test 14, hztz_ss: 和值特征过滤, Text21
    TextCondition generateRestrain;  // test 16, Xsxk_ss: 相生相克过滤, Text41
    TextCondition lastDigit;         // test 17, Wsgl_ss: Che_wsgl, Text40(11)
    TextCondition positional;        // test 18, Dwqjpd: 定位过滤, Text43(7)
    TextCondition distance;          // test 19, hjgl_ss: 号距过滤, Text44
    FormulaCondition formula;        // test 20, gs_1: 公式1, Text45, Check19
};

}  // namespace xylp
