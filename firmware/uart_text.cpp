#include "firmware/uart_text.h"

#include <cstdint>

#include "firmware/board.h"

namespace uart_text {
namespace {

constexpr std::uint32_t kWaitRounds = POT_UART_WAIT_ROUNDS;

// Waits until the transmitter can take a byte; false when it has not within the bound.
bool waitForRoom() {
  for (std::uint32_t round = 0; round < kWaitRounds; ++round) {
    if (board::uart::hasRoom()) return true;
  }
  return false;
}

}  // namespace

// Each byte is handed over, then its room waited for: a transmitter that reports room only
// once it has sent a byte (the nRF51's) then needs nothing before the first one.
void write(const char* text, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    board::uart::put(static_cast<std::uint8_t>(text[i]));
    if (!waitForRoom()) return;  // nobody takes the trace: drop the rest
  }
}

}  // namespace uart_text
