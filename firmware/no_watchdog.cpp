// The watchdog's hooks on a board that has none, or none that QEMU models and a test could
// prove, whose board.json names none: they do nothing, and it never timed out. The build adds
// this to such a board's sources; its stall monitor notices a stall.
#include "firmware/board.h"

namespace board::watchdog {

void start() {}

void feed() {}

void stop() {}

bool timedOut() { return false; }

}  // namespace board::watchdog
