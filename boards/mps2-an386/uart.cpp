// The board's UART for the shared firmware (firmware/board.h): UART0.
#include <cstdint>

#include "boards/mps2-an386/uart.h"
#include "firmware/board.h"
#include "firmware/mmio.h"

namespace board::uart {
namespace {

constexpr std::uint32_t kStateTransmitFull = 1U << 0;
constexpr std::uint32_t kControlTransmitEnable = 1U << 0;
constexpr std::uint32_t kControlTransmitInterruptEnable = 1U << 2;
// UART0's transmit interrupt at the NVIC; its receive interrupt is 0.
constexpr std::uint32_t kTransmitInterrupt = 1;

volatile uart0::Registers& registers() { return mmio::at<uart0::Registers>(uart0::kAddress); }

}  // namespace

void start() {
  registers().baudDivisor = uart0::kBaudDivisor;
  registers().control = kControlTransmitEnable;
}

bool hasRoom() { return (registers().state & kStateTransmitFull) == 0; }

void put(std::uint8_t byte) { registers().data = byte; }

std::uint32_t transmitInterrupt() { return kTransmitInterrupt; }

void enableTransmitInterrupt(bool on) {
  volatile uart0::Registers& uart = registers();
  uart.control = on ? uart.control | kControlTransmitInterruptEnable
                    : uart.control & ~kControlTransmitInterruptEnable;
}

}  // namespace board::uart
