// The board's stall monitor for the shared firmware (firmware/board.h): the CLINT's mtimecmp,
// which is the wake too (clint.h), re-armed a window ahead.
#include <cstdint>

#include "boards/sifive-e/clint.h"
#include "firmware/board.h"
#include "firmware/core.h"

namespace board::stall_monitor {

void start() {}

void rearm(std::uint32_t ticks) { clint::compareAfter(ticks); }

void stop() { core::disableInterrupt(clint::kInterrupt); }

std::uint32_t interrupt() { return clint::kInterrupt; }

}  // namespace board::stall_monitor
