#pragma once

#include <cstddef>

// How many times the bounded wait asks the transmitter for room before it gives up on a
// byte. A macro, so that assembly that runs without RAM can wait as long (each board's
// ramCheckFailed). A round takes at least 4 cycles, so the bound is at least 8,192 cycles:
// a few character times at 115,200 baud on a core of 16 MHz or more.
#define POT_UART_WAIT_ROUNDS 2048

// Text on the board's UART, polled with a bounded wait: the trace is diagnostics, and
// heating must go on when nobody takes it. So a byte that the transmitter has no room for
// again within the bound ends the text: the rest is dropped.
namespace uart_text {

void write(const char* text, std::size_t size);

}  // namespace uart_text
