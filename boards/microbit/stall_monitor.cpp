// The board's stall monitor for the shared firmware (firmware/board.h): the first compare of
// the nRF51's TIMER1, counting at the clock's rate, whose interrupt board.json names.
#include <cstdint>

#include "boards/microbit/nrf51_timer.h"
#include "firmware/board.h"
#include "firmware/core.h"

namespace board::stall_monitor {
namespace {

using namespace nrf51_timer;

constexpr std::uint32_t kInterrupt = POT_STALL_MONITOR_INTERRUPT;  // TIMER1's, board.json's

}  // namespace

void start() { startCounting(kTimer1, kInterrupt); }

// A window of ticks is far longer than the re-arming takes: it is never passed by.
void rearm(std::uint32_t ticks) { compareAt(kTimer1, kInterrupt, countOf(kTimer1) + ticks); }

void stop() {
  reg(kTimer1, kInterruptClear) = kCompareInterrupt;
  reg(kTimer1, kStop) = 1;
  core::disableInterrupt(kInterrupt);
}

std::uint32_t interrupt() { return kInterrupt; }

}  // namespace board::stall_monitor
