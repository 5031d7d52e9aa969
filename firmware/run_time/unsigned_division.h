#pragma once

#include <cstdint>

// Unsigned 32-bit division with its remainder, a bit at a time, for a core without a divide
// instruction: some 30 instructions where the run-time library's routine takes 266 bytes.
// Exactly the library's quotient and remainder for every divisor but 0, which the caller
// handles. Tested on the host against the C++ operators.
namespace unsigned_division {

struct Result {
  std::uint32_t quotient;
  std::uint32_t remainder;
};

constexpr Result divide(std::uint32_t dividend, std::uint32_t divisor) {
  std::uint32_t quotient = 0;
  std::uint32_t remainder = 0;
  for (int bit = 31; bit >= 0; --bit) {
    // The remainder so far, doubled, with the next bit of the dividend: it may need 33 bits,
    // and then it is at least the divisor, and the 32 bits left after subtracting are right.
    const bool carry = (remainder >> 31) != 0;
    remainder = remainder << 1 | (dividend >> bit & 1U);
    if (carry || remainder >= divisor) {
      remainder -= divisor;
      quotient |= 1U << bit;
    }
  }
  return {quotient, remainder};
}

}  // namespace unsigned_division
