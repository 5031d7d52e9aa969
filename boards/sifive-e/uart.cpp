// The board's UART for the shared firmware (firmware/board.h): UART0.
#include <cstdint>

#include "boards/sifive-e/uart.h"
#include "firmware/board.h"
#include "firmware/mmio.h"
#include "firmware/test_hooks.h"

namespace board::uart {
namespace {

constexpr std::uintptr_t kTransmitData = 0x00;     // txdata: reads bit 31 set while full
constexpr std::uintptr_t kTransmitControl = 0x08;  // txctrl: bit 0 enables the transmitter
constexpr std::uintptr_t kDivisor = 0x18;          // div
constexpr std::uint32_t kFull = 1U << 31;

volatile std::uint32_t& reg(std::uintptr_t offset) { return mmio::at(uart0::kAddress + offset); }

}  // namespace

void start() {
  reg(kDivisor) = uart0::kDivisor115200;
  reg(kTransmitControl) = 1;
}

// QEMU's model never reports full, even with its transmitter off: a test image's hook
// reports it full for good, as a transmitter that stopped with a byte in it would.
bool hasRoom() {
  if constexpr (test_hooks::on(test_hooks::Hook::kUartFull)) return false;
  return (reg(kTransmitData) & kFull) == 0;
}

void put(std::uint8_t byte) { reg(kTransmitData) = byte; }

}  // namespace board::uart
