// The random formula generator: formulas built from a fixed vocabulary in one of six shapes,
// drawn from the program's single random source (fixed seed at every start, so a fresh start
// gives the same formulas).
//
// Entry points:
// - the workbench key "智能公式": formula box text := SjFun(state.random, selected shape);
// - the main window's button "随机生成": sjgs(state, selected shape, Text18's text), then show
//   the returned formulas in List3 (or the message when the count is refused).
#pragma once

#include "core/conventions.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace xylp {

struct SharedState;

// The shapes "公式形1" .. "公式形6"; "公式形2" is selected when the workbench is created.
enum class FormulaShape { None = 0, Shape1 = 1, Shape2, Shape3, Shape4, Shape5, Shape6 };
constexpr FormulaShape kDefaultFormulaShape = FormulaShape::Shape2;

// One formula in the given shape; the empty text when no shape is selected.
QString SjFun(ProgramRandom& random, FormulaShape shape);
// The same over any source of uniform numbers in [0, 1), drawn in the documented order.
QString SjFun(const std::function<double()>& nextRandom, FormulaShape shape);

// The most random formulas one "随机生成" makes.
constexpr int kMaxRandomFormulaCount = 100000;

struct RandomFormulaResult {
    bool ok = false;
    QStringList formulas;  // the new formulas in order, for List3
    QString message;       // why nothing was generated (ok == false)
};

// Reads the count from the count box text (leniently, rounded), refills random_formula_list
// (slots 0..N, slot 0 empty) and random_formula_count with N formulas from state.random. A count
// below 0 or above kMaxRandomFormulaCount is refused: nothing changes and the message says why.
RandomFormulaResult sjgs(SharedState& state, FormulaShape shape, const QString& countText);

}  // namespace xylp
