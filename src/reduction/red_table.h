// Per-red tables for the tests that count or add up classes of a ticket's reds. A ticket's reds
// lie in 0..63 as a rule: there each red's share is looked up and the six shares are added in one
// 64-bit word whose fields are wide enough never to carry into each other (four bits hold a count
// of six reds). A ticket with a red outside 0..63 takes the test's general path.
#pragma once

#include <array>
#include <cstdint>

namespace xylp {

constexpr int kTableReds = 64;
using RedTable = std::array<std::uint64_t, kTableReds>;

// Whether every red lies in 0..63.
inline bool inRedTable(const std::array<int, 6>& reds)
{
    unsigned any = 0;
    for (int v : reds) any |= unsigned(v);
    return any < unsigned(kTableReds);
}

inline std::uint64_t addShares(const RedTable& table, const std::array<int, 6>& reds)
{
    std::uint64_t sum = 0;
    for (int v : reds) sum += table[size_t(v)];
    return sum;
}

// The count in four-bit field k.
inline int countField(std::uint64_t shares, int k) { return int((shares >> (4 * k)) & 15u); }

// A table that counts a red v in four-bit field classOf(v) (none when it is negative).
template <class ClassOf>
RedTable countTable(ClassOf classOf)
{
    RedTable t{};
    for (int v = 0; v < kTableReds; ++v)
        if (const int k = classOf(v); k >= 0) t[size_t(v)] = std::uint64_t(1) << (4 * k);
    return t;
}

}  // namespace xylp
