#pragma once

#include <cstddef>
#include <cstdint>

// UART0 of the SiFive E, sending only: 115,200 baud, 8 data bits, no parity, one stop bit.
// Polled, with a bounded wait: the trace is diagnostics, and heating must go on when nobody
// takes it, so a byte that the transmitter has no room for within a few character times ends
// the text.
namespace uart0 {

constexpr std::uintptr_t kAddress = 0x10013000;
// The divisor of the 16 MHz bus clock for 115,200 baud: 16 MHz / (138 + 1). QEMU ignores it,
// a real part not.
constexpr std::uint32_t kDivisor115200 = 138;

// Sets the baud rate and enables the transmitter. Safe to call again at any time.
void start();

void write(const char* text, std::size_t size);

}  // namespace uart0
