// The stall monitor's hooks on a board whose watchdog notices a stall: they do nothing, and
// no interrupt is the monitor's. The build adds this to the sources of a board whose
// board.json names a watchdog.
#include "firmware/board.h"

namespace board::stall_monitor {

void start() {}

void rearm(std::uint32_t /*ticks*/) {}

void stop() {}

std::uint32_t interrupt() { return ~0U; }

}  // namespace board::stall_monitor
