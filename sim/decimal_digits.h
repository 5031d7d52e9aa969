#pragma once

// Internal to sim/: the digit writers that the number text and the time of day share. Each
// takes where to write first and returns the end of what it wrote.

#include <cstdint>

namespace pot::internal {

inline constexpr std::uint32_t kPowersOfTen[] = {1,      10,      100,      1000,      10000,
                                                 100000, 1000000, 10000000, 100000000, 1000000000};

// The two digits of each number below 100, "00" to "99", for writing digits two at a time
// without a division for each: 200 bytes of flash that save the host some 35 instructions a
// line.
inline constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The two digits of `value`, which must lie below 100.
inline char* pair(char* out, std::uint32_t value) {
  const std::uint32_t at = 2 * value;
  out[0] = kPairs[at];
  out[1] = kPairs[at + 1];
  return out + 2;
}

// `value`, which must lie below 1000, with at least two digits, as "%02d" writes it.
inline char* atLeastTwoDigits(char* out, std::uint32_t value) {
  if (value >= 100) {
    *out++ = static_cast<char>('0' + value / 100);
    value %= 100;
  }
  return pair(out, value);
}

// The `count` lowest digits of `value`, with leading zeros.
inline char* lowDigits(char* out, std::uint32_t value, int count) {
  int i = count;
  for (; i >= 2; i -= 2, value /= 100) pair(out + i - 2, value % 100);
  if (i == 1) out[0] = static_cast<char>('0' + value % 10);
  return out + count;
}

}  // namespace pot::internal
