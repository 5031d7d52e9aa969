// The board's timer for the shared firmware (firmware/board.h): the nRF51's TIMER0 is the
// clock, and its first compare the wake.
#include <cstdint>

#include "boards/microbit/nrf51_timer.h"
#include "firmware/board.h"
#include "firmware/core.h"

namespace board::timer {
namespace {

using namespace nrf51_timer;

constexpr std::uint32_t kInterrupt = 8;  // TIMER0's at the NVIC, its peripheral's number

}  // namespace

void start() { startCounting(kTimer0, kInterrupt); }

std::uint32_t now() { return countOf(kTimer0); }

// Armed at a tick that the count has passed already, the wake would not come until the count
// wraps: false then.
bool wakeAfter(std::uint32_t ticks) {
  const std::uint32_t from = now();
  compareAt(kTimer0, kInterrupt, from + ticks);
  return now() - from < ticks;
}

bool takeWake() {
  reg(kTimer0, kInterruptClear) = kCompareInterrupt;
  const bool came = reg(kTimer0, kCame) != 0;
  reg(kTimer0, kCame) = 0;
  core::clearPendingInterrupt(kInterrupt);
  return came;
}

}  // namespace board::timer
