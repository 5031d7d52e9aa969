#pragma once

// The heater's drive pin: LED0 of the board's FPGA I/O block stands for the relay's. Its off
// switch, for assembly too (firmware/board.h): the LED register written 0.
#define POT_HEATER_OFF_ADDRESS 0x40028000
#define POT_HEATER_OFF_VALUE 0
