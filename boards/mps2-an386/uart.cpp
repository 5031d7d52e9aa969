#include "boards/mps2-an386/uart.h"

#include <cstdint>

namespace uart0 {
namespace {

constexpr std::uint32_t kClockHz = 25000000;  // the board's peripheral clock
constexpr std::uint32_t kBaudRate = 115200;
// The UART sends one bit every kBaudDivisor clock cycles, rounded to the nearest.
constexpr std::uint32_t kBaudDivisor = (kClockHz + kBaudRate / 2) / kBaudRate;
static_assert(kBaudDivisor >= 16, "the CMSDK UART needs a divisor of at least 16");

struct Registers {
  std::uint32_t data;         // +0x00: the byte to send
  std::uint32_t state;        // +0x04
  std::uint32_t control;      // +0x08
  std::uint32_t interrupt;    // +0x0C: status, and clear when written
  std::uint32_t baudDivisor;  // +0x10
};
constexpr std::uintptr_t kAddress = 0x40004000;
constexpr std::uint32_t kStateTransmitFull = 1U << 0;
constexpr std::uint32_t kControlTransmitEnable = 1U << 0;

volatile Registers& registers() {
  return *reinterpret_cast<volatile Registers*>(kAddress);  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace

void start() {
  registers().baudDivisor = kBaudDivisor;
  registers().control = kControlTransmitEnable;
}

void write(const char* text, std::size_t size) {
  volatile Registers& uart = registers();
  for (std::size_t i = 0; i < size; ++i) {
    while ((uart.state & kStateTransmitFull) != 0) {
    }
    uart.data = static_cast<unsigned char>(text[i]);
  }
}

void write(const char* text) {
  while (*text != '\0') write(text++, 1);
}

}  // namespace uart0

// For the C start-up.
extern "C" void uartStart() { uart0::start(); }
