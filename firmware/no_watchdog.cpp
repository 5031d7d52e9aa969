// The watchdog's hooks on a board that has none, or none that QEMU models and a test could
// prove: they do nothing, and it never timed out. Such a board lists this among its sources.
#include "firmware/board.h"

namespace board::watchdog {

void start() {}

void feed() {}

void stop() {}

bool timedOut() { return false; }

}  // namespace board::watchdog
