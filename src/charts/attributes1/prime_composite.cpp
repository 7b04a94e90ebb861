/*
 * Tests reds by looking them up in a fixed list of primes, the mark variant also accepting 1.
 */
#include "charts/attributes1/prime_composite.h"

#include <algorithm>
#include <array>

namespace xylp {

namespace {
constexpr std::array<int, 11> kPrimes = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31};
}

bool isPrime(int red) { return std::find(kPrimes.begin(), kPrimes.end(), red) != kPrimes.end(); }

bool isPrimeMark(int red) { return red == 1 || isPrime(red); }

}  // namespace xylp
