// The tail and digit-sum tables of the number distribution window: the 22 draws from
// table_span_offset draws before last_draw_index, the number at the chosen red position (the draw
// number when none is chosen) classified by its last digit (tail table) or by its digit sum
// mod 10 (digit-sum table) into nineteen columns: remainder by 3, digit, odd/even, big/small,
// prime/composite.
#pragma once

#include "charts/distribution/disc_table.h"
#include "core/shared_state.h"

namespace xylp {

enum class TailTableKind { Tail, DigitSum };

// Captions written into Label1.
extern const QString kTailTableNote;
extern const QString kDigitSumTableNote;

// The value a row classifies: n mod 10, or the sum of n's first two digits mod 10 (n >= 10).
int tailRowValue(TailTableKind kind, int n);

DiscTableLayout tailTableLayout(TailTableKind kind);

// The rows the picture shows: at most 22 from draw last_draw_index - offset (draw 1 at the oldest).
DiscTable tailTable(const SharedState& s, TailTableKind kind, int position, int tableSpanOffset);

// `table_span_offset` held so that the oldest listed draw is draw 1 at the earliest: 21..L - 1.
int lastTableSpanOffset(const SharedState& s);

}  // namespace xylp
