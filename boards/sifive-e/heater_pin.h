#pragma once

// The heater's drive pin: GPIO0 of the SiFive GPIO block stands for the relay's. Its off
// switch, for assembly too (firmware/board.h): output_val, the level of every pin, written 0.
#define POT_HEATER_OFF_ADDRESS 0x1001200C
#define POT_HEATER_OFF_VALUE 0
