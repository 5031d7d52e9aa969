#pragma once

#include <cstddef>
#include <cstdint>

// UART0 of the nRF51, sending only on pin P0.24 (the micro:bit's USB serial line): 115,200
// baud, 8 data bits, no parity, one stop bit. Polled, with a bounded wait: the trace is
// diagnostics, and heating must go on when nobody takes it, so a byte that the transmitter
// has not sent within a few character times ends the text.
namespace uart0 {

constexpr std::uintptr_t kAddress = 0x40002000;
constexpr std::uint32_t kBaudRate115200 = 0x01D7E000;  // the BAUDRATE register's value
constexpr std::uint32_t kTransmitPin = 24;

// Enables the UART, sets the pin and baud rate, and starts the transmitter. Safe to call
// again at any time.
void start();

void write(const char* text, std::size_t size);

}  // namespace uart0
