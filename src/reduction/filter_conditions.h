// The condition boxes of the reduction window's tabs "尾数", "遗漏", "区间", "按位", "位差", "余数",
// "201" and "冷温热" as a filter pass reads them (ticks and texts as they stand), and the design of
// those tabs: every control's object name, caption and opening text. The window builds its
// frames from these designs, the tests' preparations turn the values into bounds and masks.
#pragma once

#include "core/conventions.h"

#include <QString>
#include <array>
#include <vector>

namespace xylp {

// A check box with its lower and upper bound boxes.
struct RangeCondition {
    bool ticked = false;
    QString lower, upper;
};

// A check box with one text box: a "lower-upper" range, a "," list, or the condition text of a
// dialog-fed condition of the frame "高级过滤".
struct TextCondition {
    bool ticked = false;
    QString text;
};

// One position's check box with its option pair (at most one of the two selected).
struct PositionChoice {
    bool ticked = false;
    bool first = true;  // 奇数 / 质数
    bool second = false;  // 偶数 / 合数
};

// Sixteen pattern boxes "A:231" .. and their option pair "与" (all) / "或" (any).
struct PatternConditions {
    std::array<bool, 16> ticked{};
    bool all = true;
    bool any = false;
};

struct ZoneConditions {
    bool enabled = false;                  // 区间缩号
    std::array<RangeCondition, 3> zones;   // Check11(k): 1-11, 12-22, 23-33
};

struct ElevenZoneConditions {
    bool enabled = false;                  // Che_11区间缩号
    std::array<TextCondition, 11> zones;   // Check16(z) with Text40(z), "lower-upper"
};

struct LastDigitConditions {
    bool enabled = false;                  // 尾数选号
    RangeCondition digitSum;               // 尾数和
    std::array<RangeCondition, 10> digits; // 尾数(d)
    RangeCondition sameDigitGroups;        // 同尾组数, a test of its own
};

struct OmissionConditions {
    bool enabled = false;                  // 遗漏选号
    RangeCondition sum;                    // 遗漏和值
    std::array<RangeCondition, 11> classes;  // 遗漏(d), d = 10 for 10 or more
};

struct PositionConditions {
    bool rangeEnabled = false;             // 按位范围判断
    std::array<RangeCondition, 6> ranges;  // Check10(p - 1)
    bool oddEvenEnabled = false;           // 按位奇偶判断
    std::array<PositionChoice, 6> oddEven; // first 奇数, second 偶数
    bool primeEnabled = false;             // 按位质合判断
    std::array<PositionChoice, 6> prime;   // first 质数, second 合数
};

struct NeighbourDifferenceConditions {
    bool enabled = false;                  // 位差缩号
    std::array<TextCondition, 5> pairs;    // Check2(k): allowed |r(k+2) - r(k+1)|, a "," list
    RangeCondition sum;                    // 位差和: d1 + ... + d5
};

struct RemainderConditions {
    bool enabled = false;                  // 余数
    // [m - 3][r]: the reds leaving remainder r on division by m (r < m).
    std::array<std::array<RangeCondition, kLastDivisor>, kLastDivisor - kFirstDivisor + 1> boxes;
};

struct RoadConditions {
    bool enabled = false;                  // Check_201判断
    std::array<RangeCondition, 3> counts;  // Check13(0..2): reds on road 2, road 0, road 1
    std::array<TextCondition, 3> sums;     // Check3(0..2): sum on road 0, 1, 2, "lower-upper"
    PatternConditions patterns;            // Check18, (road 2, road 0, road 1); 与_201 / 或_201
};

struct HeatConditions {
    bool enabled = false;                  // 冷温热判断
    std::array<RangeCondition, 3> counts;  // 冷码个数, 温码个数, 热码个数
    PatternConditions patterns;            // Check17, (cold, warm, hot); 与 / 或
    std::array<int, 34> classes{};         // [n]: 0 cold, 1 warm, 2 hot, as of the last click
};

// ---- Designs ----

struct RangeDesign {
    QString box, caption, lower, lowerDefault, upper, upperDefault;
    RangeCondition opening() const { return {false, lowerDefault, upperDefault}; }
};
struct TextDesign {
    QString box, caption, text, textDefault;
    TextCondition opening() const { return {false, textDefault}; }
};
struct PairDesign {
    QString box, first, firstCaption, second, secondCaption;  // box caption = its name
};
struct SwitchDesign {
    QString box, caption;
};
struct PatternDesign {
    QString prefix;               // "Check18": boxes Check18_0 .. Check18_15
    std::array<const char*, 16> captions;
    QString all, any;             // the option pair 与 / 或
    QString frame;                // the frame of the pair
};

namespace design {
// 区间
const SwitchDesign& zoneSwitch();            // 区间缩号
const std::array<RangeDesign, 3>& zones();
const SwitchDesign& elevenZoneSwitch();      // Che_11区间缩号
const std::array<TextDesign, 11>& elevenZones();
// 尾数
const SwitchDesign& lastDigitSwitch();       // 尾数选号
const RangeDesign& lastDigitSum();
const std::array<RangeDesign, 10>& lastDigits();
const RangeDesign& sameDigitGroups();
// 遗漏
const SwitchDesign& omissionSwitch();
const RangeDesign& omissionSum();
const std::array<RangeDesign, 11>& omissionClasses();
// 按位
const SwitchDesign& positionRangeSwitch();
const std::array<RangeDesign, 6>& positionRanges();
const SwitchDesign& oddEvenSwitch();
const std::array<PairDesign, 6>& oddEvenPairs();
const SwitchDesign& primeSwitch();
const std::array<PairDesign, 6>& primePairs();
// 位差
const SwitchDesign& neighbourSwitch();
const std::array<TextDesign, 5>& neighbourPairs();
const RangeDesign& neighbourSum();
// 余数
const SwitchDesign& remainderSwitch();
const RangeDesign& remainder(int divisor, int r);
// 201
const SwitchDesign& roadSwitch();
const std::array<RangeDesign, 3>& roadCounts();
const std::array<TextDesign, 3>& roadSums();
const PatternDesign& roadPatterns();
// 冷温热
const SwitchDesign& heatSwitch();
const std::array<RangeDesign, 3>& heatCounts();
const PatternDesign& heatPatterns();
}  // namespace design

// The conditions as the window opens: design texts, no box ticked, first options selected.
ZoneConditions openingZoneConditions();
ElevenZoneConditions openingElevenZoneConditions();
LastDigitConditions openingLastDigitConditions();
OmissionConditions openingOmissionConditions();
PositionConditions openingPositionConditions();
NeighbourDifferenceConditions openingNeighbourDifferenceConditions();
RemainderConditions openingRemainderConditions();
RoadConditions openingRoadConditions();
HeatConditions openingHeatConditions();

// The three class counts a pattern caption stands for ("A:231" -> 2, 3, 1); false when the
// caption has no such digits.
bool patternCounts(const QString& caption, std::array<int, 3>* counts);

}  // namespace xylp
