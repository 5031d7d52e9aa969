// What only this board can do, for the broken parts of the test images. The program runs in
// user mode and reaches no device: what a stray write of the supervision's would do runs
// with the core's privilege.
#include "firmware/test_images/test_parts.h"

#include <cstdint>

#include "firmware/mmio.h"

// The machine software interrupt, 3, through the CLINT's msip: pending, and enabled.
void test_parts::raiseUnexpectedInterrupt() {
  withPrivilege([] {
    constexpr std::uint32_t kSoftware = 3;
    mmio::at(0x02000000) = 1;  // msip
    __asm__ volatile("csrs mie, %0\n\tcsrsi mstatus, 8" : : "r"(1U << kSoftware));
  });
}

// The CLINT's mtimecmp and the heater pin's output_en, written by the program itself.
void test_parts::writeTheTimersCompare() { mmio::at(0x02004000) = 0xFFFFFFFF; }
void test_parts::writeThePinsDirection() { mmio::at(0x10012008) = 0; }

// The heater's pin, GPIO0, made an input: output_en cleared.
void test_parts::changeTheConfiguration() {
  withPrivilege([] { mmio::at(0x10012008) = 0; });
}

// The heater's pin, GPIO0, an input too: input_en set, output_en as it is.
void test_parts::enableTheHeaterPinsInput() {
  withPrivilege([] { mmio::at(0x10012004) = 1; });
}
