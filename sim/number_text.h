#pragma once

#include <cstddef>
#include <cstdint>

// The system's own number text: the same characters as the C library's conversions that the
// output uses, without its stdio, which alone would not fit a small board. Each writes no null
// and returns the end of what it wrote.

// Room for the longest text of either: "-1.79769e+308".
constexpr std::size_t kNumberTextSize = 13;

// Six significant digits, exactly as printf's "%.6g" and the stream's default notation: the
// value rounded once, halfway cases to even; fixed notation for decimal exponents from -4 to
// 5, else exponent notation with at least two exponent digits; no trailing zeros. "inf",
// "nan", and a minus sign for every negative value, -0 and -nan among them.
char* sixDigitText(double value, char* out);

// Decimal digits without padding, as "%u".
char* decimalText(std::uint32_t value, char* out);
