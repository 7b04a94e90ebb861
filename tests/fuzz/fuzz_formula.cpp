// Fuzz target: any formula text, evaluated at several draws of a small history. The evaluator
// must not crash, hang or recurse without bound, and a prefix form never leaves the draw below 1.
#include "core/formula_evaluator.h"
#include "core/shared_state.h"

#include <cstdint>
#include <cstdlib>

namespace {

xylp::SharedState& history()
{
    static xylp::SharedState state = [] {
        xylp::SharedState s;
        const int reds[5][7] = {{1, 4, 9, 15, 22, 30, 5}, {2, 8, 11, 19, 27, 31, 12},
                                {5, 6, 14, 18, 26, 32, 3}, {1, 7, 14, 19, 28, 29, 8},
                                {3, 7, 12, 20, 25, 33, 9}};
        s.draw_table.allocate(6);
        for (int d = 1; d <= 5; ++d) {
            const double number = 2011143 + d;
            s.draw_table.set(0, d, number, QString::number(number, 'f', 0));
            for (int f = 1; f <= 7; ++f) s.draw_table.set(f, d, reds[d - 1][f - 1], QString::number(reds[d - 1][f - 1]));
        }
        s.draw_count = 5;
        s.first_draw_index = 1;
        s.last_draw_index = 5;
        return s;
    }();
    return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static xylp::FormulaEvaluator evaluator(history(), [](const xylp::FormulaError& e) {
        if (e.description.isEmpty()) std::abort();
    });
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const int start : {0, 1, 5, 6}) {
        history().current_draw_index = start;
        const xylp::FormulaValue v = evaluator.evaluateValue(text);
        (void)v.toText();
        (void)v.lenient();
        const int after = history().current_draw_index;
        if (after != start && after < 1) std::abort();
    }
    return 0;
}
