#pragma once

#include <cstdint>

// UART0 of the board, a CMSDK APB UART, sending only: 115,200 baud, 8 data bits, no parity,
// one stop bit. One character takes 87 us, 2,170 cycles of the 25 MHz core: the shared
// bounded wait (firmware/uart_text.h) is at least 3.8 character times.
namespace uart0 {

constexpr std::uintptr_t kAddress = 0x40004000;
struct Registers {
  std::uint32_t data;         // +0x00: the byte to send
  std::uint32_t state;        // +0x04
  std::uint32_t control;      // +0x08
  std::uint32_t interrupt;    // +0x0C: status, and clear when written
  std::uint32_t baudDivisor;  // +0x10
};

constexpr std::uint32_t kClockHz = 25000000;  // the board's peripheral clock
constexpr std::uint32_t kBaudRate = 115200;
// The UART sends one bit every kBaudDivisor clock cycles, rounded to the nearest.
constexpr std::uint32_t kBaudDivisor = (kClockHz + kBaudRate / 2) / kBaudRate;
static_assert(kBaudDivisor >= 16, "the CMSDK UART needs a divisor of at least 16");

}  // namespace uart0
