// The stored scoring weights: row 1 of the parameter table, positions 1..9 (rule k at position k),
// the row the start-up load reads into score_weights.
#pragma once

#include <QString>

namespace xylp {

struct SharedState;

// Writes score_weights(1..9) into row 1 of `参数` of the parameter database, opened with the
// password setting. All nine positions are written or none. False, with *error naming the
// database and the cause, when it cannot be opened or written.
bool storeScoreWeights(const SharedState& s, QString* error = nullptr);

}  // namespace xylp
