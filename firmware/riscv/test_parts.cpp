// What only a RISC-V core can do, for the broken parts of the test images.
#include "firmware/test_parts.h"

void test_parts::executeUndefinedInstruction() { __asm__ volatile("unimp"); }
