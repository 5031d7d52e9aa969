// The reset of every RISC-V core here (RV32, machine mode), placed first in flash, where such
// a machine starts, and its trap entry, for the program's calls and for every fault. In order: the
// global pointer, through which the code reaches RAM in one instruction; traps to the trap entry;
// the shared start-up's startBeforeRamTest on the handlers' stack; the March C- test of the RAM
// below the fault record, in registers only: up w0; up r0 w1; up r1 w0; down r0 w1; down r1 w0; up
// r0; on a failure, the board's ramCheckFailed, which must use no RAM; the program's stack in use;
// the shared startAfterRamTest.

#include "firmware/riscv/outputs_off.h"
#include "firmware/test_hooks.h"

// Reads the word at a2 into a3; POT_RAM_READ_LAST, in the last pass. A test image's hook
// (firmware/test_hooks.h) has a bit of one word stuck, POT_RAM_STUCK: bit 3 at 1, or bit 0 at
// 1 or at 0, in every pass; or bit 3 at 1 in the last alone, a cell that fails only once the
// down passes have gone over it.
#if defined(POT_TEST_HOOK_kRamBit0StuckAtOne)
#define POT_RAM_STUCK "ori a3, a3, 1\n"
#elif defined(POT_TEST_HOOK_kRamBit0StuckAtZero)
#define POT_RAM_STUCK "andi a3, a3, -2\n"
#else
#define POT_RAM_STUCK "ori a3, a3, 8\n"
#endif
#define POT_RAM_READ_STUCK \
  "lw a3, 0(a2)\n\t"       \
  "bne a2, a4, 7f\n\t" POT_RAM_STUCK "7:\n\t"
#if defined(POT_TEST_HOOK_kStuckRamBit) || defined(POT_TEST_HOOK_kRamBit0StuckAtOne) || \
    defined(POT_TEST_HOOK_kRamBit0StuckAtZero)
#define POT_RAM_READ POT_RAM_READ_STUCK
#define POT_RAM_READ_LAST POT_RAM_READ_STUCK
#define POT_RAM_STUCK_WORD "la a4, stackTop\n\t"
#elif defined(POT_TEST_HOOK_kRamFailingAtTheEnd)
#define POT_RAM_READ "lw a3, 0(a2)\n\t"
#define POT_RAM_READ_LAST POT_RAM_READ_STUCK
#define POT_RAM_STUCK_WORD "la a4, stackTop\n\t"
#else
#define POT_RAM_READ "lw a3, 0(a2)\n\t"
#define POT_RAM_READ_LAST POT_RAM_READ
#define POT_RAM_STUCK_WORD
#endif

// A test image's hook finds RAM full of ones, which the test's first pass must clear.
#if defined(POT_TEST_HOOK_kRamFilledWithOnes)
#define POT_RAM_PREFILL "mv a2, a0\n8:\n\tsw t1, 0(a2)\n\taddi a2, a2, 4\n\tbltu a2, a1, 8b\n\t"
#else
#define POT_RAM_PREFILL
#endif

