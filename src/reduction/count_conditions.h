// The counting conditions of the frame "高级过滤": group (分组过滤, Text39), last digit (尾数过滤,
// Text40(11)) and generate/restrain (相生相克, Text41). Each condition text is parsed once per pass
// into small tables; a ticket is then judged on its six reds alone. As the items are read:
// - a listed number counts once per listing (listed twice, it counts twice);
// - a missing part reads 0 (no ":" gives the range 0-0), an empty number part lists nothing;
// - group and last-digit items reject a ticket whose count lies outside lower..upper;
// - "S|" items reject unless every listed number is among the reds, "K|" items reject when every
//   listed number is; any other kind has no effect.
#pragma once

#include "reduction/filter_tests.h"
#include "reduction/number_tally.h"

#include <QString>
#include <array>
#include <vector>

namespace xylp {

class CountCondition {
public:
    enum class Kind { Group, LastDigit, GenerateRestrain };
    CountCondition(Kind kind, const QString& text);
    bool passes(const std::array<int, 6>& reds) const;

private:
    struct Item {
        NumberTally listed;
        double lower = 0, upper = 0;  // group and last digit
        int pieces = 0;               // generate/restrain: how many numbers are listed
        char kind = 0;                // 'S', 'K' or 0 for any other kind
    };
    Kind kind_;
    std::vector<Item> items_;
};

// Preparations of tests 13 (fzgl_ss), 16 (Xsxk_ss) and 17 (Wsgl_ss) for one pass: nothing when the
// box is not ticked or its text is empty.
std::unique_ptr<PreparedFilterTest> prepareGroupTest(const ConditionSet& c, const SharedState&);
std::unique_ptr<PreparedFilterTest> prepareGenerateRestrainTest(const ConditionSet& c, const SharedState&);
std::unique_ptr<PreparedFilterTest> prepareLastDigitFilterTest(const ConditionSet& c, const SharedState&);

}  // namespace xylp
