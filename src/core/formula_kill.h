// How a formula's result at a draw becomes kill numbers, and how a kill number is judged against
// the next draw. The numbers judged are exactly the numbers shown: parts or characters are taken
// from the result, each is brought into range by the chosen normalisation (negative results fold
// the same way as results above the range) and replaced by its replacement text.
#pragma once

#include "core/formula_library.h"

#include <QString>
#include <optional>
#include <vector>

namespace xylp {

struct SharedState;

enum class KillType { Red = 1, Blue = 2, LastDigit = 3 };
enum class PartDirection { None, First, Last };  // "前" takes the first parts, "后" the last ones

// The workbench settings that turn a result into kill numbers.
struct KillSettings {
    KillType killType = KillType::Red;
    bool takeParts = true;                        // box "1、"
    PartDirection direction = PartDirection::First;
    QString partCount = QStringLiteral("1");      // count box, read leniently
    bool takeCharacters = false;                  // box "2、"
    QString firstPosition = QStringLiteral("3");  // character positions from 1, read leniently
    QString lastPosition = QStringLiteral("6");
    std::optional<int> normalisation = 0;         // 0..5 (see FormulaLibrary), none selected
    bool dropDecimals = false;
    ReplacementTexts replacements = defaultReplacements(KillType::Red);

    // Box 0 holds "33" for red kills and "16" for blue kills; box k holds k.
    static ReplacementTexts defaultReplacements(KillType type);
};

struct Kill {
    QString shown;                // the kill numbers as shown, joined by one blank
    std::vector<double> numbers;  // the numbers judged, in the order shown
    int requested = 0;            // how many were asked for (count box, or the span of positions + 1)
};

// The kill numbers of one result text.
Kill killNumbersOf(const QString& result, const KillSettings& settings);

// True when the kill number misses the draw: a red kill is none of its six reds, a blue kill
// differs from its blue, a last-digit kill differs from the last digit of each red.
bool killMisses(KillType type, double number, const SharedState& state, int draw);

// The whole number nearest to v (halves to even) modulo m, in 0..m-1 also for negative v.
double wholeModulo(double v, double m);

}  // namespace xylp
