#pragma once

#include <cstddef>
#include <cstdint>

namespace pot {

// The system's own number text: the same characters as the C library's conversions that the
// output uses, without its stdio, which alone would not fit a small board. Each writes no null
// and returns the end of what it wrote.

// Room for the longest text of sixDigitText: "-1.79769e+308".
constexpr std::size_t kSixDigitTextSize = 13;
// Room for the longest text of decimalText: "4294967295".
constexpr std::size_t kDecimalTextSize = 10;

// Six significant digits, exactly as printf's "%.6g" and the stream's default notation: the
// value rounded once, halfway cases to even; fixed notation for decimal exponents from -4 to
// 5, else exponent notation with at least two exponent digits; no trailing zeros. "inf",
// "nan", and a minus sign for every negative value, -0 and -nan among them.
char* sixDigitText(char* out, double value);

// Decimal digits without padding, as "%u".
char* decimalText(char* out, std::uint32_t value);

}  // namespace pot
