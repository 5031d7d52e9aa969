#pragma once

#include <cstddef>
#include <cstdint>

namespace pot {

// The system's own number text: the same characters as the C library's conversions that the
// output uses, without its stdio, which alone would not fit a small board. Each writes no null
// and returns the end of what it wrote.

// Room for the longest text of either: "-1.79769e+308".
constexpr std::size_t kNumberTextSize = 13;

// The two digits of each number below 100, "00" to "99", for writing digits two at a time
// without a division for each.
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the two digits of `value`, which must lie below 100, and returns their end.
inline char* twoDigitsOf(std::uint32_t value, char* out) {
  const std::size_t at = std::size_t{2} * value;
  out[0] = kDigitPairs[at];
  out[1] = kDigitPairs[at + 1];
  return out + 2;
}

// Six significant digits, exactly as printf's "%.6g" and the stream's default notation: the
// value rounded once, halfway cases to even; fixed notation for decimal exponents from -4 to
// 5, else exponent notation with at least two exponent digits; no trailing zeros. "inf",
// "nan", and a minus sign for every negative value, -0 and -nan among them.
char* sixDigitText(double value, char* out);

// Decimal digits without padding, as "%u".
char* decimalText(std::uint32_t value, char* out);

}  // namespace pot
