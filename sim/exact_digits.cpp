#include "sim/exact_digits.h"

#include "sim/decimal_digits.h"

namespace pot::internal {

namespace {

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

}  // namespace

Rest dropped(std::uint32_t remainder, std::uint32_t divisor, Rest lower) {
  const std::uint32_t half = divisor / 2;
  if (remainder > half) return Rest::kAboveHalf;
  if (remainder == half) return lower == Rest::kNone ? Rest::kHalf : Rest::kAboveHalf;
  return remainder == 0 && lower == Rest::kNone ? Rest::kNone : Rest::kBelowHalf;
}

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
  while (digits >= kPowersOfTen[6]) {
    rest = dropped(digits % 10, 10, rest);
    digits /= 10;
    ++decimalExponent;
  }
  return digits;
}

}  // namespace pot::internal
