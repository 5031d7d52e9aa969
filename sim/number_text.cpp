#include "sim/number_text.h"

#include <cstring>

namespace pot {

namespace {

constexpr int kSignificantDigits = 6;
constexpr std::uint32_t kOneMillion = 1000000;
constexpr std::uint32_t kPowersOfTen[] = {1,      10,      100,      1000,      10000,
                                          100000, 1000000, 10000000, 100000000, 1000000000};

// Where the part that a division drops lies against half of the divisor: what rounding to
// nearest, halfway cases to even, needs to know of it.
enum class Rest { kNone, kBelowHalf, kHalf, kAboveHalf };

// The rest once `remainder` of an even `divisor` is dropped, on top of `lower`, the rest
// dropped before from the places below it.
Rest dropped(std::uint32_t remainder, std::uint32_t divisor, Rest lower) {
  const std::uint32_t half = divisor / 2;
  if (remainder > half) return Rest::kAboveHalf;
  if (remainder == half) return lower == Rest::kNone ? Rest::kHalf : Rest::kAboveHalf;
  return remainder == 0 && lower == Rest::kNone ? Rest::kNone : Rest::kBelowHalf;
}

// An unsigned integer in 32-bit limbs, the lowest first, with room for any double times the
// power of ten that brings it to six to nine digits: below 2^1024 times 10^3, or 2^53 times
// 10^314 (1,097 bits).
class BigNumber {
 public:
  explicit BigNumber(std::uint64_t value) : size_(2) {
    limbs_[0] = static_cast<std::uint32_t>(value);
    limbs_[1] = static_cast<std::uint32_t>(value >> 32);
  }

  void multiply(std::uint32_t factor) {
    std::uint32_t carry = 0;
    for (int i = 0; i < size_; ++i) {
      const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(product);
      carry = static_cast<std::uint32_t>(product >> 32);
    }
    if (carry != 0) limbs_[size_++] = carry;  // never past kLimbs: see above
  }

  void shiftLeft(int bits) {
    const int words = bits / 32;
    const int shift = bits % 32;
    const int size = size_ + words + 1 < kLimbs ? size_ + words + 1 : kLimbs;
    for (int i = size - 1; i >= 0; --i) {  // from the top, so that no limb is read once written
      const std::uint32_t high = limb(i - words);
      const std::uint32_t low = limb(i - words - 1);
      limbs_[i] = shift == 0 ? high : high << shift | low >> (32 - shift);
    }
    size_ = size;
    trim();
  }

  // The value divided by 2^bits, which must fit in 32 bits; `rest` becomes the rest of that
  // division, on top of the rest dropped before, now the lower part.
  std::uint32_t shiftedRight(int bits, Rest& rest) const {
    if (bits == 0) return limbs_[0];
    const int word = bits / 32;
    const int shift = bits % 32;
    const std::uint32_t quotient =
        shift == 0 ? limb(word) : limb(word) >> shift | limb(word + 1) << (32 - shift);
    // Of the bits shifted out, the highest is worth half of 2^bits, the others less.
    const int halfWord = (bits - 1) / 32;
    const std::uint32_t halfBit = 1U << ((bits - 1) % 32);
    bool below = rest != Rest::kNone || (limbs_[halfWord] & (halfBit - 1)) != 0;
    for (int i = 0; i < halfWord; ++i) below = below || limbs_[i] != 0;
    if ((limbs_[halfWord] & halfBit) != 0) {
      rest = below ? Rest::kAboveHalf : Rest::kHalf;
    } else {
      rest = below ? Rest::kBelowHalf : Rest::kNone;
    }
    return quotient;
  }

  // Divides by `divisor`, which must lie below 2^16: each limb is divided in two halves, so
  // that 32-bit division is enough (the board has no 64-bit divide).
  Rest divide(std::uint32_t divisor, Rest lower) {
    std::uint32_t remainder = 0;
    for (int i = size_ - 1; i >= 0; --i) {
      const std::uint32_t high = remainder << 16 | limbs_[i] >> 16;
      const std::uint32_t low = (high % divisor) << 16 | (limbs_[i] & 0xFFFFU);
      limbs_[i] = (high / divisor) << 16 | low / divisor;
      remainder = low % divisor;
    }
    trim();
    return dropped(remainder, divisor, lower);
  }

 private:
  static constexpr int kLimbs = 35;

  std::uint32_t limb(int i) const { return i >= 0 && i < size_ ? limbs_[i] : 0; }
  void trim() {
    while (size_ > 1 && limbs_[size_ - 1] == 0) --size_;
  }

