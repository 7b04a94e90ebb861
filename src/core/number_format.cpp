#include "core/number_format.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace xylp {

namespace {
// The integer and decimal digits of |value| rounded to `decimals` places, halves away from zero,
// from its 15-significant-digit text.
struct Digits {
    bool negative = false;
    std::string whole;     // no leading zeros ("" for 0)
    std::string fraction;  // exactly `decimals` digits
};

Digits roundDigits(double value, int decimals)
{
    Digits r;
    if (!std::isfinite(value)) value = 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    // buf: d.dddddddddddddde±xx
    std::string mantissa;
    mantissa += buf[0];
    mantissa.append(buf + 2, 14);
    const int exponent = std::atoi(buf + 17);
    // Digits of the number as whole part . fraction part, padded with zeros.
    const int pointAt = exponent + 1;  // digits before the point
    std::string digits = mantissa;
    int leading = 0;
    if (pointAt <= 0) {
        digits.insert(0, size_t(1 - pointAt), '0');
        leading = 1;
    } else {
        leading = pointAt;
        if (int(digits.size()) < leading) digits.append(size_t(leading - int(digits.size())), '0');
    }
    // Keep `leading + decimals` digits, round on the next one.
    const size_t keep = size_t(leading + decimals);
    if (digits.size() < keep + 1) digits.append(keep + 1 - digits.size(), '0');
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up) {
        int i = int(keep) - 1;
        while (i >= 0 && digits[size_t(i)] == '9') digits[size_t(i--)] = '0';
        if (i >= 0) {
            ++digits[size_t(i)];
        } else {
            digits.insert(0, 1, '1');
            ++leading;
        }
    }
    r.whole = digits.substr(0, size_t(leading));
    r.fraction = digits.substr(size_t(leading));
    const size_t nz = r.whole.find_first_not_of('0');
    r.whole = nz == std::string::npos ? std::string() : r.whole.substr(nz);
    r.negative = value < 0 && (!r.whole.empty() || r.fraction.find_first_not_of('0') != std::string::npos);
    return r;
}
}  // namespace

QString formatFixed(double value, int decimals)
{
    const Digits d = roundDigits(value, decimals);
    std::string text = d.negative ? "-" : "";
    text += d.whole.empty() ? "0" : d.whole;
    if (decimals > 0) text += '.' + d.fraction;
    return QString::fromStdString(text);
}

QString formatHashes(double value)
{
    Digits d = roundDigits(value, 2);
    while (!d.fraction.empty() && d.fraction.back() == '0') d.fraction.pop_back();
    return QString::fromStdString((d.negative ? "-" : "") + d.whole + '.' + d.fraction);
}

}  // namespace xylp
