// Start-up of the MPS2 AN386 board, and its vector table. In order: the FPU on; a fault
// recorded before a reset stops here; the watchdog starts; the March C- test of the RAM;
// data, bss and both stacks set up, the program's stack in use; the faults, the division
// trap and the MPU on; UART0; the check of the flash; the C++ static objects; main.
#include <cstdint>

#include "boards/mps2-an386/uart.h"
#include "boards/mps2-an386/watchdog.h"
#include "firmware/flash_check.h"
#include "firmware/safe_state.h"

// From the linker script.
extern "C" {
extern std::uint32_t dataStart[], dataEnd[], dataLoad[], bssStart[], bssEnd[];
extern std::uint32_t stackGuard[], stackBottom[], stackTop[];
extern std::uint32_t handlerStackBottom[], handlerStackTop[];
using Function = void (*)();
extern Function initArrayStart[], initArrayEnd[];
}

namespace {

// What a stack holds before it is used: check-stack reads how far it was written over.
constexpr std::uint32_t kStackPaint = 0x5AC4A5C3;

volatile std::uint32_t& reg(std::uintptr_t address) {
  return *reinterpret_cast<volatile std::uint32_t*>(address);  // NOLINT(performance-no-int-to-ptr)
}

constexpr std::uintptr_t kShcsr = 0xE000ED24;
// Each of these faults reaches its own handler instead of escalating to a hard fault.
constexpr std::uint32_t kShcsrFaultsEnabled = (1U << 16) | (1U << 17) | (1U << 18);
constexpr std::uintptr_t kCcr = 0xE000ED14;
constexpr std::uint32_t kCcrDivideByZeroTrap = 1U << 4;

// The MPU: flash read-only, as real flash is; RAM never executed; the guard below the
// program's stack closed to every access. Elsewhere the default memory map holds.
constexpr std::uintptr_t kMpuControl = 0xE000ED94;
constexpr std::uintptr_t kMpuRegionBase = 0xE000ED9C;
constexpr std::uintptr_t kMpuRegionAttributes = 0xE000EDA0;
constexpr std::uint32_t kMpuEnable = 1U << 0;
constexpr std::uint32_t kMpuDefaultMapForHandlersAndStartUp = 1U << 2;  // PRIVDEFENA
constexpr std::uint32_t kRegionValid = 1U << 4;                         // VALID, with REGION
constexpr std::uint32_t kExecuteNever = 1U << 28;
constexpr std::uint32_t kReadOnly = 6U << 24;                 // AP: read-only for all
constexpr std::uint32_t kReadWrite = 3U << 24;                // AP: full access
constexpr std::uint32_t kNoAccess = 0U << 24;                 // AP: none
constexpr std::uint32_t kNormalMemory = 1U << 17 | 1U << 16;  // C, B: write-back
constexpr std::uint32_t kEnabled = 1U << 0;

// A region of 2^log2Size bytes at `base`, aligned to its size; a higher number wins.
void mpuRegion(std::uint32_t number, std::uintptr_t base, std::uint32_t log2Size,
               std::uint32_t attributes) {
  reg(kMpuRegionBase) = static_cast<std::uint32_t>(base) | kRegionValid | number;
  reg(kMpuRegionAttributes) = attributes | kNormalMemory | (log2Size - 1) << 1 | kEnabled;
}

void startMpu() {
  constexpr std::uint32_t kFlashLog2 = 13;  // 8 KiB
  constexpr std::uint32_t kRamLog2 = 11;    // 2 KiB
  constexpr std::uint32_t kGuardLog2 = 5;   // 32 bytes
  mpuRegion(0, 0x00000000, kFlashLog2, kReadOnly);
  mpuRegion(1, 0x20000000, kRamLog2, kReadWrite | kExecuteNever);
#if !defined(POT_SEMIHOSTING)
  // QEMU checks a debugger's accesses, which semihosting makes, a 1 KiB page at a time, from
  // the page's start: with the guard at the start of the stack's page, the debugger's build
  // could pass the debugger no line. It goes without the guard, as without the watchdog.
  mpuRegion(2, reinterpret_cast<std::uintptr_t>(stackGuard), kGuardLog2, kNoAccess | kExecuteNever);
#else
  (void)kGuardLog2;
#endif
  reg(kMpuControl) = kMpuEnable | kMpuDefaultMapForHandlersAndStartUp;
  __asm__ volatile("dsb\n\tisb" ::: "memory");
}

}  // namespace

extern "C" {

// Before the RAM test, on a stack in RAM that is not yet tested: a fault recorded before a
// reset stops here; else the watchdog starts. The debugger's build leaves it off, since a
// debugger halted at a breakpoint would trip it.
[[gnu::used]] void startWatchdog() {
  safe_state::stopIfRecorded();
#if !defined(POT_SEMIHOSTING)
  watchdog::start();
#endif
}

// After the RAM test, on the program's stack. Its loops stay loops (this file is built
// freestanding): a call of memcpy or memset before the C runtime is ready would not be safe.
[[gnu::used, noreturn]] void startUp() {
  for (std::uint32_t *from = dataLoad, *to = dataStart; to < dataEnd;) *to++ = *from++;
  for (std::uint32_t* word = bssStart; word < bssEnd;) *word++ = 0;
  std::uint32_t* inUse = nullptr;
  __asm__ volatile("mov %0, sp" : "=r"(inUse));
  for (std::uint32_t* word = stackBottom; word < inUse; ++word) *word = kStackPaint;
  for (std::uint32_t* word = handlerStackBottom; word < handlerStackTop; ++word) {
    *word = kStackPaint;
  }
  for (std::uint32_t* word = stackGuard; word < stackBottom; ++word) *word = kStackPaint;
  reg(kShcsr) |= kShcsrFaultsEnabled;
  reg(kCcr) |= kCcrDivideByZeroTrap;
  startMpu();
  uart0::start();
  if (!flash_check::whole()) safe_state::stop(safe_state::Fault::kFlashCheck);

  for (Function* init = initArrayStart; init < initArrayEnd; ++init) (*init)();
  // C++ lets no function call main: the call is made in assembly.
  __asm__ volatile("bl main" ::: "r0", "r1", "r2", "r3", "r12", "lr", "cc", "memory");
  safe_state::stop(safe_state::Fault::kMainReturned);
}

void NMI_Handler();
void HardFault_Handler();
void MemManage_Handler();
void BusFault_Handler();
void UsageFault_Handler();
void Unexpected_Handler();
void Interrupt_Handler();

}  // extern "C"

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

