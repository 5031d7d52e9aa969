// The board's UART for the shared firmware (firmware/board.h): UART0. The transmitter
// reports room (TXDRDY) once it has sent a byte, so each byte clears that report first.
#include <cstdint>

#include "boards/microbit/uart.h"
#include "firmware/board.h"
#include "firmware/mmio.h"

namespace board::uart {
namespace {

constexpr std::uintptr_t kStartTransmit = 0x008;      // TASKS_STARTTX
constexpr std::uintptr_t kTransmitReady = 0x11C;      // EVENTS_TXDRDY
constexpr std::uintptr_t kEnable = 0x500;             // ENABLE: 4 turns the UART on
constexpr std::uintptr_t kTransmitPinSelect = 0x50C;  // PSELTXD
constexpr std::uintptr_t kTransmitData = 0x51C;       // TXD
constexpr std::uintptr_t kBaudRate = 0x524;           // BAUDRATE: QEMU ignores it, a real part not
constexpr std::uint32_t kEnabled = 4;

volatile std::uint32_t& reg(std::uintptr_t offset) { return mmio::at(uart0::kAddress + offset); }

}  // namespace

void start() {
  reg(kEnable) = kEnabled;
  reg(kTransmitPinSelect) = uart0::kTransmitPin;
  reg(kBaudRate) = uart0::kBaudRate115200;
  reg(kStartTransmit) = 1;
}

bool hasRoom() { return reg(kTransmitReady) != 0; }

void put(std::uint8_t byte) {
  reg(kTransmitReady) = 0;
  reg(kTransmitData) = byte;
}

}  // namespace board::uart
