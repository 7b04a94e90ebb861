/*
 * Holds the control names, captions and opening texts of the filter tabs as tables, and derives
 * from them the condition values the window starts with. The design functions build their table on
 * the first call and return a reference to that static object, so the references stay valid while
 * the program runs. The opening functions turn designs into unticked conditions, which keeps a
 * default text in one place for both the controls and the values. patternCounts goes the other way
 * and reads class counts back out of a pattern caption.
 */
#include "reduction/filter_conditions.h"

namespace xylp {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// A range row: its box and the two boxes of a control array at the given indexes.
RangeDesign range(const QString& box, const QString& caption, const QString& array, int lowIndex,
                  const char* lowText, int highIndex, const char* highText)
{
    // Control array members are named array, "_", index: "Text10" with the indexes 0 and 1 gives
    // "Text10_0" and "Text10_1". The two indexes are passed separately because the lower bound
    // does not have the lower index in every row.
    return {box, caption, QStringLiteral("%1_%2").arg(array).arg(lowIndex), u8(lowText),
            QStringLiteral("%1_%2").arg(array).arg(highIndex), u8(highText)};
}

// Turns a whole design table into its conditions, entry by entry, so index i means the same row in
// both. The element type of the table picks this overload or the one for text rows.
template <size_t N>
std::array<RangeCondition, N> openings(const std::array<RangeDesign, N>& d)
{
    std::array<RangeCondition, N> out;
    for (size_t i = 0; i < N; ++i) out[i] = d[i].opening();
    return out;
}

template <size_t N>
std::array<TextCondition, N> openings(const std::array<TextDesign, N>& d)
{
    std::array<TextCondition, N> out;
    for (size_t i = 0; i < N; ++i) out[i] = d[i].opening();
    return out;
}

// The order of the arguments fixes the meaning: the first option becomes PositionChoice::first
// (odd or prime), the second PositionChoice::second (even or composite).
PairDesign pair(const QString& box, const char* first, const char* firstCaption, const char* second,
                const char* secondCaption)
{
    return {box, u8(first), u8(firstCaption), u8(second), u8(secondCaption)};
}

}  // namespace

namespace design {

// A macro rather than a function, because QStringLiteral needs a string literal and cannot take a
// parameter. Each use defines one function with a static design of its own.
#define SWITCH(fn, box, caption)                                   \
    const SwitchDesign& fn()                                       \
    {                                                              \
        static const SwitchDesign d{QStringLiteral(box), QStringLiteral(caption)}; \
        return d;                                                  \
    }

// Object name and caption are separate arguments since they differ for some switches, such as "余数"
// with the caption "余数缩水".
SWITCH(zoneSwitch, "区间缩号", "区间缩号")
SWITCH(elevenZoneSwitch, "Che_11区间缩号", "11区间缩号")
SWITCH(lastDigitSwitch, "尾数选号", "尾数选号")
SWITCH(omissionSwitch, "遗漏选号", "遗漏选号")
SWITCH(positionRangeSwitch, "按位范围判断", "按位范围判断")
SWITCH(oddEvenSwitch, "按位奇偶判断", "按位奇偶判断")
SWITCH(primeSwitch, "按位质合判断", "按位质合判断")
SWITCH(neighbourSwitch, "位差缩号", "位差缩号")
SWITCH(remainderSwitch, "余数", "余数缩水")
SWITCH(roadSwitch, "Check_201判断", "201判断")
SWITCH(heatSwitch, "冷温热判断", "冷温热判断")
#undef SWITCH

const std::array<RangeDesign, 3>& zones()
{
    static const std::array<RangeDesign, 3> d = {
        range(QStringLiteral("Check11_0"), QStringLiteral("1-11"), QStringLiteral("Text10"), 0, "0", 1, "4"),
        range(QStringLiteral("Check11_1"), QStringLiteral("12-22"), QStringLiteral("Text11"), 0, "0", 1, "4"),
        range(QStringLiteral("Check11_2"), QStringLiteral("23-33"), QStringLiteral("Text12"), 0, "0", 1, "4"),
    };
    return d;
}

const std::array<TextDesign, 11>& elevenZones()
{
    static const std::array<TextDesign, 11> d = [] {
        const char* const names[11] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "11"};
        std::array<TextDesign, 11> out;
        for (int z = 1; z <= 11; ++z) {
            // Zones count from 1 in the caption and from 0 in the control names: z = 1 gives
            // Check16_0 and Text40_0 with the numbers 1, 12 and 23, z = 11 gives Check16_10 with
            // 11, 22 and 33.
            out[size_t(z - 1)] = {QStringLiteral("Check16_%1").arg(z - 1),
                                  QStringLiteral("区间%1：%2 %3 %4 ").arg(u8(names[z - 1])).arg(z).arg(z + 11).arg(z + 22),
                                  QStringLiteral("Text40_%1").arg(z - 1), QStringLiteral("0-1")};
        }
        return out;
    }();
    return d;
}

