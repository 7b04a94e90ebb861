// The two-move shape of a curve at a draw: the move from d − 2 to d − 1 and the move from d − 1 to
// d, each 上 when the value falls (a rank grows stronger), 下 when it rises, 平 when it stays. The
// nine shapes are numbered 1..9 in one fixed order that every table of shapes follows.
#pragma once

#include <QString>

namespace xylp {

// The shape of the values at d − 2, d − 1 and d: 1..9.
int twoMoveShape(double atTwoBefore, double atOneBefore, double atDraw);

// "下上形", "上下形", "平平形", "上上形", "下下形", "平上形", "平下形", "上平形", "下平形" for 1..9;
// "" otherwise.
QString shapeName(int shape);

}  // namespace xylp
