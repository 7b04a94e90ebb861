// How a formula's value becomes the numbers of a plan: the value's decimal text loses its points
// (KillDot) and its repeated two-character pieces (KillSame); every overlapping two-character
// window of what is left folds into 1..33, repeats are dropped and empty slots are filled with the
// smallest numbers not yet present (sjzl721). None of these keeps any state.
#pragma once

#include <QString>
#include <QStringView>
#include <vector>

namespace xylp {

// The highest red number; the fold and the default digit text use this range.
constexpr int kPlanNumberSpace = 33;

// The text with every "." removed.
QString KillDot(const QString& text);
// The text cut into two-character pieces from its start (an odd length leaves a single last
// character), keeping only the first of equal pieces, joined in order.
QString KillSame(const QString& text);
// The plan number text: two characters per number ("01".."33", "00" for a slot with no number),
// at most width / 2 of them and at most as many as the digit text has characters.
QString sjzl721(const QString& digits, int width);
// Sorts the numbers in place in ascending order when the order text is "up" (any case); any other
// order text leaves them as they are.
void NUMBERSORT(std::vector<int>& numbers, QStringView order);

// The decimal text of a value without sign, grouping or exponent (1E+16 is written with all its
// digits, 1E-05 as 0.00001), at most 15 significant digits.
QString planValueText(double value);

// The chain in the order every plan runs it: KillDot, KillSame, sjzl721 with width 2 x count, then
// the count entries cut from the result (0 for an entry past its end, which matches nothing).
std::vector<int> planEntries(const QString& valueText, int count);

// The entries as the plan texts show them: sorted ascending, two digits each, one blank between.
QString planEntriesText(std::vector<int> entries);

}  // namespace xylp
