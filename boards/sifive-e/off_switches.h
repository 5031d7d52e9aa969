#pragma once

// The off switches, for assembly too (firmware/board.h): GPIO0 of the SiFive GPIO block
// stands for the heater relay's drive pin, GPIO1 for the supply relay's. Both are bits of
// output_val, the level of every pin, which one store of 0 clears: each switch is that store.
#define POT_HEATER_OFF_ADDRESS 0x1001200C
#define POT_HEATER_OFF_VALUE 0
#define POT_SUPPLY_OFF_ADDRESS POT_HEATER_OFF_ADDRESS
#define POT_SUPPLY_OFF_VALUE 0
