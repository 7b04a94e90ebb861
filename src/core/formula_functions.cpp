/*
 * Computes what the names and functions of a formula stand for at one draw. formulaName turns a
 * term into a FormulaName, and FormulaDraws::variable turns that into a value, either a field
 * given unchanged or a figure worked out from the six reds. FormulaDraws keeps a reference to the
 * shared state, which must outlive it, and copies no draws. The functions on FormulaValue need no
 * draw; they round their numeric arguments through roundToInt32 and give an empty value when that
 * fails.
 */
#include "core/formula_functions.h"

#include "core/conventions.h"
#include "core/shared_state.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace xylp {

namespace {

struct NameEntry {
    const char16_t* text;
    FormulaName name;
};

// The order is free, because a term must match a text in its full length: "B" cannot catch "B1" or
// "BLUE". A text longer than five characters would also need the length limit in formulaName
// raised.
constexpr NameEntry kNames[] = {
    {u"R1", FormulaName::R1},       {u"R2", FormulaName::R2},       {u"R3", FormulaName::R3},
    {u"R4", FormulaName::R4},       {u"R5", FormulaName::R5},       {u"R6", FormulaName::R6},
    {u"BLUE", FormulaName::BLUE},   {u"B1", FormulaName::BLUE},     {u"QZ", FormulaName::QZ},
    {u"QB", FormulaName::QB},       {u"QS", FormulaName::QS},       {u"QG", FormulaName::QG},
    {u"HZ", FormulaName::HZ},       {u"HWZ", FormulaName::HWZ},     {u"JZ", FormulaName::JZ},
    {u"KD", FormulaName::KD},       {u"JHC", FormulaName::JHC},     {u"JHH", FormulaName::JHH},
    {u"MAX", FormulaName::MAX},     {u"MIN", FormulaName::MIN},     {u"AC", FormulaName::AC},
    {u"JHGS", FormulaName::JHGS},   {u"OHGS", FormulaName::OHGS},   {u"DHGS", FormulaName::DHGS},
    {u"XHGS", FormulaName::XHGS},   {u"DHH", FormulaName::DHH},     {u"XHH", FormulaName::XHH},
    {u"JSH", FormulaName::JSH},     {u"OSH", FormulaName::OSH},     {u"JHLX", FormulaName::JHLX},
    {u"OHLX", FormulaName::OHLX},   {u"ZSGS", FormulaName::ZSGS},   {u"WSH", FormulaName::WSH},
    {u"WSZS", FormulaName::WSZS},   {u"C3YL", FormulaName::C3YL},   {u"SJNUM", FormulaName::SJNUM},
    {u"ZFA", FormulaName::ZFA},     {u"ZFB", FormulaName::ZFB},     {u"ZFC", FormulaName::ZFC},
    {u"ZFD", FormulaName::ZFD},     {u"ZFE", FormulaName::ZFE},     {u"ZFF", FormulaName::ZFF},
    {u"FD", FormulaName::Reserved}, {u"PI", FormulaName::Reserved}, {u"SJG", FormulaName::Reserved},
    {u"B", FormulaName::Reserved},  {u"S", FormulaName::Reserved},  {u"G", FormulaName::Reserved},
};

// The eleven primes among the reds.
bool isPrimeRed(long long n)
{
    switch (n) {
    case 2: case 3: case 5: case 7: case 11: case 13: case 17: case 19: case 23: case 29: case 31:
        return true;
    default:
        return false;
    }
}

// The whole part of a field (fields are whole numbers; anything beyond any draw reads as 0).
long long whole(double v) { return std::fabs(v) < 9e18 ? static_cast<long long>(v) : 0; }

// The draw before d (column 0, which holds no draw, for d <= 1).
int before(int d) { return d > 1 ? d - 1 : 0; }

}  // namespace

std::optional<FormulaName> formulaName(QStringView term)
{
    if (term.isEmpty() || term.size() > 5) return std::nullopt;
    for (const NameEntry& e : kNames) {
        const QStringView name(e.text);
        if (name.size() == term.size() && name.compare(term, Qt::CaseInsensitive) == 0) return e.name;
    }
    return std::nullopt;
}

