// Fuzz target: any text typed into the condition boxes of the frame "高级过滤" (the formula box
// Text45 included) or loaded from a condition-list file. Every test of those boxes parses it once and judges tickets with it without
// crashing or reading outside its tables, and judges the same ticket the same way twice; the
// list of its items joins back into a text that splits into the same items.
#include "reduction/condition_text.h"
#include "reduction/filter_tests.h"
#include "reduction/formula_condition.h"

#include <QString>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList items = xylp::splitConditionText(text);
    if (xylp::splitConditionText(xylp::joinConditionText(items)) != items) std::abort();

    xylp::ConditionSet c;
    for (xylp::TextCondition* t : {&c.group, &c.sumFeature, &c.generateRestrain, &c.lastDigit, &c.positional,
                                   &c.distance}) {
        t->ticked = true;
        t->text = text;
    }
    xylp::SharedState state;
    xylp::ProgramRandom random;
    c.formula = {true, text, true, &random};
    xylp::formulaConditionRefusal(c.formula, state);
    const int tickets[][6] = {{1, 2, 3, 4, 5, 6}, {5, 11, 17, 20, 28, 33}, {-7, 0, 63, 64, 99, 1000000}};
    for (const xylp::FilterTestRow& row : xylp::filterTests()) {
        if (row.order < 13 || !row.prepare) continue;
        const auto test = row.prepare(c, state);
        if (!test) continue;
        for (const auto& reds : tickets) {
            xylp::FilterTicket t;
            for (int i = 0; i < 6; ++i) t.reds[size_t(i)] = reds[i];
            t.blue = "01";
            if (test->passes(t) != test->passes(t)) std::abort();
            test->rescues();
        }
    }
    return 0;
}
