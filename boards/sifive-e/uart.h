#pragma once

#include <cstdint>

// UART0 of the SiFive E, sending only: 115,200 baud, 8 data bits, no parity, one stop bit.
// One character takes 87 us, 1,390 cycles of the 16 MHz core: the shared bounded wait
// (firmware/uart_text.h) is at least 5.9 character times.
namespace uart0 {

constexpr std::uintptr_t kAddress = 0x10013000;
// The divisor of the 16 MHz bus clock for 115,200 baud: 16 MHz / (138 + 1). QEMU ignores it,
// a real part not.
constexpr std::uint32_t kDivisor115200 = 138;

}  // namespace uart0
