// A ball of a draw by its place, as the windows name the boxes that hold one for a screen reader.
#pragma once

#include <QString>

namespace xylp {

// "红球一" .. "红球六" for places 1-6, "蓝球" for place 7.
inline QString ballPlaceName(int place)
{
    static const char* const names[] = {"红球一", "红球二", "红球三", "红球四", "红球五", "红球六", "蓝球"};
    return place >= 1 && place <= 7 ? QString::fromUtf8(names[place - 1]) : QString();
}

}  // namespace xylp