const RangeDesign& lastDigitSum()
{
    static const RangeDesign d = range(QStringLiteral("尾数和"), QStringLiteral("尾数和:"), QStringLiteral("Text35"), 0, "7", 1, "38");
    return d;
}

const std::array<RangeDesign, 10>& lastDigits()
{
    static const std::array<RangeDesign, 10> d = [] {
        std::array<RangeDesign, 10> out;
        for (int k = 0; k < 10; ++k) {
            // The digits 0, 1, 2 and 5 open with the upper bound 3, the others with 2.
            const bool three = k == 0 || k == 1 || k == 2 || k == 5;
            // All ten digits share the array Text36, two boxes each: digit 7 has its lower bound
            // in Text36_14 and its upper bound in Text36_15.
            out[size_t(k)] = range(QStringLiteral("尾数_%1").arg(k), QStringLiteral("尾数%1").arg(k),
                                   QStringLiteral("Text36"), 2 * k, "0", 2 * k + 1, three ? "3" : "2");
        }
        return out;
    }();
    return d;
}

const RangeDesign& sameDigitGroups()
{
    static const RangeDesign d = range(QStringLiteral("同尾组数"), QStringLiteral("同尾组数"), QStringLiteral("Text8"), 0, "0", 1, "2");
    return d;
}

const RangeDesign& omissionSum()
{
    static const RangeDesign d = range(QStringLiteral("遗漏和值"), QStringLiteral("遗漏和:"), QStringLiteral("Text3"), 0, "0", 1, "59");
    return d;
}

const std::array<RangeDesign, 11>& omissionClasses()
{
    static const std::array<RangeDesign, 11> d = [] {
        // Opening upper bounds by omission value; the index is the value itself, and the last
        // entry belongs to the class of 10 or more.
        const char* const upper[11] = {"3", "3", "2", "1", "2", "2", "2", "2", "1", "2", "3"};
        std::array<RangeDesign, 11> out;
        for (int k = 0; k <= 10; ++k) {
            // The last class is open-ended and so gets a caption of its own, while its control
            // names follow the same pattern as the rest.
            const QString caption = k < 10 ? QStringLiteral("遗漏值为%1").arg(k) : QStringLiteral("遗漏值>=10");
            out[size_t(k)] = range(QStringLiteral("遗漏_%1").arg(k), caption, QStringLiteral("Text37"), 2 * k, "0",
                                   2 * k + 1, upper[k]);
        }
        return out;
    }();
    return d;
}

const std::array<RangeDesign, 6>& positionRanges()
{
    static const std::array<RangeDesign, 6> d = [] {
        struct Box {
            const char* array;
            int low;
            const char* lowText;
            const char* highText;
        };
        // One row per position. The sixth has no array of its own: it uses Text31_2 and Text31_3,
        // behind the two boxes of the fourth position, so the low index has to be part of the
        // table.
        const Box boxes[6] = {{"Text28", 0, "1", "15"}, {"Text29", 0, "2", "18"}, {"Text30", 0, "4", "20"},
                              {"Text31", 0, "5", "21"}, {"Text32", 0, "7", "22"}, {"Text31", 2, "30", "33"}};
        std::array<RangeDesign, 6> out;
        for (int p = 0; p < 6; ++p) {
            const Box& b = boxes[p];
            out[size_t(p)] = range(QStringLiteral("Check10_%1").arg(p), QStringLiteral("第%1位变化范围").arg(p + 1),
                                   u8(b.array), b.low, b.lowText, b.low + 1, b.highText);
        }
        return out;
    }();
    return d;
}

const std::array<PairDesign, 6>& oddEvenPairs()
{
    // The names cannot be computed from the position: the sixth pair lies in the array Option5
    // beside the fifth, with the indexes 5 and 2.
    static const std::array<PairDesign, 6> d = {
        pair(QStringLiteral("第1位奇偶判断"), "Option1_0", "奇数", "Option1_1", "偶数"),
        pair(QStringLiteral("第2位奇偶判断"), "Option2_0", "奇数", "Option2_1", "偶数"),
        pair(QStringLiteral("第3位奇偶判断"), "Option3_0", "奇数", "Option3_1", "偶数"),
        pair(QStringLiteral("第4位奇偶判断"), "Option4_0", "奇数", "Option4_1", "偶数"),
        pair(QStringLiteral("第5位奇偶判断"), "Option5_0", "奇数", "Option5_1", "偶数"),
        pair(QStringLiteral("第6位奇偶判断"), "Option5_5", "奇数", "Option5_2", "偶数"),
    };
    return d;
}

