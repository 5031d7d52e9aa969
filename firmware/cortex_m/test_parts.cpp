// What only a Cortex-M core can do, for the broken parts of the test images.
#include "firmware/test_images/test_parts.h"

#include <cstdint>

#include "firmware/cortex_m/architecture.h"
#include "firmware/memory_layout.h"
#include "firmware/mmio.h"
#include "firmware/privilege.h"

namespace test_parts {
namespace {

using namespace architecture;

// The interrupt that raiseUnexpectedInterrupt raises: 7, or what a copy of the image sets it
// to after the build (flash-image set), for each of the board's 32. A constant in flash, read
// through a volatile access, so that the compiler does not take it for 7.
extern "C" [[gnu::used]] const std::uint32_t testInterrupt = 7;
constexpr std::uint32_t kNmiPendSet = 1U << 31;     // ICSR: NMIPENDSET
constexpr std::uint32_t kPendSvSet = 1U << 28;      // ICSR: PENDSVSET
constexpr std::uint32_t kSystemReset = 0x05FA0004;  // AIRCR: VECTKEY, SYSRESETREQ

// nop; bx lr, in RAM, which the MPU keeps from being executed.
std::uint16_t ramCode[2] = {0xBF00, 0x4770};

void synchronise() { __asm__ volatile("dsb\n\tisb" ::: "memory"); }

}  // namespace

void executeUndefinedInstruction() { __asm__ volatile("udf #0"); }

// The program's own mask: an unprivileged program's does nothing.
void maskTheInterrupts() { __asm__ volatile("cpsid i" ::: "memory"); }

// Runs `part` with the core's privilege, as a stray access of privileged code would: an
// unprivileged program cannot reach the system control space, nor its stack pointers.
void withPrivilege(void (*part)()) {
  privilege::call(privilege::Service::kTestPart, reinterpret_cast<std::uintptr_t>(part));
}

namespace {

// The main stack pointer, or both, 4 KiB below RAM, then an undefined instruction.
#define POT_LOSE_THE_STACK_POINTERS(also)  \
  __asm__ volatile(                        \
      ".syntax unified\n\t"                \
      "ldr r1, =ramRegionStart - 4096\n\t" \
      "msr msp, r1\n\t" also               \
      "udf #0\n\t"                         \
      "b .\n\t"                            \
      ".ltorg" ::                          \
          : "r1", "memory")
void loseTheMainStackPointer() { POT_LOSE_THE_STACK_POINTERS(""); }
void loseBothStackPointers() { POT_LOSE_THE_STACK_POINTERS("msr psp, r1\n\t"); }
#undef POT_LOSE_THE_STACK_POINTERS

}  // namespace

void loseTheStackPointers(bool processStackToo) {
  withPrivilege(processStackToo ? loseBothStackPointers : loseTheMainStackPointer);
}

void raiseUnexpectedInterrupt() {
  withPrivilege([] {
    const std::uint32_t interrupt = *static_cast<const volatile std::uint32_t*>(&testInterrupt);
    mmio::at(kNvicEnable) = 1U << interrupt;
    mmio::at(kNvicPending) = 1U << interrupt;
    synchronise();
  });
}

void resetTheBoard() {
  withPrivilege([] {
    mmio::at(kAircr) = kSystemReset;
    synchronise();
    for (;;) {
    }
  });
  for (;;) {
  }
}

void pendPendSv() {
  withPrivilege([] {
    mmio::at(kIcsr) = kPendSvSet;
    synchronise();
  });
}

// A supervisor call for no service that the firmware has.
void callSupervisor() { __asm__ volatile("mov r0, #255\n\tsvc #0" ::: "r0", "memory"); }

void pendNmi() {
  withPrivilege([] {
    mmio::at(kIcsr) = kNmiPendSet;
    synchronise();
  });
}

#if __ARM_ARCH >= 7
void liftMemoryProtection() {
  withPrivilege([] {
    mmio::at(kMpuControl) = 0;
    synchronise();
  });
}

void writeTheMpuControl() { mmio::at(kMpuControl) = 0; }
void writeTheVectorTableOffset() { mmio::at(kVtor) = 0x20000000; }

// nop; bx lr, written with privilege into RAM beyond the image's own, which only the MPU's
// region over the whole RAM area keeps from being executed, and jumped to.
void jumpIntoRamWithPrivilege() {
  withPrivilege([] {
    const std::uintptr_t beyond = reinterpret_cast<std::uintptr_t>(ramRegionStart) +
                                  reinterpret_cast<std::uintptr_t>(ramRegionSize) + 0x100;
    mmio::at<std::uint16_t>(beyond) = 0xBF00;
    mmio::at<std::uint16_t>(beyond + 2) = 0x4770;
    synchronise();
    reinterpret_cast<void (*)()>(beyond | 1U)();  // NOLINT(performance-no-int-to-ptr)
  });
}

void escalateToAHardFault() {
  withPrivilege([] {
    constexpr std::uint32_t kUsageFaultEnabled = 1U << 18;  // SHCSR's USGFAULTENA
    mmio::at(kShcsr) &= ~kUsageFaultEnabled;
    synchronise();
    executeUndefinedInstruction();
  });
}
#endif

void jumpIntoRam() {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the Thumb bit set on RAM's address
  reinterpret_cast<void (*)()>(reinterpret_cast<std::uintptr_t>(ramCode) | 1U)();
}

}  // namespace test_parts