std::optional<long long> roundToInt32(double value)
{
    // Written as a negated range so that NaN, for which each comparison is false, is refused too.
    // The limits reach half a unit outward because -2147483648.5 still rounds to the even
    // -2147483648.
    if (!(value >= -2147483648.5 && value <= 2147483647.5)) return std::nullopt;
    const long long r = roundHalfEven(value);
    // 2147483647.5 passes the first test but rounds to 2147483648, so the rounded value is tested
    // again.
    if (r < -2147483648LL || r > 2147483647LL) return std::nullopt;
    return r;
}

bool FormulaDraws::loaded(int draw) const
{
    // The range test comes first, so the table is asked only about draws within draw_count; a draw
    // without a number counts as not loaded.
    return draw >= 1 && draw <= state_.draw_count && !state_.draw_table.isEmpty(0, draw);
}

// Field 0 is the draw number; the balls (fields 1..7) are read as balls, a value outside a
// ball's range as an empty field.
double FormulaDraws::field(int field, int draw) const
{
    if (!loaded(draw)) return 0.0;
    return field == 0 ? state_.draw_table.value(0, draw) : state_.ball(field, draw);
}

FormulaValue FormulaDraws::fieldValue(int field, int draw) const
{
    if (!loaded(draw) || state_.draw_table.isEmpty(field, draw)) return {};
    if (field == 0) return FormulaValue::number(state_.draw_table.value(0, draw));
    const int ball = state_.ball(field, draw);
    // A ball of 0 stands for an empty field and gives the empty value, where field() would give 0.
    return ball ? FormulaValue::number(ball) : FormulaValue();
}

