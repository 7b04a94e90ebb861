// Twelve draws whose numbers fall into known hot, warm and cold classes (counted over the newest
// eleven draws of the analysis window): 1 is in draws 3, 5 and 12 (hot); 2 in 4 and 12 (warm);
// 3 only in 12 (cold); 4 in draws 1, 5 and 6, where draw 1 lies outside the newest eleven (warm).
// Over draws 1-5 only, 1 and 4 are warm. The fillers 28.. are in every draw (hot).
#pragma once

#include <vector>

namespace xylp::test {

inline std::vector<std::vector<int>> heatDraws()
{
    std::vector<std::vector<int>> draws(12);
    for (int d = 1; d <= 12; ++d) {
        auto& r = draws[size_t(d - 1)];
        if (d == 3 || d == 5 || d == 12) r.push_back(1);
        if (d == 4 || d == 12) r.push_back(2);
        if (d == 12) r.push_back(3);
        if (d == 1 || d == 5 || d == 6) r.push_back(4);
        for (int n = 28; r.size() < 6; ++n) r.push_back(n);
    }
    return draws;
}

}  // namespace xylp::test
