// The control's colour values: either an RGB colour or a reference to a system colour
// (0x80000000 | index), stored as one 32-bit number in the property bag.
#pragma once

#include "button_control/tavrel_export.h"

#include <QColor>
#include <QPalette>
#include <cstdint>

namespace xylp {

class TAVRELCOOLBUTTON_EXPORT OleColor {
public:
    static constexpr std::uint32_t kSystemFlag = 0x80000000u;
    static constexpr std::uint32_t kButtonFace = 0x8000000Fu;    // system colour 15
    static constexpr std::uint32_t kButtonShadow = 0x80000010u;  // system colour 16

    constexpr OleColor() = default;
    constexpr explicit OleColor(std::uint32_t value) : value_(value) {}
    // Red in the low byte, blue in the third byte, as the stored form keeps it.
    static constexpr OleColor rgb(int r, int g, int b)
    {
        return OleColor(std::uint32_t(r & 0xff) | (std::uint32_t(g & 0xff) << 8) |
                        (std::uint32_t(b & 0xff) << 16));
    }
    static OleColor fromColor(const QColor& c) { return rgb(c.red(), c.green(), c.blue()); }

    constexpr std::uint32_t value() const { return value_; }
    constexpr bool isSystem() const { return (value_ & kSystemFlag) != 0; }
    // The colour to paint with; system colours are looked up in the palette.
    QColor toColor(const QPalette& palette) const;

    friend constexpr bool operator==(OleColor a, OleColor b) { return a.value_ == b.value_; }

private:
    std::uint32_t value_ = 0;
};

}  // namespace xylp
