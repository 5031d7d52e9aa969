#pragma once

// What only this board can do, for the shared broken parts of the test images.
#include <cstdint>

namespace board_test {

inline volatile std::uint32_t& reg(std::uintptr_t address) {
  return *reinterpret_cast<volatile std::uint32_t*>(address);  // NOLINT(performance-no-int-to-ptr)
}

// Interrupt 7, the machine timer's: its compare value 0, which the timer has passed, and the
// interrupt enabled.
inline void raiseInterrupt7() {
  reg(0x02004004) = 0;  // the CLINT's mtimecmp, high word then low
  reg(0x02004000) = 0;
  __asm__ volatile("csrs mie, %0\n\tcsrsi mstatus, 8" : : "r"(1U << 7));
}

}  // namespace board_test
