// What only a RISC-V core can do, for the broken parts of the test images.
#include "firmware/test_images/test_parts.h"

void test_parts::executeUndefinedInstruction() { __asm__ volatile("unimp"); }

void test_parts::loseTheStackPointers(bool /*processStackToo*/) {
  __asm__ volatile(
      "la sp, ramRegionStart - 4096\n\t"
      "unimp");
}

// The core cannot reset the board: the test image waits, with its interrupts masked and the
// heater as it is, for the emulator's monitor to do it (check-fault --reset-every).
void test_parts::resetTheBoard() {
  __asm__ volatile("csrci mstatus, 8");  // MIE: no stall monitor's interrupt
  for (;;) {
  }
}
