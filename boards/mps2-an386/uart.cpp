#include "boards/mps2-an386/uart.h"

#include <cstdint>

namespace uart0 {
namespace {

struct Registers {
  std::uint32_t data;         // +0x00: the byte to send
  std::uint32_t state;        // +0x04
  std::uint32_t control;      // +0x08
  std::uint32_t interrupt;    // +0x0C: status, and clear when written
  std::uint32_t baudDivisor;  // +0x10
};
constexpr std::uint32_t kStateTransmitFull = 1U << 0;
constexpr std::uint32_t kControlTransmitEnable = 1U << 0;

// One character, 10 bits at 115,200 baud, takes 87 us: 2,170 cycles of the 25 MHz core. A
// round of the wait below takes at least 4 cycles, so the bound is at least 8,192 cycles, or
// 3.8 character times.
constexpr std::uint32_t kWaitRounds = 2048;

volatile Registers& registers() {
  return *reinterpret_cast<volatile Registers*>(kAddress);  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace

void start() {
  registers().baudDivisor = kBaudDivisor;
  registers().control = kControlTransmitEnable;
}

namespace {

// Waits until the transmitter can take a byte; false when it has not within the bound.
bool waitForRoom(volatile Registers& uart) {
  for (std::uint32_t round = 0; round < kWaitRounds; ++round) {
    if ((uart.state & kStateTransmitFull) == 0) return true;
  }
  return false;
}

}  // namespace

void write(const char* text, std::size_t size) {
  volatile Registers& uart = registers();
  for (std::size_t i = 0; i < size; ++i) {
    if (!waitForRoom(uart)) return;  // nobody takes the trace: drop the rest
    uart.data = static_cast<unsigned char>(text[i]);
  }
}

}  // namespace uart0
