#pragma once

// The off switches, for assembly too (firmware/board.h): the heater's drive pin, LED0 of the
// board's FPGA I/O block, which stands for the heater relay's, off with the LED register
// written 0; and the supply relay, which the SCC's CFG1 bit 0 stands for (the board's first
// MCC LED), outside every window that the unprivileged program may reach, open with CFG1
// written 0.
#define POT_HEATER_OFF_ADDRESS 0x40028000
#define POT_HEATER_OFF_VALUE 0
#define POT_SUPPLY_OFF_ADDRESS 0x4002F004
#define POT_SUPPLY_OFF_VALUE 0
