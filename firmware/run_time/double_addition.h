#pragma once

#include <cstdint>
#include <cstring>

// IEEE 754 binary64 addition, rounded to nearest with ties to even, in integer operations,
// for a core without a double-precision FPU, where the run-time library's routine takes
// 1.6 KiB and more: the result of the library's (and of the host's FPU) for every pair of
// operands, bit for bit, except that a NaN's payload is its own. A board that wants it
// defines the library's symbol with it. Tested and fuzzed on the host against the FPU.
namespace double_addition {

constexpr std::uint64_t kSign = 1ULL << 63;
constexpr std::uint64_t kFraction = (1ULL << 52) - 1;
constexpr std::uint64_t kQuiet = 1ULL << 51;  // the top fraction bit, set in a quiet NaN
constexpr std::uint64_t kInfinity = 0x7FFULL << 52;
constexpr int kLargestExponent = 0x7FF;  // the exponent field of infinities and NaNs

namespace internal {

// A finite operand's significand with its leading bit at 55 and three bits of guard, round
// and sticky below, and its exponent; a subnormal's exponent is that of the smallest normal.
struct Unpacked {
  std::uint64_t significand;
  int exponent;
};

constexpr Unpacked unpack(std::uint64_t bits) {
  const auto exponent = static_cast<int>(bits >> 52 & 0x7FF);
  const std::uint64_t leading = exponent != 0 ? 1ULL << 52 : 0;
  return {((bits & kFraction) | leading) << 3, exponent != 0 ? exponent : 1};
}

// `significand` shifted right by `shift`, with any bit shifted out kept in the sticky bit.
constexpr std::uint64_t alignedRight(std::uint64_t significand, int shift) {
  if (shift == 0) return significand;
  if (shift > 56) return 1;  // all of it below the round bit
  return significand >> shift | ((significand << (64 - shift)) != 0 ? 1 : 0);
}

// The sum, with its leading bit at 55 (or below, where it is subnormal), rounded to nearest
// with ties to even and packed with `sign`.
constexpr std::uint64_t rounded(std::uint64_t sign, std::uint64_t sum, int exponent) {
  const auto below = static_cast<unsigned>(sum & 7);
  sum >>= 3;
  if (below > 4 || (below == 4 && (sum & 1) != 0)) {
    ++sum;
    if ((sum >> 53) != 0) {
      sum >>= 1;
      ++exponent;
    }
  }
  if (exponent >= kLargestExponent) return sign | kInfinity;
  // Without its leading bit the sum is subnormal, and its exponent field 0.
  const auto field = static_cast<std::uint64_t>((sum >> 52) != 0 ? exponent : 0);
  return sign | field << 52 | (sum & kFraction);
}

// The sum of finite, non-zero `a` and `b`, of which `a` has the larger magnitude.
constexpr std::uint64_t finiteSum(std::uint64_t a, std::uint64_t b) {
  const Unpacked larger = unpack(a);
  const Unpacked smaller = unpack(b);
  const std::uint64_t aligned = alignedRight(smaller.significand,
                                             larger.exponent - smaller.exponent);
  int exponent = larger.exponent;
  std::uint64_t sum = 0;
  if (((a ^ b) & kSign) == 0) {
    sum = larger.significand + aligned;
    if ((sum >> 56) != 0) {  // carried out: one bit lower, keeping the sticky bit
      sum = sum >> 1 | (sum & 1);
      ++exponent;
    }
  } else {
    sum = larger.significand - aligned;
    if (sum == 0) return 0;  // an exact cancellation is +0
    while ((sum >> 55) == 0 && exponent > 1) {  // exact: a shift of more than 1 needs none
      sum <<= 1;
      --exponent;
    }
  }
  return rounded(a & kSign, sum, exponent);
}

}  // namespace internal

// The sum of the doubles whose bits are `a` and `b`, as bits.
constexpr std::uint64_t add(std::uint64_t a, std::uint64_t b) {
  if ((a & ~kSign) < (b & ~kSign)) {  // the larger magnitude first
    const std::uint64_t larger = b;
    b = a;
    a = larger;
  }
  if ((a & kInfinity) == kInfinity) {
    if ((a & kFraction) != 0) return a | kQuiet;  // a NaN, and so is b if it is one
    const bool opposite = ((a ^ b) & kSign) != 0;
    if ((b & kInfinity) == kInfinity && opposite) return kInfinity | kQuiet;  // ∞ − ∞
    return a;
  }
  if ((b & ~kSign) == 0) return (a & ~kSign) == 0 ? a & b : a;  // -0 only for -0 + -0
  return internal::finiteSum(a, b);
}

// The same on doubles, as the run-time library's routine takes and gives them.
inline double add(double a, double b) {
  std::uint64_t x = 0;
  std::uint64_t y = 0;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  const std::uint64_t sum = add(x, y);
  double result = 0;
  std::memcpy(&result, &sum, sizeof result);
  return result;
}

}  // namespace double_addition
