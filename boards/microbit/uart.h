#pragma once

#include <cstdint>

// UART0 of the nRF51, sending only on pin P0.24 (the micro:bit's USB serial line): 115,200
// baud, 8 data bits, no parity, one stop bit. One character takes 87 us, 1,390 cycles of the
// 16 MHz core: the shared bounded wait (firmware/uart_text.h) is at least 5.9 character times.
namespace uart0 {

constexpr std::uintptr_t kAddress = 0x40002000;
constexpr std::uint32_t kBaudRate115200 = 0x01D7E000;  // the BAUDRATE register's value
constexpr std::uint32_t kTransmitPin = 24;

}  // namespace uart0
