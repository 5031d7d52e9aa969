// The reset handler of the MPS2 AN386 board, and its vector table. In order: the FPU on; the
// shared start-up's startWatchdog (a fault recorded before a reset stops here, else the
// watchdog starts); the March C- test of the RAM; the program's stack in use; the shared
// startUp, which readies the board's devices (board.cpp) and runs the program.
#include <cstdint>

#include "boards/mps2-an386/uart.h"
#include "firmware/cortex_m_reset.h"
#include "firmware/cortex_m_vectors.h"

// From the linker script.
extern "C" std::uint32_t handlerStackTop[];

extern "C" {
void NMI_Handler();
void HardFault_Handler();
void MemManage_Handler();
void BusFault_Handler();
void UsageFault_Handler();
void Unexpected_Handler();
void Interrupt_Handler();
}

// The asm below names these as they stand.
static_assert(uart0::kAddress == 0x40004000 && uart0::kBaudDivisor == 217);

// The RAM check's failure, reported without any RAM: the heater output off, the line on
// UART0 with the same bounded wait as uart0::write, the watchdog stopped, the core asleep.
extern "C" [[gnu::used]] const char ramCheckText[] = "\nfault: RAM check\n";
extern "C" [[gnu::naked, gnu::used, noreturn]] void ramCheckFailed() {
  __asm__ volatile(
      "ldr r0, =0x40028000\n\t"  // the heater's pin off, first
      "movs r1, #0\n\t"
      "str r1, [r0]\n\t"
      "ldr r0, =0x40004000\n\t"  // UART0: baud divisor, transmitter on
      "movs r1, #217\n\t"
      "str r1, [r0, #0x10]\n\t"
      "movs r1, #1\n\t"
      "str r1, [r0, #0x08]\n\t"
      "ldr r2, =ramCheckText\n"
      "1:\n\t"
      "ldrb r1, [r2], #1\n\t"
      "cbz r1, 3f\n\t"
      "mov r3, #2048\n"
      "2:\n\t"
      "ldr r12, [r0, #0x04]\n\t"  // transmitter full?
      "tst r12, #1\n\t"
      "beq 4f\n\t"
      "subs r3, r3, #1\n\t"
      "bne 2b\n\t"
      "b 3f\n"  // nobody takes the line
      "4:\n\t"
      "str r1, [r0]\n\t"
      "b 1b\n"
      "3:\n\t"
      "ldr r0, =0x40008000\n\t"  // the watchdog: unlocked, stopped
      "ldr r1, =0x1ACCE551\n\t"
      "str r1, [r0, #0xC00]\n\t"
      "movs r1, #0\n\t"
      "str r1, [r0, #0x08]\n"
      "5:\n\t"
      "cpsid i\n\t"
      "wfi\n\t"
      "b 5b\n\t"
      ".ltorg");
}

// Reset: the FPU on, since doubles are passed in its registers, then the shared reset.
extern "C" [[gnu::naked, noreturn]] void Reset_Handler() {
  __asm__ volatile(
      "ldr r0, =0xE000ED88\n\t"  // CPACR: coprocessors 10 and 11, full access
      "ldr r1, [r0]\n\t"
      "orr r1, r1, #0xF00000\n\t"
      "str r1, [r0]\n\t"
      "dsb\n\t"
      "isb\n\t" POT_RESET);
}

// The handlers' stack, the Cortex-M4's own exceptions, and the board's interrupts.
[[gnu::section(".isr_vector"), gnu::used]] extern const vectors::Table kVectors = {
    handlerStackTop,
    {
        Reset_Handler,       // reset
        NMI_Handler,         // NMI
        HardFault_Handler,   // HardFault
        MemManage_Handler,   // MemManage
        BusFault_Handler,    // BusFault
        UsageFault_Handler,  // UsageFault
        nullptr,             // reserved, to the SVCall
        nullptr, nullptr, nullptr,
        Unexpected_Handler,  // SVCall
        Unexpected_Handler,  // debug monitor
        nullptr,             // reserved
        Unexpected_Handler,  // PendSV
        Unexpected_Handler,  // SysTick
    },
    POT_INTERRUPTS_32,
};
