// The run-time library's unsigned division on ARMv6-M, which has no divide instruction, as
// the shared bit-at-a-time routine: 266 bytes of flash less. A division by zero has no trap
// on the core: the library's routines report it through __aeabi_idiv0 and __aeabi_ldiv0,
// which stop in the safe state.
#include <cstdint>

#include "firmware/run_time/unsigned_division.h"
#include "firmware/safe_state.h"

extern "C" {

// Used: each kept, although link-time optimisation sees none of the compiler's calls.
[[gnu::used]] void __aeabi_idiv0() {  // NOLINT(bugprone-reserved-identifier)
  safe_state::outputsOff();
  safe_state::stop(safe_state::Fault::kDivisionByZero);
}
[[gnu::used]] void __aeabi_ldiv0() {  // NOLINT(bugprone-reserved-identifier)
  safe_state::outputsOff();
  safe_state::stop(safe_state::Fault::kDivisionByZero);
}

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
