#include "core/current_omission.h"

#include <algorithm>

namespace xylp {

void computeCurrentOmission(SharedState& state)
{
    for (OptNum& v : state.current_omission) v.clear();
    const int last = std::min(state.last_draw_index, state.draw_table.columns() - 1);
    const int lastNumber = std::min(state.number_space_size, int(state.current_omission.size()) - 1);
    const int positions = std::clamp(state.numbers_per_draw, 0, 6);
    // From the newest draw back: the first draw that holds a number is its last occurrence.
    for (int d = last; d > state.first_draw_index && d >= 1; --d) {
        for (int p = 1; p <= positions; ++p) {
            const int n = state.red(d, p);
            if (n >= 1 && n <= lastNumber && state.current_omission[size_t(n)].isEmpty())
                state.current_omission[size_t(n)] = state.last_draw_index - d;
        }
    }
}

}  // namespace xylp
