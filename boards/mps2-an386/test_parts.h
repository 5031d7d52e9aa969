#pragma once

// What only this board can do, for the shared broken parts of the test images.
#include <cstdint>

namespace board_test {

inline volatile std::uint32_t& reg(std::uintptr_t address) {
  return *reinterpret_cast<volatile std::uint32_t*>(address);  // NOLINT(performance-no-int-to-ptr)
}

// UART0's transmitter off.
inline void turnUartOff() { reg(0x40004008) = 0; }

// Lifts the MPU's protection of flash for one write into it: the fourth byte of the vector
// table's first reserved entry.
inline void changeFlash() {
  reg(0xE000ED94) = 0;  // MPU off
  __asm__ volatile("dsb\n\tisb");
  *reinterpret_cast<volatile std::uint8_t*>(0x1F) ^= 0x5A;  // NOLINT(performance-no-int-to-ptr)
  reg(0xE000ED94) = 5;  // on again, with the default map for handlers
  __asm__ volatile("dsb\n\tisb");
}

}  // namespace board_test
