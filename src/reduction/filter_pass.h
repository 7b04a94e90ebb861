// The filter pass: reads every ticket of the current ticket file, runs the enabled condition
// tests on it in their fixed order (the first failing test ends its testing) and writes the
// survivors into a fresh FLT.RND, which then replaces the old one and becomes the current ticket
// file with the survivor count. The file is streamed a block at a time, so memory stays flat.
// A pass that cannot read the current file or write the new one changes nothing and says why.
#pragma once

#include "core/shared_state.h"
#include "reduction/candidate_generation.h"
#include "reduction/condition_set.h"
#include "reduction/filter_tests.h"

#include <QByteArrayView>
#include <span>

namespace xylp {

// replaced: FLT.RND is the current file; count: survivors written; refused: survivors whose text
// no longer fits a record (not written, not counted); error: why nothing was replaced.
using FilterPassResult = GenerationResult;

// Progress runs from 0 to ticket_count (set only when it is not 0) and ends at ticket_count.
// A long pass tests blocks of tickets on worker threads (threads 0: up to four for a long pass,
// none for a short one) and writes the survivors in record order: the same file either way.
// A formula condition that cannot be read refuses the pass (its message is the error).
FilterPassResult runFilterPass(SharedState& state, const ConditionSet& conditions,
                               const GenerationProgress& progress = {},
                               std::span<const FilterTestRow> tests = filterTests(), int threads = 0);

// Splits a record's text the way the pass hands it to the tests: the part before "+" at single
// blanks gives the six reds (items 0..5), the part after it without the blanks at its ends the
// blue part. False when the text is no ticket: no "+", fewer than six red items, or a red item
// that is not a whole number. Such a record is rejected by the pass.
bool splitFilterTicket(QByteArrayView text, FilterTicket* ticket);

}  // namespace xylp
