#pragma once

#include <cstdint>
#include <cstring>

// IEEE 754 binary64 comparison in integer operations, for a core without a double-precision
// FPU, where the run-time library's comparisons take 390 to 730 bytes of flash: the order of
// every pair of operands as the library (and the host's FPU) gives it. A NaN is unordered
// with everything, itself included, so that every ordered comparison with it is false; the
// two zeros are equal. A board that wants it defines the library's symbols with it. Tested
// and fuzzed on the host against the FPU.
namespace double_comparison {

enum class Order : int { kLess = -1, kEqual = 0, kGreater = 1, kUnordered = 2 };

// Of the bit patterns of a and b.
constexpr Order compare(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t kSign = 1ULL << 63;
  constexpr std::uint64_t kInfinity = 0x7FFULL << 52;
  const std::uint64_t magnitudeA = a & ~kSign;
  const std::uint64_t magnitudeB = b & ~kSign;
  if (magnitudeA > kInfinity || magnitudeB > kInfinity) return Order::kUnordered;
  // Sign and magnitude as one signed number, which orders them as the values are ordered:
  // the magnitude is below 2^63, so its negation fits, and both zeros become 0.
  const auto keyA = static_cast<std::int64_t>(magnitudeA);
  const auto keyB = static_cast<std::int64_t>(magnitudeB);
  const std::int64_t orderedA = (a & kSign) != 0 ? -keyA : keyA;
  const std::int64_t orderedB = (b & kSign) != 0 ? -keyB : keyB;
  if (orderedA < orderedB) return Order::kLess;
  return orderedA > orderedB ? Order::kGreater : Order::kEqual;
}

// The same on doubles, as the run-time library's routines take them.
inline Order compare(double a, double b) {
  std::uint64_t x = 0;
  std::uint64_t y = 0;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  return compare(x, y);
}

}  // namespace double_comparison
