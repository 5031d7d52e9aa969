#include "boards/sifive-e/uart.h"

namespace uart0 {
namespace {

constexpr std::uintptr_t kTransmitData = 0x00;     // txdata: reads bit 31 set while full
constexpr std::uintptr_t kTransmitControl = 0x08;  // txctrl: bit 0 enables the transmitter
constexpr std::uintptr_t kDivisor = 0x18;          // div
constexpr std::uint32_t kFull = 1U << 31;

// One character, 10 bits at 115,200 baud, takes 87 us: 1,390 cycles of the 16 MHz core. A
// round of the wait below takes at least 4 cycles, so the bound is at least 8,192 cycles, or
// 5.9 character times.
constexpr std::uint32_t kWaitRounds = 2048;

volatile std::uint32_t& reg(std::uintptr_t offset) {
  return *reinterpret_cast<volatile std::uint32_t*>(  // NOLINT(performance-no-int-to-ptr)
      kAddress + offset);
}

}  // namespace

void start() {
  reg(kDivisor) = kDivisor115200;
  reg(kTransmitControl) = 1;
}

void write(const char* text, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    std::uint32_t round = 0;
    while ((reg(kTransmitData) & kFull) != 0) {
      if (++round == kWaitRounds) return;  // nobody takes the trace: drop the rest
    }
    reg(kTransmitData) = static_cast<unsigned char>(text[i]);
  }
}

}  // namespace uart0