// Reads the word at r2 into r4. A test image's variant has a bit stuck at 1 in one word.
#if defined(POT_TEST_STUCK_RAM_BIT)
#define POT_RAM_READ \
  "ldr r4, [r2]\n\t" \
  "cmp r2, r5\n\t"   \
  "it eq\n\t"        \
  "orreq r4, r4, #8\n\t"
#define POT_RAM_STUCK_WORD "ldr r5, =stackTop\n\t"
#else
#define POT_RAM_READ "ldr r4, [r2]\n\t"
#define POT_RAM_STUCK_WORD
#endif

// Reset: the FPU on, since doubles are passed in its registers; the watchdog; then March C-
// over the RAM below the fault record, in registers only: up w0; up r0 w1; up r1 w0; down
// r0 w1; down r1 w0; up r0. Then the program's stack, and the rest of start-up in C++.
extern "C" [[gnu::naked, noreturn]] void Reset_Handler() {
  __asm__ volatile(
      "ldr r0, =0xE000ED88\n\t"  // CPACR: coprocessors 10 and 11, full access
      "ldr r1, [r0]\n\t"
      "orr r1, r1, #0xF00000\n\t"
      "str r1, [r0]\n\t"
      "dsb\n\t"
      "isb\n\t"
      "bl startWatchdog\n\t"
      "ldr r0, =ramCheckStart\n\t"
      "ldr r1, =ramCheckEnd\n\t"
      "movs r3, #0\n\t"
      "mvn r12, #0\n\t" POT_RAM_STUCK_WORD
      "mov r2, r0\n"
      "1:\n\t"
      "str r3, [r2], #4\n\t"
      "cmp r2, r1\n\t"
      "blo 1b\n\t"
      "mov r2, r0\n"
      "2:\n\t" POT_RAM_READ
      "cmp r4, r3\n\t"
      "bne 9f\n\t"
      "str r12, [r2], #4\n\t"
      "cmp r2, r1\n\t"
      "blo 2b\n\t"
      "mov r2, r0\n"
      "3:\n\t" POT_RAM_READ
      "cmp r4, r12\n\t"
      "bne 9f\n\t"
      "str r3, [r2], #4\n\t"
      "cmp r2, r1\n\t"
      "blo 3b\n\t"
      "mov r2, r1\n"
      "4:\n\t"
      "sub r2, r2, #4\n\t" POT_RAM_READ
      "cmp r4, r3\n\t"
      "bne 9f\n\t"
      "str r12, [r2]\n\t"
      "cmp r2, r0\n\t"
      "bhi 4b\n\t"
      "mov r2, r1\n"
      "5:\n\t"
      "sub r2, r2, #4\n\t" POT_RAM_READ
      "cmp r4, r12\n\t"
      "bne 9f\n\t"
      "str r3, [r2]\n\t"
      "cmp r2, r0\n\t"
      "bhi 5b\n\t"
      "mov r2, r0\n"
      "6:\n\t" POT_RAM_READ
      "cmp r4, r3\n\t"
      "bne 9f\n\t"
      "add r2, r2, #4\n\t"
      "cmp r2, r1\n\t"
      "blo 6b\n\t"
      "ldr r0, =stackTop\n\t"  // the program runs on its own stack, the handlers on theirs
      "msr psp, r0\n\t"
      "movs r0, #2\n\t"
      "msr control, r0\n\t"
      "isb\n\t"
      "b startUp\n"
      "9:\n\t"
      "b ramCheckFailed\n\t"
      ".ltorg");
}

#undef POT_RAM_READ
#undef POT_RAM_STUCK_WORD

// The handlers' stack, then reset and the Cortex-M4's own exceptions, then the board's 32
// interrupts.
struct VectorTable {
  std::uint32_t* stackTop;
  Function handlers[15 + 32];
};
#define POT_INTERRUPTS_8                                                                         \
  Interrupt_Handler, Interrupt_Handler, Interrupt_Handler, Interrupt_Handler, Interrupt_Handler, \
      Interrupt_Handler, Interrupt_Handler, Interrupt_Handler
[[gnu::section(".isr_vector"), gnu::used]] extern const VectorTable kVectors = {
    handlerStackTop,
    {
        Reset_Handler,
        NMI_Handler,
        HardFault_Handler,
        MemManage_Handler,
        BusFault_Handler,
        UsageFault_Handler,
        nullptr,
        nullptr,
        nullptr,
        nullptr,             // reserved
        Unexpected_Handler,  // SVCall
        Unexpected_Handler,  // debug monitor
        nullptr,             // reserved
        Unexpected_Handler,  // PendSV
        Unexpected_Handler,  // SysTick
        POT_INTERRUPTS_8,
        POT_INTERRUPTS_8,
        POT_INTERRUPTS_8,
        POT_INTERRUPTS_8,
    },
};
#undef POT_INTERRUPTS_8
