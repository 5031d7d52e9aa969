#pragma once

#include <cstddef>
#include <cstdint>

// UART0 of the board, a CMSDK APB UART, sending only: 115,200 baud, 8 data bits, no parity,
// one stop bit. Polled, with a bounded wait: the trace is diagnostics, and heating must go on
// when nobody takes it, so a byte that the transmitter has not taken within a few character
// times is dropped, with the rest of the text.
namespace uart0 {

constexpr std::uintptr_t kAddress = 0x40004000;
constexpr std::uint32_t kClockHz = 25000000;  // the board's peripheral clock
constexpr std::uint32_t kBaudRate = 115200;
// The UART sends one bit every kBaudDivisor clock cycles, rounded to the nearest.
constexpr std::uint32_t kBaudDivisor = (kClockHz + kBaudRate / 2) / kBaudRate;
static_assert(kBaudDivisor >= 16, "the CMSDK UART needs a divisor of at least 16");

// Sets the baud rate and enables the transmitter. Safe to call again at any time.
void start();

void write(const char* text, std::size_t size);

}  // namespace uart0
