// The reset handler of the BBC micro:bit (nRF51822, Cortex-M0), and its vector table. In
// order: the shared start-up's startWatchdog (a fault recorded before a reset stops here;
// QEMU models no watchdog for the board, so none starts); the March C- test of the RAM; the
// program's stack in use; the shared startUp, which readies the board's devices (board.cpp)
// and runs the program.
#include <cstdint>

#include "boards/microbit/heater_pin.h"
#include "boards/microbit/uart.h"
#include "firmware/cortex_m_reset.h"
#include "firmware/cortex_m_vectors.h"

// From the linker script.
extern "C" std::uint32_t handlerStackTop[];

extern "C" {
void NMI_Handler();
void HardFault_Handler();
void Unexpected_Handler();
void Interrupt_Handler();
}

// The asm below names these as they stand.
static_assert(uart0::kAddress == 0x40002000 && uart0::kBaudRate115200 == 0x01D7E000 &&
              uart0::kTransmitPin == 24 && heater_pin::kOut == 0x50000504);

// The RAM check's failure, reported without any RAM: the heater's pin off, the line on UART0
// with the same bounded wait as uart0::write, the core asleep.
extern "C" [[gnu::used]] const char ramCheckText[] = "\nfault: RAM check\n";
extern "C" [[gnu::naked, gnu::used, noreturn]] void ramCheckFailed() {
  __asm__ volatile(
      ".syntax unified\n\t"      // GCC's inline assembly for Thumb-1 is in the divided syntax
      "ldr r0, =0x50000504\n\t"  // the heater's pin off, first
      "movs r1, #0\n\t"
      "str r1, [r0]\n\t"
      "ldr r0, =0x40002000\n\t"  // UART0: on, its pin, its baud rate, the transmitter started
      "ldr r2, =0x500\n\t"
      "movs r1, #4\n\t"
      "str r1, [r0, r2]\n\t"
      "ldr r2, =0x50C\n\t"
      "movs r1, #24\n\t"
      "str r1, [r0, r2]\n\t"
      "ldr r2, =0x524\n\t"
      "ldr r1, =0x01D7E000\n\t"
      "str r1, [r0, r2]\n\t"
      "movs r1, #1\n\t"
      "str r1, [r0, #0x08]\n\t"
      "ldr r4, =ramCheckText\n\t"
      "ldr r5, =0x11C\n\t"  // EVENTS_TXDRDY
      "ldr r6, =0x51C\n"    // TXD
      "1:\n\t"
      "ldrb r1, [r4]\n\t"
      "adds r4, r4, #1\n\t"
      "cmp r1, #0\n\t"
      "beq 3f\n\t"
      "movs r2, #0\n\t"
      "str r2, [r0, r5]\n\t"
      "str r1, [r0, r6]\n\t"
      "ldr r3, =2048\n"
      "2:\n\t"
      "ldr r2, [r0, r5]\n\t"
      "cmp r2, #0\n\t"
      "bne 1b\n\t"
      "subs r3, r3, #1\n\t"
      "bne 2b\n"  // nobody takes the line
      "3:\n\t"
      "cpsid i\n\t"
      "wfi\n\t"
      "b 3b\n\t"
      ".ltorg");
}

// Reset: the shared reset, nothing before it.
extern "C" [[gnu::naked, noreturn]] void Reset_Handler() { __asm__ volatile(POT_RESET); }

// The handlers' stack, the Cortex-M0's own exceptions, and the board's interrupts.
[[gnu::section(".isr_vector"), gnu::used]] extern const vectors::Table kVectors = {
    handlerStackTop,
    {
        Reset_Handler,      // reset
        NMI_Handler,        // NMI
        HardFault_Handler,  // HardFault
        nullptr,            // reserved, to the SVCall
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        Unexpected_Handler,  // SVCall
        nullptr,             // reserved
        nullptr,
        Unexpected_Handler,  // PendSV
        Unexpected_Handler,  // SysTick
    },
    POT_INTERRUPTS_32,
};
