/*
 * Turns bound texts into inclusive whole-number ranges, with wholeBound doing the rounding for
 * both input forms.
 */
#include "reduction/whole_range.h"

#include "core/conventions.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace xylp {

int wholeBound(const QString& text, bool lower)
{
    double v = readLenient(text);
    // NaN would pass through the clamp, which keeps the cast within int.
    if (std::isnan(v)) v = 0;
    v = std::clamp(v, -1e9, 1e9);
    return int(lower ? std::ceil(v) : std::floor(v));
}

WholeRange wholeRange(const QString& lower, const QString& upper)
{
    return {wholeBound(lower, true), wholeBound(upper, false)};
}

bool dashRange(const QString& text, WholeRange* range)
{
    const QStringList parts = text.split(u'-');
    // Parts after the second are ignored: "1-3-5" gives 1..3.
    if (parts.size() < 2) return false;
    *range = wholeRange(parts[0], parts[1]);
    return true;
}

}  // namespace xylp
