/*
 * Tests a ticket's six reds against sixteen conditions. The constructor does all the text reading:
 * it turns the boxes into bounds, an AC value mask, a repeat mask and a table of per-red shares.
 * passes() then computes every row's value through values() and compares it with the bounds,
 * checking the AC list last. Rows are addressed by the numeric value of CommonRow, so that order
 * ties designs, boxes, bounds and values together. passes() does not look at the master box;
 * applies() reports that separately.
 */
#include "reduction/common_filter.h"

#include "reduction/whole_range.h"

#include <QStringList>
#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>

namespace xylp {

namespace {

constexpr int kAcOffset = 5;  // AC values run from -5 (all reds equal) to 10

// Primes of this test; 1 counts as composite here, so 1..33 splits into the two sets.
constexpr std::uint64_t kCommonPrimes = (1ull << 2) | (1ull << 3) | (1ull << 5) | (1ull << 7) | (1ull << 11) |
                                  (1ull << 13) | (1ull << 17) | (1ull << 19) | (1ull << 23) |
                                  (1ull << 29) | (1ull << 31);
constexpr std::uint64_t kCommonAllReds = ((1ull << 34) - 1) & ~1ull;
constexpr std::uint64_t kCommonComposites = kCommonAllReds & ~kCommonPrimes;

// The range check comes first because shifting by a negative count, or by 64 and more, is
// undefined.
bool inSet(std::uint64_t set, int v) { return v >= 0 && v < 64 && ((set >> v) & 1u); }

constexpr int kBig = 17;  // big numbers are 17 and above, small ones below

// Distinct non-zero differences r_j - r_i over the fifteen pairs i < j, for any whole numbers.
int distinctDifferences(const std::array<int, 6>& r)
{
    // Two ints can differ by more than an int holds, hence long long. The sign is kept, so 3 and
    // -3 count as two differences.
    std::array<long long, 15> d{};
    int n = 0;
    for (int i = 0; i < 6; ++i)
        for (int j = i + 1; j < 6; ++j)
            if (r[size_t(j)] != r[size_t(i)]) d[size_t(n++)] = (long long)r[size_t(j)] - r[size_t(i)];
    std::sort(d.begin(), d.begin() + n);
    return int(std::unique(d.begin(), d.begin() + n) - d.begin());
}

}  // namespace

// One entry per CommonRow value in enum order, because the table is indexed by row number; only
// the AC entry has null upper fields.
const std::array<CommonRowDesign, kCommonRows>& commonRowDesigns()
{
    static const std::array<CommonRowDesign, kCommonRows> rows = {{
        {"hz", "和值:", "Text5_0", "50", "Text5_1", "152"},
        {"重复号", "重复号:", "Text1_10", "0", "Text1_9", "2"},
        {"间隔组数", "间隔组数:", "Text34_0", "0", "Text34_1", "3"},
        {"连号组数", "连号组数:", "Text16_0", "0", "Text16_1", "2"},
        {"奇数个数", "奇数个数:", "Text22_0", "1", "Text22_1", "5"},
        {"奇数和", "奇数和:", "Text23_0", "0", "Text23_1", "124"},
        {"偶数和", "偶数和:", "Text48_0", "0", "Text48_1", "120"},
        {"大数个数", "大数个数:", "Text24_0", "1", "Text24_1", "5"},
        {"大数和", "大数和:", "Text25_0", "17", "Text25_1", "143"},
        {"小数和", "小数和:", "Text48_2", "2", "Text48_3", "55"},
        {"AC值", "AC值:", "Text26_0", "B|5,6,7,8,9,10", nullptr, nullptr},
        {"最大邻位差", "最大邻位差", "Text18_0", "4", "Text18_1", "24"},
        {"首尾差", "跨度:", "Text27_0", "11", "Text27_1", "32"},
        {"质数个数", "质数个数:", "Text17_0", "0", "Text17_1", "5"},
        {"质数和", "质数和:", "Text48_4", "0", "Text48_5", "96"},
        {"合数和", "合数和:", "Text48_6", "12", "Text48_7", "149"},
    }};
    return rows;
}

CommonFilterConditions defaultCommonFilterConditions()
{
    CommonFilterConditions c;
    for (int i = 0; i < kCommonRows; ++i) {
        const CommonRowDesign& d = commonRowDesigns()[size_t(i)];
        c.rows[size_t(i)].lower = QString::fromUtf8(d.lowerDefault);
        if (d.upperDefault) c.rows[size_t(i)].upper = QString::fromUtf8(d.upperDefault);
    }
    return c;
}

CommonFilter::CommonFilter(const CommonFilterConditions& c) : applies_(c.enabled)
{
    // The widest bounds stay in place for rows that are not ticked and for the AC row, so the loop
    // in passes() needs no exceptions.
    low_.fill(INT_MIN);
    high_.fill(INT_MAX);
    // The draw of the repeat row: a ticket red counts when walking the draw's reds in stored
    // order meets it before a greater red.
    hasDraw_ = std::any_of(c.newestDraw.begin(), c.newestDraw.end(), [](const OptNum& v) { return !v.isEmpty(); });
    for (int i = 0; i < 6; ++i) draw_[size_t(i)] = c.newestDraw[size_t(i)].value();
    if (hasDraw_) {
        // With a draw stored as 5, 20, 8, red 8 does not count: 20 is met first and ends the
        // search. In an ascending draw each red counts.
        for (int v = 0; v < 64; ++v) {
            for (double d : draw_) {
                if (d > v) break;
                if (d == v) {
                    repeatMask_ |= 1ull << v;
                    break;
                }
            }
        }
    }

    // Must follow the filling of the repeat mask, which repeatsDraw reads. Apart from the repeat
    // bit, red 9 is odd, small and composite, so its share has bit 4 set and holds 9 at bits 16
    // and 43.
    for (int v = 0; v < kTableReds; ++v) {
        const std::uint64_t odd = v % 2 != 0, big = v >= kBig, prime = inSet(kCommonPrimes, v);
        shares_[size_t(v)] = std::uint64_t(repeatsDraw(v)) | odd << 4 | big << 8 | prime << 12 | (odd * v) << 16 |
                             (big * v) << 25 | (prime * v) << 34 | (std::uint64_t(inSet(kCommonComposites, v)) * v) << 43;
    }

    for (int i = 0; i < kCommonRows; ++i) {
        const auto& box = c.rows[size_t(i)];
        if (!box.ticked) continue;
        const auto row = CommonRow(i);
        if (row == CommonRow::Ac) {
            // "B|5,6,7" keeps the listed AC values, "C|0" drops them; any other mode, or a text
            // without "|", sets no AC condition.
            const qsizetype bar = box.lower.indexOf(u'|');
            if (bar < 0) continue;
            const QString mode = box.lower.left(bar).toUpper();
            if (mode != QStringLiteral("B") && mode != QStringLiteral("C")) continue;
            acMode_ = mode == QStringLiteral("B") ? AcMode::Keep : AcMode::Drop;
            const QString list = box.lower.mid(bar + 1).section(u'|', 0, 0);
            // An empty list leaves no value listed: mode B then rejects every ticket, while mode C
            // rejects none on its AC value.
            if (!list.isEmpty()) {
                for (const QString& item : list.split(u',')) {
                    const double v = readLenient(item);
                    // Fractions and values outside -5..10 are ignored, which keeps the shift
                    // within 0..15; the value 5 sets bit 10.
                    if (v == std::floor(v) && v >= -kAcOffset && v <= 10) acValues_ |= 1u << int(v + kAcOffset);
                }
            }
            acTicked_ = anyRow_ = true;
            continue;
        }
        low_[size_t(i)] = wholeBound(box.lower, true);
        high_[size_t(i)] = wholeBound(box.upper, false);
        anyRow_ = true;
    }
}

bool CommonFilter::repeatsDraw(int v) const
{
    // Reds in 0..63 use the mask; for the others the same walk over the draw is repeated below.
    if (v >= 0 && v < 64) return (repeatMask_ >> v) & 1u;
    if (!hasDraw_) return false;
    for (double d : draw_) {
        if (d > v) return false;
        if (d == v) return true;
    }
    return false;
}

bool CommonFilter::acPasses(int ac) const
{
    const bool listed = ac >= -kAcOffset && ac <= 10 && ((acValues_ >> (ac + kAcOffset)) & 1u);
    return acMode_ == AcMode::Keep ? listed : !listed;
}

void CommonFilter::values(const std::array<int, 6>& r, std::array<int, kCommonRows>& out) const
{
    auto at = [&](CommonRow row) -> int& { return out[size_t(row)]; };
    out.fill(0);
    const bool small = inRedTable(r);
    if (small) {
        // Attributes of single reds looked up and added in one word.
        const std::uint64_t s = addShares(shares_, r);
        // The shifts and widths here must match those packed into shares_ by the constructor.
        auto field = [s](int shift, unsigned mask) { return int((s >> shift) & mask); };
        at(CommonRow::Repeats) = field(0, 15);
        at(CommonRow::OddCount) = field(4, 15);
        at(CommonRow::BigCount) = field(8, 15);
        at(CommonRow::PrimeCount) = field(12, 15);
        at(CommonRow::OddSum) = field(16, 511);
        at(CommonRow::BigSum) = field(25, 511);
        at(CommonRow::PrimeSum) = field(34, 511);
        at(CommonRow::CompositeSum) = field(43, 511);
        for (int v : r) at(CommonRow::Sum) += v;
    } else {
        // Attributes of single reds, added without branches on the values.
        for (int v : r) {
            const int odd = v % 2 != 0;
            const int big = v >= kBig;
            const int prime = inSet(kCommonPrimes, v);
            at(CommonRow::Sum) += v;
            at(CommonRow::Repeats) += repeatsDraw(v);
            at(CommonRow::OddCount) += odd;
            at(CommonRow::OddSum) += odd * v;
            at(CommonRow::BigCount) += big;
            at(CommonRow::BigSum) += big * v;
            at(CommonRow::PrimeCount) += prime;
            at(CommonRow::PrimeSum) += prime * v;
            at(CommonRow::CompositeSum) += inSet(kCommonComposites, v) * v;
        }
    }
    // Even and small reds have no share of their own; being the complement of odd and big, their
    // sums follow by subtraction once either branch has filled the totals.
    at(CommonRow::EvenSum) = at(CommonRow::Sum) - at(CommonRow::OddSum);
    at(CommonRow::SmallSum) = at(CommonRow::Sum) - at(CommonRow::BigSum);

    // Neighbouring positions: interval groups (r_k - r_(k-1) = 2 while r_k - r_(k-2) is not 1,
    // with r0 = 0) and the largest gap.
    for (int k = 1; k < 6; ++k) {
        const int step = r[size_t(k)] - r[size_t(k - 1)];
        const int before2 = k >= 2 ? r[size_t(k - 2)] : 0;
        // For 3, 5, 7 both steps count. In the unsorted run 4, 3, 5 the step from 3 to 5 does not,
        // because 5 - 4 is 1.
        at(CommonRow::IntervalGroups) += step == 2 && r[size_t(k)] - before2 != 1;
        at(CommonRow::LargestGap) = std::max(at(CommonRow::LargestGap), std::abs(step));
    }
    at(CommonRow::Span) = std::abs(r[5] - r[0]);

    // All fifteen pairs i < j: consecutive pairs and the distinct non-zero differences of the AC
    // value, kept as two bit sets while every red lies in 0..63.
    std::uint64_t up = 0, down = 0;
    for (int i = 0; i < 6; ++i) {
        for (int j = i + 1; j < 6; ++j) {
            const int d = r[size_t(j)] - r[size_t(i)];
            at(CommonRow::Consecutive) += d == 1;
            // Rising and falling differences go into separate sets, and a false condition shifts
            // in a zero. Masking with 63 keeps the shift count valid for large differences too;
            // the sets are read only when all reds are small enough for the table.
            up |= std::uint64_t(d > 0) << (d & 63);
            down |= std::uint64_t(d < 0) << (-d & 63);
        }
    }
    // Fifteen different differences give the top value: 1, 2, 4, 8, 16, 32 yields 15 - 5 = 10,
    // while 1 to 6 yields 5 - 5 = 0.
    at(CommonRow::Ac) = (small ? std::popcount(up) + std::popcount(down) : distinctDifferences(r)) - kAcOffset;
}

bool CommonFilter::passes(const std::array<int, 6>& reds) const
{
    if (!anyRow_) return true;
    std::array<int, kCommonRows> v;
    values(reds, v);
    bool outside = false;
    for (int i = 0; i < kCommonRows; ++i) {
        outside |= v[size_t(i)] < low_[size_t(i)];
        outside |= v[size_t(i)] > high_[size_t(i)];
    }
    // acTicked_ is set only when the AC text had a usable mode, so a ticked AC box without one
    // rejects nothing.
    return !outside && (!acTicked_ || acPasses(v[size_t(CommonRow::Ac)]));
}

}  // namespace xylp