// A trap. An environment call, from the program in user mode or from machine mode's own stop,
// is a service: its trap state, the caller's stack pointer, the return past the call and
// mstatus, saved on the handlers' stack, or for machine mode's on its own, before the service
// may let an interrupt in; then serveTheCall (privilege.cpp) with the caller's a0 and a1,
// and back. Every other trap is a fault: the heater off and the supply open first, in
// registers only, through the stores that the board exports (heaterOffAddress and
// heaterOffValue, supplyOffAddress and supplyOffValue); then its cause, the address of the
// instruction and the trap's value for trapped (traps.cpp), on the handlers' own stack,
// whatever became of the program's. The global pointer is loaded again either way, since the
// program may have changed it.
extern "C" [[gnu::naked, gnu::aligned(4), noreturn]] void trapEntry() {
  __asm__ volatile(
      "csrr t0, mcause\n\t"
      "addi t0, t0, -8\n\t"  // an environment call from user mode
      "beqz t0, 1f\n\t"
      "addi t0, t0, -3\n\t"  // from machine mode
      "beqz t0, 2f\n\t"
      POT_OUTPUTS_OFF_ASM
      ".option push\n\t"
      ".option norelax\n\t"
      "la gp, __global_pointer$\n\t"
      ".option pop\n\t"
      "la sp, handlerStackTop\n\t"
      "csrr a0, mcause\n\t"
      "csrr a1, mepc\n\t"
      "csrr a2, mtval\n\t"
      "j trapped\n"
      "1:\n\t"
      "mv t0, sp\n\t"
      "la sp, handlerStackTop\n\t"
      "j 3f\n"
      "2:\n\t"
      "mv t0, sp\n"
      "3:\n\t"
      ".option push\n\t"
      ".option norelax\n\t"
      "la gp, __global_pointer$\n\t"
      ".option pop\n\t"
      "addi sp, sp, -16\n\t"
      "sw t0, 0(sp)\n\t"
      "csrr t0, mepc\n\t"
      "addi t0, t0, 4\n\t"  // past the ecall
      "sw t0, 4(sp)\n\t"
      "csrr t0, mstatus\n\t"
      "sw t0, 8(sp)\n\t"
      "call serveTheCall\n\t"
      "lw t0, 8(sp)\n\t"
      "csrw mstatus, t0\n\t"
      "lw t0, 4(sp)\n\t"
      "csrw mepc, t0\n\t"
      "lw sp, 0(sp)\n\t"
      "mret");
}

extern "C" [[gnu::naked, gnu::section(".reset"), gnu::used, noreturn]] void Reset_Handler() {
  __asm__ volatile(
      ".option push\n\t"  // gp itself is loaded in full
      ".option norelax\n\t"
      "la gp, __global_pointer$\n\t"
      ".option pop\n\t"
      "la t0, trapEntry\n\t"
      "csrw mtvec, t0\n\t"
      "la sp, handlerStackTop\n\t"
      "call startBeforeRamTest\n\t"
      "la a0, ramCheckStart\n\t"
      "la a1, ramCheckEnd\n\t"
      "li t0, 0\n\t"
      "li t1, -1\n\t" POT_RAM_STUCK_WORD POT_RAM_PREFILL
      "mv a2, a0\n"
      "1:\n\t"
      "sw t0, 0(a2)\n\t"
      "addi a2, a2, 4\n\t"
      "bltu a2, a1, 1b\n\t"
      "mv a2, a0\n"
      "2:\n\t" POT_RAM_READ
      "bne a3, t0, 9f\n\t"
      "sw t1, 0(a2)\n\t"
      "addi a2, a2, 4\n\t"
      "bltu a2, a1, 2b\n\t"
      "mv a2, a0\n"
      "3:\n\t" POT_RAM_READ
      "bne a3, t1, 9f\n\t"
      "sw t0, 0(a2)\n\t"
      "addi a2, a2, 4\n\t"
      "bltu a2, a1, 3b\n\t"
      "mv a2, a1\n"
      "4:\n\t"
      "addi a2, a2, -4\n\t" POT_RAM_READ
      "bne a3, t0, 9f\n\t"
      "sw t1, 0(a2)\n\t"
      "bgtu a2, a0, 4b\n\t"
      "mv a2, a1\n"
      "5:\n\t"
      "addi a2, a2, -4\n\t" POT_RAM_READ
      "bne a3, t1, 9f\n\t"
      "sw t0, 0(a2)\n\t"
      "bgtu a2, a0, 5b\n\t"
      "mv a2, a0\n"
      "6:\n\t" POT_RAM_READ_LAST
      "bne a3, t0, 9f\n\t"
      "addi a2, a2, 4\n\t"
      "bltu a2, a1, 6b\n\t"
      "la sp, stackTop\n\t"
      "j startAfterRamTest\n"
      "9:\n\t"
      "j ramCheckFailed");
}
