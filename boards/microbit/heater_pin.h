#pragma once

// The heater's drive pin: P0.0 of the nRF51's GPIO stands for the relay's. Its off switch,
// for assembly too (firmware/board.h): OUT, the level of every pin, written 0.
#define POT_HEATER_OFF_ADDRESS 0x50000504
#define POT_HEATER_OFF_VALUE 0
