// The variables and functions a formula may name, computed from the draw table at one draw index.
// A draw index with no loaded draw (0, or beyond draw_count) has empty fields: they read as 0 in
// sums, counts and differences, and give the empty text where a field is given unchanged.
#pragma once

#include "core/formula_value.h"

#include <QStringView>

namespace xylp {

struct SharedState;

// The names a formula may use, upper-case.
enum class FormulaName {
    R1, R2, R3, R4, R5, R6,
    BLUE,  // also "B1"
    QZ, QB, QS, QG,
    HZ, HWZ, JZ, KD, JHC, JHH, MAX, MIN, AC,
    JHGS, OHGS, DHGS, XHGS, DHH, XHH, JSH, OSH, JHLX, OHLX, ZSGS, WSH, WSZS,
    C3YL, SJNUM,
    ZFA, ZFB, ZFC, ZFD, ZFE, ZFF,
    Reserved,  // "FD", "PI", "SJG", "B", "S", "G": recognised, always the empty text
};

// The name a whole term stands for (compared upper-case, by its exact length); nothing when the
// term is no name.
std::optional<FormulaName> formulaName(QStringView term);

// Reads the draw table for the formula language.
class FormulaDraws {
public:
    explicit FormulaDraws(const SharedState& state) : state_(state) {}

    bool loaded(int draw) const;
    // Field 0 (draw number), 1..6 (reds) or 7 (blue) as a number; 0 for a draw not loaded.
    double field(int field, int draw) const;
    // The same field given unchanged: its number, or the empty text for a draw not loaded.
    FormulaValue fieldValue(int field, int draw) const;

    // The value of a name at a draw.
    FormulaValue variable(FormulaName name, int draw) const;

    // CFH(x, y): the x-th red of the draw that also stands among the reds of the draw before;
    // with fewer than x such reds, field y of the draw (y 0..7; any other y gives the empty text).
    FormulaValue Cfh(int draw, double x, double y) const;
    // NUM(x, y) and C3YY(x, y): the x-th red whose remainder by 3 is 1; the fallback as for CFH.
    FormulaValue Num(int draw, double x, double y) const;

private:
    FormulaValue fallbackField(int draw, double y) const;
    const SharedState& state_;
};

// ISODD / ISEVEN: "1" when the value, read leniently and rounded, is odd (even), else "0"; the
// empty text when the rounded value lies outside the 32-bit range.
FormulaValue IsOdd(const FormulaValue& value);
FormulaValue IsEven(const FormulaValue& value);
// MOD(e, n): rounded(e) modulo rounded(n), with the sign of e; n rounding to 0 gives the empty text.
FormulaValue Mod_my(const FormulaValue& value, double divisor);
// LEFT(e, n) and RIGHT(e, n): the first or last n characters (n rounded); all of them when n is
// longer than the text; a negative n gives the empty text.
FormulaValue leftOf(const FormulaValue& value, double count);
FormulaValue rightOf(const FormulaValue& value, double count);

// Rounds halves to even into the signed 32-bit range; nothing when the value lies outside it.
std::optional<long long> roundToInt32(double value);

}  // namespace xylp
