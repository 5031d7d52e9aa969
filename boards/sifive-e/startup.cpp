// The reset of QEMU's sifive_e machine (a SiFive E31, RV32IMAC), which jumps to the start of
// flash, and its trap entry. In order: the global pointer, through which the code reaches
// RAM in one instruction; traps to the trap entry; the shared start-up's startWatchdog on
// the handlers' stack (a fault recorded before a reset stops here; QEMU models no watchdog
// for the machine, so none starts); the March C- test of the RAM below the fault record, in
// registers only: up w0; up r0 w1; up r1 w0; down r0 w1; down r1 w0; up r0; the program's
// stack in use; the shared startUp, which readies the board's devices (board.cpp) and runs
// the program.
#include <cstdint>

#include "boards/sifive-e/heater_pin.h"
#include "boards/sifive-e/uart.h"

// The asm below names these as they stand.
static_assert(uart0::kAddress == 0x10013000 && uart0::kDivisor115200 == 138 &&
              heater_pin::kOutputValue == 0x1001200C);

// Reads the word at a2 into a3. A test image's variant has a bit stuck at 1 in one word.
#if defined(POT_TEST_STUCK_RAM_BIT)
#define POT_RAM_READ     \
  "lw a3, 0(a2)\n\t"     \
  "bne a2, a4, 7f\n\t"   \
  "ori a3, a3, 8\n"      \
  "7:\n\t"
#define POT_RAM_STUCK_WORD "la a4, stackTop\n\t"
#else
#define POT_RAM_READ "lw a3, 0(a2)\n\t"
#define POT_RAM_STUCK_WORD
#endif

// The RAM check's failure, reported without any RAM: the heater's pin off, the line on UART0
// with the same bounded wait as uart0::write, the core asleep.
extern "C" [[gnu::used]] const char ramCheckText[] = "\nfault: RAM check\n";
extern "C" [[gnu::naked, gnu::used, noreturn]] void ramCheckFailed() {
  __asm__ volatile(
      "li t0, 0x1001200C\n\t"  // the heater's pin off, first
      "sw zero, 0(t0)\n\t"
      "li t0, 0x10013000\n\t"  // UART0: the baud rate's divisor, the transmitter on
      "li t1, 138\n\t"
      "sw t1, 0x18(t0)\n\t"
      "li t1, 1\n\t"
      "sw t1, 0x08(t0)\n\t"
      "la t2, ramCheckText\n"
      "1:\n\t"
      "lbu t1, 0(t2)\n\t"
      "addi t2, t2, 1\n\t"
      "beqz t1, 3f\n\t"
      "li t3, 2048\n"
      "2:\n\t"
      "lw t4, 0(t0)\n\t"  // bit 31 set: the transmitter is full
      "bgez t4, 4f\n\t"
      "addi t3, t3, -1\n\t"
      "bnez t3, 2b\n\t"
      "j 3f\n"  // nobody takes the line
      "4:\n\t"
      "sw t1, 0(t0)\n\t"
      "j 1b\n"
      "3:\n\t"
      "csrci mstatus, 8\n\t"
      "csrw mie, zero\n\t"
      "wfi\n\t"
      "j 3b");
}

// A trap: its cause, the address of the instruction and the trap's value for the board's
// trapped (traps.cpp), on the handlers' own stack, whatever became of the program's.
extern "C" [[gnu::naked, gnu::aligned(4), noreturn]] void trapEntry() {
  __asm__ volatile(
      "la sp, handlerStackTop\n\t"
      "csrr a0, mcause\n\t"
      "csrr a1, mepc\n\t"
      "csrr a2, mtval\n\t"
      "j trapped");
}

// Reset: first in flash, where the machine starts.
extern "C" [[gnu::naked, gnu::section(".reset"), gnu::used, noreturn]] void
Reset_Handler() {
  __asm__ volatile(
      ".option push\n\t"  // gp itself is loaded in full
      ".option norelax\n\t"
      "la gp, __global_pointer$\n\t"
      ".option pop\n\t"
      "la t0, trapEntry\n\t"
      "csrw mtvec, t0\n\t"
      "la sp, handlerStackTop\n\t"
      "call startWatchdog\n\t"
      "la a0, ramCheckStart\n\t"
      "la a1, ramCheckEnd\n\t"
      "li t0, 0\n\t"
      "li t1, -1\n\t" POT_RAM_STUCK_WORD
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
      "6:\n\t" POT_RAM_READ
      "bne a3, t0, 9f\n\t"
      "addi a2, a2, 4\n\t"
      "bltu a2, a1, 6b\n\t"
      "la sp, stackTop\n\t"
      "j startUp\n"
      "9:\n\t"
      "j ramCheckFailed");
}
