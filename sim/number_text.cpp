#include "sim/number_text.h"

#include <cstring>

#include "sim/decimal_digits.h"
#include "sim/exact_digits.h"

namespace pot {

namespace {

using internal::kPowersOfTen;
using internal::Rest;

constexpr int kSignificantDigits = 6;
constexpr std::uint32_t kOneMillion = 1000000;

// The six digits exactly, in 64-bit integers, where that is cheap: for |value| = mantissa ×
// 2^-shift with a shift from 33 to 95, and a scale from 0 to 9. The product mantissa ×
// 10^scale, of up to 83 bits, is held in two parts, high × 2^32 + low, and shifted right by
// `shift`. Lowers `scale` while the product has more than six digits; returns false out of
// that range, where the exact path takes over.
bool quickDigits(std::uint64_t mantissa, int exponent, int& scale, std::uint32_t& digits,
                 Rest& rest) {
  const int shift = -exponent;
  if (shift <= 32 || shift >= 96) return false;
  const int bits = shift - 32;  // of high, below the point; all of low lies below it too
  for (;; --scale) {
    if (scale < 0 || scale > 9) return false;
    const std::uint64_t power = kPowersOfTen[scale];
    const std::uint64_t lowProduct = (mantissa & 0xFFFFFFFFU) * power;
    const std::uint64_t high = (mantissa >> 32) * power + (lowProduct >> 32);
    const std::uint64_t whole = high >> bits;
    if (whole >= kOneMillion) continue;
    digits = static_cast<std::uint32_t>(whole);
    const std::uint64_t below = high & ((std::uint64_t{1} << bits) - 1);
    const std::uint64_t half = std::uint64_t{1} << (bits - 1);
    const bool lowBits = (lowProduct & 0xFFFFFFFFU) != 0;
    if (below > half || (below == half && lowBits)) {
      rest = Rest::kAboveHalf;
    } else if (below == half) {
      rest = Rest::kHalf;
    } else {
      rest = below != 0 || lowBits ? Rest::kBelowHalf : Rest::kNone;
    }
    return true;
  }
}

// floor(a / 2^bits), for a above -2^30: shifted while positive, where shifting is floor.
int floorShift(int a, int bits) { return ((a + (1 << 30)) >> bits) - (1 << (30 - bits)); }

char* copy(char* out, const char* text) {
  while (*text != '\0') *out++ = *text++;
  return out;
}

// Writes `digits` (six of them, the first not 0) times 10^(exponent - 5) in "%g"'s notation:
// the whole part, then the places after the point, without trailing zeros.
char* notation(char* out, std::uint32_t digits, int exponent) {
  const bool fixed = exponent >= -4 && exponent < kSignificantDigits;
  int places = fixed ? kSignificantDigits - 1 - exponent : kSignificantDigits - 1;  // up to 9
  std::uint32_t fraction = digits % kPowersOfTen[places];
  const int wholeDigits = fixed && exponent > 0 ? exponent + 1 : 1;
  out = internal::lowDigits(out, digits / kPowersOfTen[places], wholeDigits);
  if (fraction != 0) {
    for (; fraction % 100 == 0; places -= 2) fraction /= 100;
    if (fraction % 10 == 0) {
      fraction /= 10;
      --places;
    }
    *out++ = '.';
    out = internal::lowDigits(out, fraction, places);
  }
  if (fixed) return out;

  *out++ = 'e';
  *out++ = exponent < 0 ? '-' : '+';
  return internal::atLeastTwoDigits(
      out, static_cast<std::uint32_t>(exponent < 0 ? -exponent : exponent));
}

}  // namespace

char* sixDigitText(char* out, double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  if (bits >> 63 != 0) *out++ = '-';
  constexpr int kMantissaBits = 52;
  constexpr int kExponentAll = 0x7FF;  // of infinity and nan
  const auto exponentField = static_cast<int>(bits >> kMantissaBits & 0x7FFU);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << kMantissaBits) - 1);
  if (exponentField == kExponentAll) return copy(out, mantissa == 0 ? "inf" : "nan");
  if (exponentField == 0 && mantissa == 0) return copy(out, "0");

  // |value| = mantissa × 2^exponent, and 2^binaryExponent ≤ |value| < 2^(binaryExponent + 1).
  int exponent = 1 - 1075;  // below the normal numbers
  int binaryExponent = exponent + kMantissaBits;
  if (exponentField != 0) {
    mantissa |= std::uint64_t{1} << kMantissaBits;
    exponent = exponentField - 1075;
    binaryExponent = exponent + kMantissaBits;
  } else {
    while ((mantissa >> (binaryExponent - exponent)) == 0) --binaryExponent;
  }

  // At most the decimal exponent of the first digit: 78913 / 2^18 lies just below log10(2),
  // and below 1 one less makes up for that. Any digits too many are divided off below.
  int decimalExponent = floorShift(binaryExponent * 78913, 18) - (binaryExponent < 0 ? 1 : 0);
  int scale = kSignificantDigits - 1 - decimalExponent;

  // The six leading digits, floor(|value| × 10^scale), and where the rest lies: in 64-bit
  // integers for the usual values, else as a big number.
  std::uint32_t digits = 0;
  Rest rest = Rest::kNone;
  const bool decided = quickDigits(mantissa, exponent, scale, digits, rest);
  decimalExponent = kSignificantDigits - 1 - scale;
  if (!decided) digits = internal::exactDigits(mantissa, exponent, scale, rest, decimalExponent);
  if (rest == Rest::kAboveHalf || (rest == Rest::kHalf && digits % 2 != 0)) ++digits;
  if (digits == kOneMillion) {  // rounded up into the next decade: 999999.5 gives 1e+06
    digits /= 10;
    ++decimalExponent;
  }
  return notation(out, digits, decimalExponent);
}

char* decimalText(char* out, std::uint32_t value) {
  char reversed[10];
  int count = 0;
  do {
    reversed[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count > 0) *out++ = reversed[--count];
  return out;
}

}  // namespace pot
