#include "core/formula_value.h"

#include "core/conventions.h"

#include <charconv>
#include <cmath>

namespace xylp {

namespace {

// The number that the general decimal text of v (15 significant digits) reads as.
double asPrinted(double v)
{
    if (v == 0) return 0.0;  // also turns -0 into 0
    if (std::fabs(v) < 1e15 && v == std::trunc(v)) return v;
    char buf[40];
    const auto printed = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    double back = v;
    std::from_chars(buf, printed.ptr, back);
    return back;
}

// Joining whole numbers gives texts of plain digits ("030"); they read the same either way, and
// are read here without the general scanner.
std::optional<double> plainDigits(const QString& t)
{
    if (t.isEmpty() || t.size() > 15) return std::nullopt;
    long long v = 0;
    for (const QChar c : t) {
        if (c.unicode() < u'0' || c.unicode() > u'9') return std::nullopt;
        v = v * 10 + (c.unicode() - u'0');
    }
    return double(v);
}

}  // namespace

FormulaValue FormulaValue::number(double value)
{
    FormulaValue v;
    if (!std::isfinite(value)) return v;
    v.kind_ = Kind::Number;
    v.number_ = asPrinted(value);
    return v;
}

FormulaValue FormulaValue::text(const QString& text)
{
    FormulaValue v;
    v.text_ = text;
    return v;
}

double FormulaValue::lenient() const
{
    if (kind_ == Kind::Number) return number_;
    if (const auto v = plainDigits(text_)) return *v;
    return readLenient(text_);
}

std::optional<double> FormulaValue::strict() const
{
    if (kind_ == Kind::Number) return number_;
    if (const auto v = plainDigits(text_)) return v;
    return readStrict(text_);
}

QString FormulaValue::toText() const
{
    return kind_ == Kind::Number ? plainText(number_) : text_;
}

}  // namespace xylp
