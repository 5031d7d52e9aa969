#pragma once

#include <cstddef>
#include <cstdint>

// The system's own number text: the same characters as the C library's conversions that the
// output uses, without its stdio, which alone would not fit a small board. Each writes no null
// and returns the end of what it wrote.

// Room for the longest text of either: "-1.79769e+308".
constexpr std::size_t kNumberTextSize = 13;

// The two digits of each number below 100, "00" to "99", for writing digits two at a time
// without a division for each.
inline constexpr char kDigitPairs[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546"
    "474849"
    "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596"
    "979899";

// Six significant digits, exactly as printf's "%.6g" and the stream's default notation: the
// value rounded once, halfway cases to even; fixed notation for decimal exponents from -4 to
// 5, else exponent notation with at least two exponent digits; no trailing zeros. "inf",
// "nan", and a minus sign for every negative value, -0 and -nan among them.
char* sixDigitText(double value, char* out);

// Decimal digits without padding, as "%u".
char* decimalText(std::uint32_t value, char* out);
