#pragma once

// Internal to sim/: the exact path of the six-digit number text, for the values whose digits
// double arithmetic cannot decide.

#include <cstdint>

namespace pot::internal {

// Where the part that a division drops lies against half of the divisor: what rounding to
// nearest, halfway cases to even, needs to know of it.
enum class Rest { kNone, kBelowHalf, kHalf, kAboveHalf };

// The rest once `remainder` of an even `divisor` is dropped, on top of `lower`, the rest
// dropped before from the places below it.
Rest dropped(std::uint32_t remainder, std::uint32_t divisor, Rest lower);

// floor(mantissa × 2^exponent × 10^scale), computed exactly for a double's mantissa and
// exponent and the scale that brings it to six to nine digits, and where the rest lies; digits
// beyond the sixth are taken off again, each adding one to `decimalExponent`.
std::uint32_t exactDigits(std::uint64_t mantissa, int exponent, int scale, Rest& rest,
                          int& decimalExponent);

}  // namespace pot::internal
