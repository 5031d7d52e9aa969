// The board's timer for the shared firmware (firmware/board.h): the CLINT's mtime is the
// clock, and mtimecmp the wake (clint.h). A wake that came stays pending until the stall
// monitor is re-armed; a wait that has spent its feeds re-arms nothing, and the stall is
// taken. What this does not cover: an mtime that stops, which neither wakes the core nor
// fires the monitor.
#include <cstdint>

#include "boards/sifive-e/clint.h"
#include "firmware/board.h"
#include "firmware/core.h"
#include "firmware/mmio.h"

namespace board::timer {

void start() { core::disableInterrupt(clint::kInterrupt); }

std::uint32_t now() { return mmio::at(clint::kTimeLow); }

bool wakeAfter(std::uint32_t ticks) {
  clint::compareAfter(ticks);
  return true;
}

bool takeWake() { return clint::time() >= clint::compare(); }

}  // namespace board::timer
