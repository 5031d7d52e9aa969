// What only a RISC-V core can do, for the broken parts of the test images.
#include "firmware/test_parts.h"

void test_parts::executeUndefinedInstruction() { __asm__ volatile("unimp"); }

void test_parts::loseTheStackPointers(bool /*processStackToo*/) {
  __asm__ volatile(
      "la sp, ramRegionStart - 4096\n\t"
      "unimp");
}
