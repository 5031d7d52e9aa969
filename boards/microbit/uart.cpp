#include "boards/microbit/uart.h"

namespace uart0 {
namespace {

constexpr std::uintptr_t kStartTransmit = 0x008;      // TASKS_STARTTX
constexpr std::uintptr_t kTransmitReady = 0x11C;      // EVENTS_TXDRDY
constexpr std::uintptr_t kEnable = 0x500;             // ENABLE: 4 turns the UART on
constexpr std::uintptr_t kTransmitPinSelect = 0x50C;  // PSELTXD
constexpr std::uintptr_t kTransmitData = 0x51C;       // TXD
constexpr std::uintptr_t kBaudRate = 0x524;           // BAUDRATE: QEMU ignores it, a real part not
constexpr std::uint32_t kEnabled = 4;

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
  reg(kEnable) = kEnabled;
  reg(kTransmitPinSelect) = kTransmitPin;
  reg(kBaudRate) = kBaudRate115200;
  reg(kStartTransmit) = 1;
}

void write(const char* text, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    reg(kTransmitReady) = 0;
    reg(kTransmitData) = static_cast<unsigned char>(text[i]);
    std::uint32_t round = 0;
    while (reg(kTransmitReady) == 0) {
      if (++round == kWaitRounds) return;  // nobody takes the trace: drop the rest
    }
  }
}

}  // namespace uart0
