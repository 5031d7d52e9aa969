// The board's UART for the shared firmware (firmware/board.h): UART0.
#include <cstdint>

#include "boards/mps2-an386/uart.h"
#include "firmware/board.h"
#include "firmware/mmio.h"

namespace board::uart {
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
constexpr std::uint32_t kControlTransmitInterruptEnable = 1U << 2;
// UART0's transmit interrupt at the NVIC; its receive interrupt is 0.
constexpr std::uint32_t kTransmitInterrupt = 1;

volatile Registers& registers() { return mmio::at<Registers>(uart0::kAddress); }

}  // namespace

void start() {
  registers().baudDivisor = uart0::kBaudDivisor;
  registers().control = kControlTransmitEnable;
}

bool hasRoom() { return (registers().state & kStateTransmitFull) == 0; }

void put(std::uint8_t byte) { registers().data = byte; }

std::uint32_t transmitInterrupt() { return kTransmitInterrupt; }

void enableTransmitInterrupt(bool on) {
  volatile Registers& uart = registers();
  uart.control = on ? uart.control | kControlTransmitInterruptEnable
                    : uart.control & ~kControlTransmitInterruptEnable;
}

}  // namespace board::uart
