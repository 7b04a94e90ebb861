// The prime/composite attribute. Counts, sums and number texts use the eleven primes 2..31 (1 is
// composite); the grids that mark numbers and positions use the twelve numbers 1, 2, 3, 5, .., 31.
#pragma once

namespace xylp {

bool isPrime(int red);
bool isPrimeMark(int red);

}  // namespace xylp
