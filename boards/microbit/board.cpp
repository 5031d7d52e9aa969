// What the board would open to an unprivileged program (firmware/board.h): UART0's registers
// and the GPIO's. The M0 has no MPU that would use them.
#include "firmware/board.h"

const board::DeviceWindow board::kProgramDevices[2] = {{0x40002000, 0x1000}, {0x50000000, 0x1000}};