FormulaValue FormulaDraws::variable(FormulaName name, int d) const
{
    switch (name) {
    case FormulaName::R1: case FormulaName::R2: case FormulaName::R3:
    case FormulaName::R4: case FormulaName::R5: case FormulaName::R6:
        // Relies on R1 to R6 standing together in the enum: R3 gives field 1 + 2 = 3.
        return fieldValue(1 + int(name) - int(FormulaName::R1), d);
    case FormulaName::BLUE:
        return fieldValue(7, d);
    case FormulaName::QZ: case FormulaName::QB: case FormulaName::QS: case FormulaName::QG: {
        // Characters of the draw number: four of the year, then three of the draw in its year.
        const QString drawNo = loaded(d) ? plainText(field(0, d)) : QString();
        // For draw number 2024015, QZ is the number 15 without its leading zero, while QB, QS and
        // QG are the characters "0", "1" and "5". QB, QS and QG must stay in this order in the
        // enum.
        if (name == FormulaName::QZ) return FormulaValue::number(readLenient(drawNo.mid(4, 3)));
        return FormulaValue::text(drawNo.mid(4 + int(name) - int(FormulaName::QB), 1));
    }
    case FormulaName::Reserved:
        return {};
    default:
        break;
    }

    const bool here = loaded(d);
    // For a draw not loaded the reds stay 0 and the figures below are still computed from them:
    // OHGS, for one, gives 6 because 0 is even.
    std::array<double, 7> r{};  // r[1..6]: the reds
    double sum = 0;
    for (int k = 1; k <= 6 && here; ++k) {
        r[k] = field(k, d);
        sum += r[k];
    }
    auto count = [&](auto pred) {
        int n = 0;
        for (int k = 1; k <= 6; ++k) n += pred(r[k]) ? 1 : 0;
        return FormulaValue::number(n);
    };
    auto sumOf = [&](auto pred) {
        double s = 0;
        for (int k = 1; k <= 6; ++k) s += pred(r[k]) ? r[k] : 0;
        return FormulaValue::number(s);
    };
    // Counts neighbours in field order that both satisfy the test, so a run of three adds two: 1,
    // 3, 5, 8, 10, 13 has two odd pairs and one even pair.
    auto pairs = [&](auto pred) {
        int n = 0;
        for (int k = 2; k <= 6; ++k) n += pred(r[k - 1]) && pred(r[k]) ? 1 : 0;
        return FormulaValue::number(n);
    };
    // Compared with 0 rather than 1, because the remainder of a negative odd number is -1.
    auto odd = [](double v) { return whole(v) % 2 != 0; };
    auto even = [](double v) { return whole(v) % 2 == 0; };
    auto big = [](double v) { return v >= 17; };
    auto small = [](double v) { return v < 17; };

    switch (name) {
    case FormulaName::HZ:
        return FormulaValue::number(sum);
    case FormulaName::HWZ:
        return FormulaValue::number(whole(sum) % 10);
    case FormulaName::JZ:
        return FormulaValue::number(std::floor(sum / 6));
    case FormulaName::KD: case FormulaName::JHC:
        // Uses the first and the sixth red by position, whereas MAX and MIN search all six.
        return FormulaValue::number(r[6] - r[1]);
    case FormulaName::JHH:
        return FormulaValue::number(r[1] + r[6]);
    case FormulaName::MAX:
        // Slot 0 is unused and holds 0; it is skipped here and in MIN, where it would otherwise
        // win against any drawn red.
        return FormulaValue::number(*std::max_element(r.begin() + 1, r.end()));
    case FormulaName::MIN:
        return FormulaValue::number(*std::min_element(r.begin() + 1, r.end()));
    case FormulaName::AC: {
        // Six reds form 15 pairs, so the array holds every difference even when no two are equal.
        std::array<double, 15> seen{};
        size_t distinct = 0;
        for (int i = 1; i <= 5; ++i)
            for (int j = i + 1; j <= 6; ++j) {
                const double diff = std::fabs(r[j] - r[i]);
                // Searches only the filled part, since the zeros behind it would make a difference
                // of 0 look already seen.
                if (std::find(seen.begin(), seen.begin() + distinct, diff) == seen.begin() + distinct)
                    seen[distinct++] = diff;
            }
        // Reds 1 to 6 have the differences 1 to 5 and give 0; fifteen distinct differences give
        // 10.
        return FormulaValue::number(double(distinct) - 5);
    }
    case FormulaName::JHGS: return count(odd);
    case FormulaName::OHGS: return count(even);
    case FormulaName::DHGS: return count(big);
    case FormulaName::XHGS: return count(small);
    case FormulaName::DHH: return sumOf(big);
    case FormulaName::XHH: return sumOf(small);
    case FormulaName::JSH: return sumOf(odd);
    case FormulaName::OSH: return sumOf(even);
    case FormulaName::JHLX: return pairs(odd);
    case FormulaName::OHLX: return pairs(even);
    case FormulaName::ZSGS: return count([](double v) { return isPrimeRed(whole(v)); });
    case FormulaName::WSH: {
        long long s = 0;
        for (int k = 1; k <= 6; ++k) s += whole(r[k]) % 10;
        return FormulaValue::number(double(s));
    }
    // Counts distinct last digits: 3, 5, 7, 9, 13, 23 gives 4, as 3 occurs three times.
    case FormulaName::WSZS: {
        std::array<bool, 10> digit{};
        for (int k = 1; k <= 6; ++k) {
            const long long last = whole(r[k]) % 10;
            if (last >= 0) digit[size_t(last)] = true;
        }
        return FormulaValue::number(double(std::count(digit.begin(), digit.end(), true)));
    }
    case FormulaName::C3YL: {
        // Without this test the six zeros of a draw not loaded would all count as multiples of 3
        // and be listed.
        if (!here) return {};
        QString list;
        for (int k = 1; k <= 6; ++k)
            if (whole(r[k]) % 3 == 0) list += plainText(r[k]) + u',';
        // Each listed red is followed by a comma, also the last: 3, 8, 12, 16, 20, 25 gives
        // "3,12,". With no multiple of 3 the text is "5".
        return FormulaValue::text(list.isEmpty() ? QStringLiteral("5") : list);
    }
    case FormulaName::SJNUM: {
        if (!here) return {};
        QString joined;
        // The reds are joined without padding or separator, so 1 and 12 become "112".
        for (int k = 1; k <= 6; ++k) joined += plainText(r[k]);
        return FormulaValue::text(joined);
    }
    case FormulaName::ZFA: case FormulaName::ZFB: case FormulaName::ZFC:
    case FormulaName::ZFD: case FormulaName::ZFE: case FormulaName::ZFF: {
        // Relies on ZFA to ZFF standing together in the enum, in the order of the reds. At draw 1
        // the draw before reads as 0, so the result is the red itself.
        const int k = 1 + int(name) - int(FormulaName::ZFA);
        return FormulaValue::number(std::fabs(field(k, d) - field(k, before(d))));
    }
    default:
        return {};
    }
}

