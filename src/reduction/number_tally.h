// The numbers a condition item lists, with their multiplicities, for judging tickets quickly:
// a table for the values 0..255 (every red, sum and distance of a generated ticket) and a short
// list for the others. Pieces that are no whole number match nothing.
#pragma once

#include <array>
#include <climits>
#include <cmath>
#include <vector>

namespace xylp {

class NumberTally {
public:
    void add(double value)
    {
        if (value != std::floor(value) || std::fabs(value) > double(INT_MAX)) return;
        const int v = int(value);
        if (v >= 0 && v < int(small_.size()))
            ++small_[size_t(v)];
        else
            large_.push_back(v);
    }
    int count(int value) const
    {
        if (value >= 0 && value < int(small_.size())) return small_[size_t(value)];
        int c = 0;
        for (int v : large_) c += v == value;
        return c;
    }
    bool contains(int value) const { return count(value) > 0; }

private:
    std::array<int, 256> small_{};
    std::vector<int> large_;
};

}  // namespace xylp
