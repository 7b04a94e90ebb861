/*
 * Builds the blue residue grids in two layers. blueColumns supplies the fixed order and colours of
 * the sixteen columns for a grid kind, and blueGrid walks the draws of the analysis window in
 * rising order, keeping one omission counter per column. The counters carry over from row to row,
 * so a row cannot be worked out without those before it.
 */
#include "charts/attributes2/blue_residue.h"

#include <algorithm>

namespace xylp {

namespace {

struct ClassColours {
    std::vector<int> numbers;
    Colour hitBack, hitFore, missBack;
};

// Flattens the classes in the order given, so each class becomes a block of neighbouring columns.
// The numbers of all classes together must come to sixteen, or columns are left at number 0 or
// numbers are dropped.
std::array<BlueColumn, 16> columnsOf(const std::vector<ClassColours>& classes)
{
    std::array<BlueColumn, 16> c{};
    size_t i = 0;
    for (const ClassColours& k : classes)
        for (int n : k.numbers)
            if (i < c.size()) c[i++] = {n, k.hitBack, k.hitFore, k.missBack};
    return c;
}

constexpr Colour kPureRed = rgb(255, 0, 0), kPureBlue = rgb(0, 0, 255), kPureYellow = rgb(255, 255, 0);
constexpr Colour kPureWhite = rgb(255, 255, 255), kPureBlack = rgb(0, 0, 0);

}  // namespace

const std::array<BlueColumn, 16>& blueColumns(BlueGrid kind)
{
    // The classes go by the last digit modulo 3, in the order 2, 0, 1. So 12 stands with 2, 5 and
    // 8, although 12 itself divides by 3.
    static const std::array<BlueColumn, 16> road = columnsOf({
        {{2, 5, 8, 12, 15}, kPureRed, kPureWhite, rgb(200, 255, 200)},
        {{3, 6, 9, 10, 13, 16}, kPureBlue, kPureWhite, rgb(255, 200, 200)},
        {{1, 4, 7, 11, 14}, kPureYellow, kPureBlack, rgb(210, 255, 255)},
    });
    static const std::array<BlueColumn, 16> mod3 = columnsOf({
        {{3, 6, 9, 12, 15}, kPureRed, kPureWhite, rgb(200, 255, 200)},
        {{1, 4, 7, 10, 13, 16}, kPureBlue, kPureWhite, rgb(255, 200, 200)},
        {{2, 5, 8, 11, 14}, kPureYellow, kPureBlack, rgb(210, 255, 255)},
    });
    static const std::array<BlueColumn, 16> mod5 = columnsOf({
        {{5, 10, 15}, kPureRed, kPureWhite, rgb(200, 255, 200)},
        {{1, 6, 11, 16}, kPureBlue, kPureWhite, rgb(255, 255, 200)},
        {{2, 7, 12}, kPureRed, kPureWhite, rgb(200, 255, 200)},
        {{3, 8, 13}, kPureBlue, kPureWhite, rgb(200, 255, 255)},
        {{4, 9, 14}, kPureYellow, kPureBlack, rgb(240, 255, 255)},
    });
    return kind == BlueGrid::Road201 ? road : kind == BlueGrid::Mod3 ? mod3 : mod5;
}

BlueGridModel blueGrid(const SharedState& s, BlueGrid kind)
{
    BlueGridModel m;
    m.rowCount = std::max(kind == BlueGrid::Mod3 ? s.draw_count : s.last_draw_index, 0);
    const auto& columns = blueColumns(kind);
    std::array<int, 16> omission{};
    for (int d = std::max(s.first_draw_index, 1); d <= std::min(s.last_draw_index, s.draw_count); ++d) {
        BlueResidueGridRow row;
        row.drawNumber = s.draw_table.isEmpty(0, d) ? QString() : plainText(s.draw_table.value(0, d));
        // The blue as the file gives it (an echo: the hits below read it checked).
        row.blue = s.draw_table.isEmpty(7, d) ? QString() : QString::number(s.draw_table.number(7, d));
        const int blue = s.blue(d);
        for (size_t c = 0; c < columns.size(); ++c) {
            // An unreadable blue is 0 and hits nothing, so all sixteen counters rise. A number
            // drawn once and then missed twice shows itself, 1, 2; hit must be checked to tell a
            // drawn number from a counter of the same value.
            if (blue && blue == columns[c].number) {
                row.hit[c] = true;
                row.value[c] = columns[c].number;
                omission[c] = 0;
            } else {
                row.value[c] = ++omission[c];
            }
        }
        m.rows.push_back(row);
    }
    return m;
}

}  // namespace xylp
