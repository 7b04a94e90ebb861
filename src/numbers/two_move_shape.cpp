#include "numbers/two_move_shape.h"

#include <array>

namespace xylp {

namespace {
// -1 rises (下), 0 stays (平), 1 falls (上).
int move(double from, double to) { return to > from ? -1 : to < from ? 1 : 0; }
}  // namespace

int twoMoveShape(double r2, double r1, double r0)
{
    // Rows: first move 下, 平, 上; columns: second move 下, 平, 上.
    static constexpr std::array<std::array<int, 3>, 3> kShapes{{
        {5, 9, 1},  // 下下, 下平, 下上
        {7, 3, 6},  // 平下, 平平, 平上
        {2, 8, 4},  // 上下, 上平, 上上
    }};
    return kShapes[size_t(move(r2, r1) + 1)][size_t(move(r1, r0) + 1)];
}

QString shapeName(int shape)
{
    static const std::array<QString, 9> kNames{
        QStringLiteral("下上形"), QStringLiteral("上下形"), QStringLiteral("平平形"),
        QStringLiteral("上上形"), QStringLiteral("下下形"), QStringLiteral("平上形"),
        QStringLiteral("平下形"), QStringLiteral("上平形"), QStringLiteral("下平形")};
    return shape >= 1 && shape <= 9 ? kNames[size_t(shape - 1)] : QString();
}

}  // namespace xylp