const std::array<PairDesign, 6>& primePairs()
{
    // The prime pairs share the Option arrays with the odd/even pairs and use other indexes. The
    // first position has its prime option at 3 and its composite option at 2, unlike positions 2
    // to 5 with 3 and 4.
    static const std::array<PairDesign, 6> d = {
        pair(QStringLiteral("第1位质合判断"), "Option1_3", "质数", "Option1_2", "合数"),
        pair(QStringLiteral("第2位质合判断"), "Option2_3", "质数", "Option2_4", "合数"),
        pair(QStringLiteral("第3位质合判断"), "Option3_3", "质数", "Option3_4", "合数"),
        pair(QStringLiteral("第4位质合判断"), "Option4_3", "质数", "Option4_4", "合数"),
        pair(QStringLiteral("第5位质合判断"), "Option5_3", "质数", "Option5_4", "合数"),
        pair(QStringLiteral("第6位质合判断"), "Option5_7", "质数", "Option5_6", "合数"),
    };
    return d;
}

const std::array<TextDesign, 5>& neighbourPairs()
{
    static const std::array<TextDesign, 5> d = [] {
        // List boxes for the five differences in order; the fifth is Text5_6, as Text5_2 already
        // serves the fourth.
        const char* const lists[5] = {"Text2_2", "Text3_2", "Text4_2", "Text5_2", "Text5_6"};
        std::array<TextDesign, 5> out;
        // k = 0 gives the box Check2_0 with the caption "12位差", the difference between positions 1
        // and 2.
        for (int k = 0; k < 5; ++k)
            out[size_t(k)] = {QStringLiteral("Check2_%1").arg(k), QStringLiteral("%1%2位差").arg(k + 1).arg(k + 2),
                              u8(lists[k]), QStringLiteral("1,2,3,4,5")};
        return out;
    }();
    return d;
}

const RangeDesign& neighbourSum()
{
    // The indexes 4 and 5 keep clear of Text5_2 and Text5_6, which are list boxes of
    // neighbourPairs.
    static const RangeDesign d = range(QStringLiteral("位差和"), QStringLiteral("位差和"), QStringLiteral("Text5"), 4, "1", 5, "1");
    return d;
}

const RangeDesign& remainder(int divisor, int r)
{
    // Built once for all divisors. The two name tables are indexed by m - kFirstDivisor, so a
    // change of the divisor range needs matching entries in both.
    static const auto table = [] {
        const char* const boxes[7] = {"Check14", "Check12", "Check5", "Check4", "Check6", "Check7", "Check8"};
        const char* const texts[7] = {"Text33", "Text13", "Text14", "Text6", "Text15", "Text7", "Text9"};
        // Rows are all kLastDivisor wide although divisor m has only the remainders 0..m - 1; the
        // cells beyond stay empty designs.
        std::array<std::array<RangeDesign, kLastDivisor>, kLastDivisor - kFirstDivisor + 1> out;
        for (int m = kFirstDivisor; m <= kLastDivisor; ++m)
            for (int k = 0; k < m; ++k)
                out[size_t(m - kFirstDivisor)][size_t(k)] =
                    range(QStringLiteral("%1_%2").arg(u8(boxes[m - kFirstDivisor])).arg(k),
                          QStringLiteral("除%1余%2").arg(m).arg(k), u8(texts[m - kFirstDivisor]), 2 * k, "0", 2 * k + 1, "3");
        return out;
    }();
    // Nothing is checked here: divisor must lie in kFirstDivisor..kLastDivisor and r in 0..divisor
    // - 1.
    return table[size_t(divisor - kFirstDivisor)][size_t(r)];
}

const std::array<RangeDesign, 3>& roadCounts()
{
    // The order is road 2, road 0, road 1, the same as the digits of the road pattern captions,
    // and not that of roadSums, which runs 0, 1, 2.
    static const std::array<RangeDesign, 3> d = {
        range(QStringLiteral("Check13_0"), QStringLiteral("2·"), QStringLiteral("Text20"), 0, "0", 1, "4"),
        range(QStringLiteral("Check13_1"), QStringLiteral("0·"), QStringLiteral("Text20"), 2, "0", 3, "4"),
        range(QStringLiteral("Check13_2"), QStringLiteral("1·"), QStringLiteral("Text20"), 4, "0", 5, "4"),
    };
    return d;
}

const std::array<TextDesign, 3>& roadSums()
{
    // The double braces are needed because the entries are brace lists themselves; with a single
    // pair the first entry would be taken for the whole inner array.
    static const std::array<TextDesign, 3> d = {{
        {QStringLiteral("Check3_0"), QStringLiteral("0路和"), QStringLiteral("Text42_0"), QStringLiteral("19-72")},
        {QStringLiteral("Check3_1"), QStringLiteral("1路和"), QStringLiteral("Text42_1"), QStringLiteral("0-62")},
        {QStringLiteral("Check3_2"), QStringLiteral("2路和"), QStringLiteral("Text42_2"), QStringLiteral("0-75")},
    }};
    return d;
}

