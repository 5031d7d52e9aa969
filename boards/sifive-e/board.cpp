// What the board would open to an unprivileged program (firmware/board.h): UART0's registers
// and the GPIO's. The program runs in machine mode, which uses neither.
#include "firmware/board.h"

const board::DeviceWindow board::kProgramDevices[2] = {{0x10013000, 0x1000}, {0x10012000, 0x1000}};
