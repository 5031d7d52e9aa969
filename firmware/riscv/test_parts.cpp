// What only a RISC-V core can do, for the broken parts of the test images.
#include "firmware/test_images/test_parts.h"

#include <cstdint>

#include "firmware/privilege.h"

void test_parts::executeUndefinedInstruction() { __asm__ volatile("unimp"); }

// Runs `part` in machine mode, as a stray access of the supervision's would: the program,
// in user mode, reaches no device and no CSR of the machine's.
void test_parts::withPrivilege(void (*part)()) {
  privilege::call(privilege::Service::kTestPart, reinterpret_cast<std::uintptr_t>(part));
}

void test_parts::writeTheTrapVector() { __asm__ volatile("csrw mtvec, zero"); }

void test_parts::maskTheInterrupts() { __asm__ volatile("csrci mstatus, 8"); }

void test_parts::loseTheStackPointers(bool /*processStackToo*/) {
  __asm__ volatile(
      "la sp, ramRegionStart - 4096\n\t"
      "unimp");
}

// The core cannot reset the board: the test image waits in machine mode, with its interrupts
// masked and the heater as it is, for the emulator's monitor to do it (check-fault
// --reset-every).
void test_parts::resetTheBoard() {
  withPrivilege([] {
    __asm__ volatile("csrci mstatus, 8");  // MIE: no stall monitor's interrupt
    for (;;) {
    }
  });
  for (;;) {
  }
}