const PatternDesign& roadPatterns()
{
    // The three digits of a caption are the counts on road 2, road 0 and road 1, and add up to the
    // six reds: "A:231" is 2 + 3 + 1.
    static const PatternDesign d{QStringLiteral("Check18"),
                                 {"A:231", "B:222", "C:132", "D:312", "E:213", "F:141", "G:123", "H:321", "I:330",
                                  "J:240", "K:114", "L:033", "M:024", "N:303", "O:411", "P:042"},
                                 QStringLiteral("与_201"), QStringLiteral("或_201"), QStringLiteral("Frame4")};
    return d;
}

// Text14 and Text15 also hold bounds of the remainder rows, at lower indexes, so the numbers here
// must not be moved down.
const std::array<RangeDesign, 3>& heatCounts()
{
    // The upper bound is the box with the lower index.
    static const std::array<RangeDesign, 3> d = {
        range(QStringLiteral("冷码个数"), QStringLiteral("冷码个数"), QStringLiteral("Text14"), 11, "0", 10, "3"),
        range(QStringLiteral("温码个数"), QStringLiteral("温码个数"), QStringLiteral("Text15"), 15, "0", 14, "3"),
        range(QStringLiteral("热码个数"), QStringLiteral("热码个数"), QStringLiteral("Text18"), 3, "0", 2, "3"),
    };
    return d;
}

const PatternDesign& heatPatterns()
{
    // Here the digits stand for cold, warm and hot, in the order of heatCounts. The letters differ
    // from those of the road patterns: "A" is 312 here and 231 there.
    static const PatternDesign d{QStringLiteral("Check17"),
                                 {"A:312", "B:222", "C:213", "D:321", "E:231", "F:411", "G:132", "H:123", "I:402",
                                  "J:303", "K:420", "L:114", "M:141", "N:330", "O:204", "P:033"},
                                 QStringLiteral("与"), QStringLiteral("或"), QStringLiteral("Frame16")};
    return d;
}

}  // namespace design

ZoneConditions openingZoneConditions() { return {false, openings(design::zones())}; }
ElevenZoneConditions openingElevenZoneConditions() { return {false, openings(design::elevenZones())}; }

LastDigitConditions openingLastDigitConditions()
{
    // The values fill the members of LastDigitConditions in their declared order, so reordering
    // the struct means reordering this list.
    return {false, design::lastDigitSum().opening(), openings(design::lastDigits()), design::sameDigitGroups().opening()};
}

OmissionConditions openingOmissionConditions()
{
    return {false, design::omissionSum().opening(), openings(design::omissionClasses())};
}

PositionConditions openingPositionConditions()
{
    // Only the ranges need design texts; the odd/even and prime choices keep their member
    // defaults, unticked with the first option selected.
    PositionConditions c;
    c.ranges = openings(design::positionRanges());
    return c;
}

NeighbourDifferenceConditions openingNeighbourDifferenceConditions()
{
    return {false, openings(design::neighbourPairs()), design::neighbourSum().opening()};
}

RemainderConditions openingRemainderConditions()
{
    RemainderConditions c;
    // Runs over the valid remainders only; the boxes with r >= m stay unticked with empty bounds.
    for (int m = kFirstDivisor; m <= kLastDivisor; ++m)
        for (int r = 0; r < m; ++r) c.boxes[size_t(m - kFirstDivisor)][size_t(r)] = design::remainder(m, r).opening();
    return c;
}

RoadConditions openingRoadConditions()
{
    // The patterns keep their defaults: no box ticked, "all" selected.
    RoadConditions c;
    c.counts = openings(design::roadCounts());
    c.sums = openings(design::roadSums());
    return c;
}

HeatConditions openingHeatConditions()
{
    // The classes start as zeros, so every number counts as cold until they are filled in.
    HeatConditions c;
    c.counts = openings(design::heatCounts());
    return c;
}

bool patternCounts(const QString& caption, std::array<int, 3>* counts)
{
    const qsizetype colon = caption.indexOf(u':');
    // Three characters must follow the colon: "A:231" has its colon at 1 and size 5, which just
    // fits. Further characters are ignored.
    if (colon < 0 || caption.size() < colon + 4) return false;
    for (int i = 0; i < 3; ++i) {
        const QChar c = caption[colon + 1 + i];
        // A failure at the second or third digit leaves the earlier counts already overwritten, so
        // *counts is usable only after true.
        if (!c.isDigit()) return false;
        (*counts)[size_t(i)] = c.digitValue();
    }
    return true;
}

}  // namespace xylp
