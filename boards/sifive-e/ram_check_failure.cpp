// The board's own part of the reset (firmware/board.h): the RAM test's failure, reported without
// any RAM: the heater's pin off, the supply open, the line on UART0 with the shared bounded wait,
// the watchdog stopped, the core asleep.
#include "boards/sifive-e/uart.h"
#include "boards/sifive-e/watchdog.h"
#include "firmware/board.h"
#include "firmware/riscv/outputs_off.h"
#include "firmware/stringify.h"
#include "firmware/uart_text.h"

// The asm below names these as they stand.
static_assert(uart0::kAddress == 0x10013000 && uart0::kDivisor115200 == 138 &&
              aon_watchdog::kAddress == 0x10000000 && aon_watchdog::kConfig == 0 &&
              aon_watchdog::kKey == 0x1C && aon_watchdog::kKeyValue == 0x51F15E);

extern "C" [[gnu::naked, gnu::used, noreturn]] void ramCheckFailed() {
  __asm__ volatile(
      POT_OUTPUTS_OFF_ASM  // the heater off first, then the supply open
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
      "sw t1, 0(t0)\n\t"  // the byte, then the wait for room
      "li t3, " POT_STRINGIFY(POT_UART_WAIT_ROUNDS) "\n"
      "2:\n\t"
      "lw t4, 0(t0)\n\t"  // bit 31 clear: the transmitter has room
      "bgez t4, 1b\n\t"
      "addi t3, t3, -1\n\t"
      "bnez t3, 2b\n"  // nobody takes the line
      "3:\n\t"
      "li t0, 0x10000000\n\t"  // the watchdog: its key, then stopped
      "li t1, 0x51F15E\n\t"
      "sw t1, 0x1C(t0)\n\t"
      "sw zero, 0(t0)\n"
      "4:\n\t"
      "csrci mstatus, 8\n\t"
      "csrw mie, zero\n\t"
      "wfi\n\t"
      "j 4b");
}
