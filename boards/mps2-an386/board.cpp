// What the board opens to the unprivileged program (firmware/board.h): UART0's registers and
// the FPGA I/O block's, whose first is the LEDs'.
#include "firmware/board.h"

const board::DeviceWindow board::kProgramDevices[2] = {{0x40004000, 0x1000}, {0x40028000, 0x1000}};
