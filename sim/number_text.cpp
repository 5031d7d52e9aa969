#include "sim/number_text.h"

#include <cstring>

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
  explicit BigNumber(std::uint64_t value)
      : limbs_{static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)},
        size_(limbs_[1] != 0 ? 2 : 1) {}

  void multiply(std::uint32_t factor) {
    std::uint32_t carry = 0;
    for (int i = 0; i < size_; ++i) {
      const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(product);
      carry = static_cast<std::uint32_t>(product >> 32);
    }
    if (carry != 0 && size_ < kLimbs) limbs_[size_++] = carry;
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

  // Divides by 2^bits; the quotient must not be 0.
  Rest shiftRight(int bits) {
    const bool half = bit(bits - 1);
    const bool below = anyBitBelow(bits - 1);
    const int words = bits / 32;
    const int shift = bits % 32;
    for (int i = 0; i + words < size_; ++i) {
      const std::uint32_t low = limbs_[i + words];
      const std::uint32_t high = limb(i + words + 1);
      limbs_[i] = shift == 0 ? low : low >> shift | high << (32 - shift);
    }
    size_ -= words;
    trim();
    if (half) return below ? Rest::kAboveHalf : Rest::kHalf;
    return below ? Rest::kBelowHalf : Rest::kNone;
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

  // The value, when it fits in one limb.
  std::uint32_t low() const { return limbs_[0]; }

 private:
  static constexpr int kLimbs = 35;

  std::uint32_t limb(int i) const { return i >= 0 && i < size_ ? limbs_[i] : 0; }
  bool bit(int index) const { return (limb(index / 32) >> (index % 32) & 1U) != 0; }
  bool anyBitBelow(int index) const {
    for (int i = 0; i < index / 32; ++i) {
      if (limb(i) != 0) return true;
    }
    return (limb(index / 32) & ((1U << (index % 32)) - 1)) != 0;
  }
  void trim() {
    while (size_ > 1 && limbs_[size_ - 1] == 0) --size_;
  }

  // Only the limbs below size_ are ever read, so the rest is left unset: clearing it would
  // cost more than the whole conversion of a usual value.
  std::uint32_t limbs_[kLimbs];
  int size_;
};

int floorDivide(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }

char* copy(char* out, const char* text) {
  while (*text != '\0') *out++ = *text++;
  return out;
}

// Writes `digits` (six of them, the first not 0) times 10^(exponent - 5) in "%g"'s notation.
char* notation(std::uint32_t digits, int exponent, char* out) {
  char text[kSignificantDigits];
  for (int i = kSignificantDigits - 1; i >= 0; --i) {
    text[i] = static_cast<char>('0' + digits % 10);
    digits /= 10;
  }
  int kept = kSignificantDigits;
  while (kept > 1 && text[kept - 1] == '0') --kept;  // "%g" drops trailing zeros

  if (exponent >= -4 && exponent < kSignificantDigits) {
    if (exponent < 0) {
      *out++ = '0';
      *out++ = '.';
      for (int i = -1; i > exponent; --i) *out++ = '0';
      for (int i = 0; i < kept; ++i) *out++ = text[i];
      return out;
    }
    for (int i = 0; i <= exponent; ++i) *out++ = text[i];
    if (kept > exponent + 1) *out++ = '.';
    for (int i = exponent + 1; i < kept; ++i) *out++ = text[i];
    return out;
  }
  *out++ = text[0];
  if (kept > 1) *out++ = '.';
  for (int i = 1; i < kept; ++i) *out++ = text[i];
  *out++ = 'e';
  *out++ = exponent < 0 ? '-' : '+';
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude >= 100) *out++ = static_cast<char>('0' + magnitude / 100);
  *out++ = static_cast<char>('0' + magnitude / 10 % 10);
  *out++ = static_cast<char>('0' + magnitude % 10);
  return out;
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
  // and one less makes up for the product's rounding. Any digits too many go below.
  int decimalExponent = floorDivide(binaryExponent * 78913, 1 << 18) - 1;
  const int scale = kSignificantDigits - 1 - decimalExponent;

  // floor(|value| × 10^scale), at least 10^5 and below 10^9, and where the rest lies.
  BigNumber scaled(mantissa);
  if (exponent > 0) scaled.shiftLeft(exponent);
  for (int power = scale; power > 0; power -= 9) scaled.multiply(kPowersOfTen[power < 9 ? power : 9]);
  Rest rest = exponent < 0 ? scaled.shiftRight(-exponent) : Rest::kNone;
  for (int power = -scale; power > 0; power -= 4) {
    rest = scaled.divide(kPowersOfTen[power < 4 ? power : 4], rest);
  }

  std::uint32_t digits = scaled.low();
  while (digits >= kOneMillion) {
    rest = dropped(digits % 10, 10, rest);
    digits /= 10;
    ++decimalExponent;
  }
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
