// The run-time library's unsigned division on this core, which has no divide instruction, as
// the shared bit-at-a-time routine: 266 bytes of flash less. A division by zero goes to the
// safe state, as the library's would.
#include <cstdint>

#include "firmware/unsigned_division.h"

extern "C" {

void __aeabi_idiv0();  // NOLINT(bugprone-reserved-identifier): faults.cpp

// Used: kept, although link-time optimisation sees none of the compiler's calls.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
[[gnu::used]] std::uint32_t __aeabi_uidiv(std::uint32_t dividend, std::uint32_t divisor) {
  if (divisor == 0) __aeabi_idiv0();
  return unsigned_division::divide(dividend, divisor).quotient;
}

// The quotient in r0 and the remainder in r1: the registers of a 64-bit result.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
[[gnu::used]] std::uint64_t __aeabi_uidivmod(std::uint32_t dividend, std::uint32_t divisor) {
  if (divisor == 0) __aeabi_idiv0();
  const auto result = unsigned_division::divide(dividend, divisor);
  return std::uint64_t{result.remainder} << 32 | result.quotient;
}

}  // extern "C"
