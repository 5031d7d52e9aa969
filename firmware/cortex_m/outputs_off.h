#pragma once

// The heater off and the supply relay open, as assembly in r0 and r1 alone, through the
// stores that the board exports (POT_EXPORT_OFF_SWITCHES, firmware/board.h): the first
// instructions of each path that may have no RAM to use, the exception entry and the RAM
// test's failure. In the instructions that every Cortex-M core has, in the unified syntax.
#define POT_OUTPUTS_OFF_ASM       \
  "ldr r0, =heaterOffAddress\n\t" \
  "ldr r1, =heaterOffValue\n\t"   \
  "str r1, [r0]\n\t"              \
  "ldr r0, =supplyOffAddress\n\t" \
  "ldr r1, =supplyOffValue\n\t"   \
  "str r1, [r0]\n\t"
