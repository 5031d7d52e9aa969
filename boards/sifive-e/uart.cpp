// The board's UART for the shared firmware (firmware/board.h): UART0.
#include <cstdint>

#include "boards/sifive-e/uart.h"
#include "firmware/board.h"
#include "firmware/mmio.h"

namespace board::uart {
namespace {

constexpr std::uintptr_t kTransmitData = 0x00;     // txdata: reads bit 31 set while full
constexpr std::uintptr_t kTransmitControl = 0x08;  // txctrl: bit 0 enables the transmitter
constexpr std::uintptr_t kInterruptEnable = 0x10;  // ie: bit 0, below the transmit watermark
constexpr std::uintptr_t kDivisor = 0x18;          // div
constexpr std::uint32_t kFull = 1U << 31;
constexpr std::uint32_t kTransmitWatermark = 1U << 0;
// UART0's interrupt source at the PLIC.
constexpr std::uint32_t kInterrupt = 3;

volatile std::uint32_t& reg(std::uintptr_t offset) { return mmio::at(uart0::kAddress + offset); }

}  // namespace

void start() {
  reg(kDivisor) = uart0::kDivisor115200;
  reg(kTransmitControl) = 1;
}

// QEMU's model never reports full, even with its transmitter off: a test image's variant
// reports it full for good, as a transmitter that stopped with a byte in it would.
#if defined(POT_TEST_UART_FULL)
constexpr bool kFullForGood = true;
#else
constexpr bool kFullForGood = false;
#endif

bool hasRoom() { return !kFullForGood && (reg(kTransmitData) & kFull) == 0; }

void put(std::uint8_t byte) { reg(kTransmitData) = byte; }

std::uint32_t transmitInterrupt() { return kInterrupt; }

void enableTransmitInterrupt(bool on) { reg(kInterruptEnable) = on ? kTransmitWatermark : 0U; }

}  // namespace board::uart