  // Only the limbs below size_ are ever read, so the rest is left unset: clearing it would
  // cost more than the whole conversion of a usual value.
  std::uint32_t limbs_[kLimbs];
  int size_;
};

// The six digits in double arithmetic, where that decides them: for |value| × 10^scale below
// 10^6, with scale from 0 to 9. The product is then rounded once, by at most 2^-33, so that
// its digits and its side of one half are those of the exact product, unless its fraction
// lies that near one half; then, and out of range, this returns false. Lowers `scale` while
// the product has more than six digits.
bool quickDigits(double magnitude, int& scale, std::uint32_t& digits, Rest& rest) {
  if (scale < 0 || scale > 9) return false;
  double scaled = magnitude * kPowersOfTen[scale];
  while (scaled >= kOneMillion) {
    if (scale == 0) return false;
    scaled = magnitude * kPowersOfTen[--scale];
  }
  digits = static_cast<std::uint32_t>(scaled);
  const double fraction = scaled - digits;  // exact
  constexpr double kMargin = 1.0 / (1U << 30);
  if (fraction > 0.5 - kMargin && fraction < 0.5 + kMargin) return false;
  rest = fraction > 0.5 ? Rest::kAboveHalf : Rest::kBelowHalf;  // or none: rounds the same
  return true;
}

// floor(mantissa × 2^exponent × 10^scale) and where the rest lies, as a big number; takes
// digits beyond the sixth off again, each adding one to `decimalExponent`.
std::uint32_t exactDigits(std::uint64_t mantissa, int exponent, int scale, Rest& rest,
                          int& decimalExponent) {
  BigNumber scaled(mantissa);
  if (exponent > 0) scaled.shiftLeft(exponent);
  for (int power = scale; power > 0; power -= 9)
    scaled.multiply(kPowersOfTen[power < 9 ? power : 9]);
  for (int power = -scale; power > 0; power -= 4) {  // the negative powers divided off last
    rest = scaled.divide(kPowersOfTen[power < 4 ? power : 4], rest);
  }
  std::uint32_t digits = scaled.shiftedRight(exponent < 0 ? -exponent : 0, rest);
  while (digits >= kOneMillion) {
    rest = dropped(digits % 10, 10, rest);
    digits /= 10;
    ++decimalExponent;
  }
  return digits;
}

// floor(a / 2^bits), for a above -2^30: shifted while positive, where shifting is floor.
int floorShift(int a, int bits) { return ((a + (1 << 30)) >> bits) - (1 << (30 - bits)); }

char* copy(char* out, const char* text) {
  while (*text != '\0') *out++ = *text++;
  return out;
}

// Writes the `count` lowest digits of `value`, with leading zeros, two at a time.
char* lowDigits(std::uint32_t value, int count, char* out) {
  int i = count;
  for (; i >= 2; i -= 2, value /= 100) twoDigitsOf(value % 100, out + i - 2);
  if (i == 1) out[0] = static_cast<char>('0' + value % 10);
  return out + count;
}

// Writes `digits` (six of them, the first not 0) times 10^(exponent - 5) in "%g"'s notation:
// the whole part, then the places after the point, without trailing zeros.
char* notation(std::uint32_t digits, int exponent, char* out) {
  const bool fixed = exponent >= -4 && exponent < kSignificantDigits;
  int places = fixed ? kSignificantDigits - 1 - exponent : kSignificantDigits - 1;  // up to 9
  std::uint32_t fraction = digits % kPowersOfTen[places];
  out = lowDigits(digits / kPowersOfTen[places], fixed && exponent > 0 ? exponent + 1 : 1, out);
  if (fraction != 0) {
    for (; fraction % 100 == 0; places -= 2) fraction /= 100;
    if (fraction % 10 == 0) {
      fraction /= 10;
      --places;
    }
    *out++ = '.';
    out = lowDigits(fraction, places, out);
  }
  if (fixed) return out;

  *out++ = 'e';
  *out++ = exponent < 0 ? '-' : '+';
  auto magnitude = static_cast<std::uint32_t>(exponent < 0 ? -exponent : exponent);
  if (magnitude >= 100) {
    *out++ = static_cast<char>('0' + magnitude / 100);
    magnitude %= 100;
  }
  return twoDigitsOf(magnitude, out);
}

}  // namespace

char* sixDigitText(double value, char* out) {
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

  // The six leading digits, floor(|value| × 10^scale), and where the rest lies: in double
  // arithmetic for the usual values, else exactly, as a big number.
  std::uint32_t digits = 0;
  Rest rest = Rest::kNone;
  const bool decided = quickDigits(value < 0 ? -value : value, scale, digits, rest);
  decimalExponent = kSignificantDigits - 1 - scale;
  if (!decided) digits = exactDigits(mantissa, exponent, scale, rest, decimalExponent);
  if (rest == Rest::kAboveHalf || (rest == Rest::kHalf && digits % 2 != 0)) ++digits;
  if (digits == kOneMillion) {  // rounded up into the next decade: 999999.5 gives 1e+06
    digits /= 10;
    ++decimalExponent;
  }
  return notation(digits, decimalExponent, out);
}

char* decimalText(std::uint32_t value, char* out) {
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
