// The core's protection on RV32 in machine mode: the guard below the program's stack is a PMP
// entry, locked so that it binds machine mode too; every trap reaches the trap entry, which
// the reset set.
#include <cstdint>

#include "firmware/core.h"
#include "firmware/memory_layout.h"
#include "firmware/test_hooks.h"

namespace {

// pmpcfg0's first entry: locked (L), naturally aligned power of two (NAPOT), no read, write
// or execute.
constexpr std::uint32_t kLockedNapotNoAccess = 0x80 | 0x18;

// A NAPOT region's address register: its base in words, with the low bits that give its
// size set, size / 8 - 1.
constexpr std::uint32_t kNapotSize = (memory_layout::kStackGuardSize >> 3) - 1;

}  // namespace

// Unlocked in a test image that the emulator's monitor resets (firmware/test_hooks.h).
constexpr std::uint32_t kGuard = test_hooks::on(test_hooks::Hook::kGuardUnlocked)
                                     ? kLockedNapotNoAccess & ~0x80U
                                     : kLockedNapotNoAccess;

void core::startProtection() {
  const std::uint32_t address = reinterpret_cast<std::uintptr_t>(stackGuard) >> 2 | kNapotSize;
  __asm__ volatile("csrw pmpaddr0, %0\n\tcsrw pmpcfg0, %1" : : "r"(address), "r"(kGuard));
}

void core::checkEachStep() {}  // the PMP guards the stack

// Where the traps go and the guard's PMP entry, whose configuration the lock keeps as well.
std::uint32_t core::configuration() {
  std::uint32_t traps = 0;
  std::uint32_t guard = 0;
  __asm__ volatile("csrr %0, mtvec\n\tcsrr %1, pmpaddr0" : "=r"(traps), "=r"(guard));
  return traps ^ guard << 1;
}
