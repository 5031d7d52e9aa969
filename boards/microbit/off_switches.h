#pragma once

// The off switches, for assembly too (firmware/board.h): P0.0 of the nRF51's GPIO stands for
// the heater relay's drive pin, P0.1 for the supply relay's. Both are bits of OUT, the level
// of every pin, which one store of 0 clears: each switch is that store.
#define POT_HEATER_OFF_ADDRESS 0x50000504
#define POT_HEATER_OFF_VALUE 0
#define POT_SUPPLY_OFF_ADDRESS POT_HEATER_OFF_ADDRESS
#define POT_SUPPLY_OFF_VALUE 0
