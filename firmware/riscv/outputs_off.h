#pragma once

// The heater off and the supply relay open, as assembly in t0 and t1 alone, through the
// stores that the board exports (POT_EXPORT_OFF_SWITCHES, firmware/board.h): the first
// instructions of each path that may have no RAM to use, a fault's trap entry and the RAM
// test's failure.
#define POT_OUTPUTS_OFF_ASM              \
  "lui t0, %hi(heaterOffAddress)\n\t"    \
  "lui t1, %hi(heaterOffValue)\n\t"      \
  "addi t1, t1, %lo(heaterOffValue)\n\t" \
  "sw t1, %lo(heaterOffAddress)(t0)\n\t" \
  "lui t0, %hi(supplyOffAddress)\n\t"    \
  "lui t1, %hi(supplyOffValue)\n\t"      \
  "addi t1, t1, %lo(supplyOffValue)\n\t" \
  "sw t1, %lo(supplyOffAddress)(t0)\n\t"