FormulaValue FormulaDraws::fallbackField(int draw, double y) const
{
    // The first test refuses fractions such as 2.5 and also NaN, which is unequal to itself;
    // infinities fail the range test.
    if (y != std::trunc(y) || y < 0 || y > 7) return {};
    return fieldValue(int(y), draw);
}

FormulaValue FormulaDraws::Cfh(int d, double x, double y) const
{
    if (loaded(d) && loaded(before(d))) {
        int kept = 0;
        for (int k = 1; k <= 6; ++k) {
            const double red = field(k, d);
            bool repeated = false;
            for (int j = 1; j <= 6 && !repeated; ++j) repeated = field(j, before(d)) == red;
            // The counter moves only on a repeated red. It is compared with x as a double, so an x
            // of 0, below 0 or with a fraction matches nothing and leads to the fallback field.
            if (repeated && ++kept == x) return FormulaValue::number(red);
        }
    }
    return fallbackField(d, y);
}

FormulaValue FormulaDraws::Num(int d, double x, double y) const
{
    if (loaded(d)) {
        int kept = 0;
        for (int k = 1; k <= 6; ++k) {
            const double red = field(k, d);
            // With reds 2, 4, 9, 16, 21, 28, an x of 2 gives 16, the second red after 4 that
            // leaves remainder 1; an x of 4 finds none and takes field y.
            if (whole(red) % 3 == 1 && ++kept == x) return FormulaValue::number(red);
        }
    }
    return fallbackField(d, y);
}

FormulaValue IsOdd(const FormulaValue& value)
{
    // Halves round to even before the test, so 2.5 becomes 2 and is not odd, while 3.5 becomes 4.
    const auto v = roundToInt32(value.lenient());
    if (!v) return {};
    return FormulaValue::number(*v % 2 != 0 ? 1 : 0);
}

FormulaValue IsEven(const FormulaValue& value)
{
    const auto v = roundToInt32(value.lenient());
    if (!v) return {};
    return FormulaValue::number(*v % 2 == 0 ? 1 : 0);
}

FormulaValue Mod_my(const FormulaValue& value, double divisor)
{
    const auto a = roundToInt32(value.lenient());
    const auto b = roundToInt32(divisor);
    // A divisor such as 0.4 rounds to 0 and must be stopped before the division.
    if (!a || !b || *b == 0) return {};
    // The remainder keeps the sign of the first value: -7 and 3 give -1. In 64 bits, -2147483648
    // with divisor -1 does not overflow.
    return FormulaValue::number(double(*a % *b));
}

FormulaValue leftOf(const FormulaValue& value, double count)
{
    const auto n = roundToInt32(count);
    // A negative count must be caught here, because QString::left and QString::right return the
    // whole text for one.
    if (!n || *n < 0) return {};
    return FormulaValue::text(value.toText().left(qsizetype(*n)));
}

FormulaValue rightOf(const FormulaValue& value, double count)
{
    const auto n = roundToInt32(count);
    if (!n || *n < 0) return {};
    return FormulaValue::text(value.toText().right(qsizetype(*n)));
}

}  // namespace xylp
