#pragma once

#include <cstddef>

// UART0 of the board, a CMSDK APB UART, sending only: 115,200 baud, 8 data bits, no parity,
// one stop bit. Polled: each byte waits until the transmitter takes it, so none is dropped.
namespace uart0 {

// Sets the baud rate and enables the transmitter. Safe to call again at any time.
void start();

void write(const char* text, std::size_t size);
void write(const char* text);  // up to its null

}  // namespace uart0
