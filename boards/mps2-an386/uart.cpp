// The board's UART for the shared firmware (firmware/board.h): UART0.
#include <cstdint>

#include "boards/mps2-an386/uart.h"
#include "firmware/board.h"
#include "firmware/mmio.h"

namespace board::uart {
namespace {

constexpr std::uint32_t kStateTransmitFull = 1U << 0;
constexpr std::uint32_t kControlTransmitEnable = 1U << 0;

volatile uart0::Registers& registers() { return mmio::at<uart0::Registers>(uart0::kAddress); }

}  // namespace

void start() {
  // Set before the transmitter is enabled, so no byte leaves at another rate: 25,057,600 / 115,200
  // cuts to 217 cycles a bit.
  registers().baudDivisor = uart0::kBaudDivisor;
  registers().control = kControlTransmitEnable;
}

bool hasRoom() { return (registers().state & kStateTransmitFull) == 0; }

// Does not wait or look at the state: hasRoom() must be true first, or the byte is lost.
void put(std::uint8_t byte) { registers().data = byte; }

}  // namespace board::uart
