// The core's protection on ARMv7-M: each configurable fault reaches its own handler, a
// division by zero traps, and the MPU makes flash read-only, as real flash is, keeps RAM from
// being executed, closes the guard below the program's stack to every access, and opens to
// the unprivileged program its flash and its own RAM alone: no device, and none of the
// supervision's RAM. Start-up and
// the handlers, privileged, see the rest through the default map, but never execute any of
// the RAM area. SVCall, the unprivileged program's services, has the lowest priority, and a
// stop may return from a nested exception into thread mode.
#include <cstdint>

#include "firmware/board.h"
#include "firmware/core.h"
#include "firmware/cortex_m/architecture.h"
#include "firmware/memory_layout.h"
#include "firmware/mmio.h"

namespace {

using namespace architecture;

// MemManage, BusFault and UsageFault each reach their own handler instead of escalating to
// a hard fault.
constexpr std::uint32_t kShcsrFaultsEnabled = (1U << 16) | (1U << 17) | (1U << 18);
constexpr std::uint32_t kCcrDivideByZeroTrap = 1U << 4;
constexpr std::uint32_t kCcrReturnToThreadFromAnyLevel = 1U << 0;  // NONBASETHRDENA
constexpr std::uint32_t kSvCallLowest = 0xFFU << 24;               // in SHPR2's bits 31-24

constexpr std::uint32_t kMpuEnable = 1U << 0;
constexpr std::uint32_t kMpuDefaultMapForHandlersAndStartUp = 1U << 2;  // PRIVDEFENA
constexpr std::uint32_t kRegionValid = 1U << 4;                         // VALID, with REGION
constexpr std::uint32_t kExecuteNever = 1U << 28;
constexpr std::uint32_t kReadOnly = 6U << 24;                 // AP: read-only for all
constexpr std::uint32_t kReadWrite = 3U << 24;                // AP: full access
constexpr std::uint32_t kPrivilegedOnly = 1U << 24;           // AP: privileged read-write
constexpr std::uint32_t kNoAccess = 0U << 24;                 // AP: none
constexpr std::uint32_t kNormalMemory = 1U << 17 | 1U << 16;  // C, B: write-back

// The architecture's RAM area, 0x20000000 to 0x3FFFFFFF, of which a board maps a part.
constexpr std::uintptr_t kRamArea = 0x20000000;
constexpr std::uint32_t kRamAreaSize = 0x20000000;
constexpr std::uint32_t kEnabled = 1U << 0;

constexpr std::uint32_t log2(std::uint32_t powerOfTwo) {
  return 31U - static_cast<std::uint32_t>(__builtin_clz(powerOfTwo));
}

std::uintptr_t addressOf(const void* symbol) { return reinterpret_cast<std::uintptr_t>(symbol); }

// The smallest power of two that holds `size`.
std::uint32_t powerOfTwoAbove(std::uint32_t size) {
  std::uint32_t power = 32;
  while (power < size) power <<= 1;
  return power;
}

// A region of `size` bytes at `base`, a power of two and aligned to it, with the eighths of
// it that `disabled` names left out (SRD); a higher number wins.
void mpuRegion(std::uint32_t number, std::uintptr_t base, std::uint32_t size,
               std::uint32_t attributes, std::uint32_t disabled = 0) {
  mmio::at(kMpuRegionBase) = static_cast<std::uint32_t>(base) | kRegionValid | number;
  mmio::at(kMpuRegionAttributes) = attributes | disabled << 8 | (log2(size) - 1) << 1 | kEnabled;
}

}  // namespace

void core::startProtection() {
  mmio::at(kShcsr) |= kShcsrFaultsEnabled;
  mmio::at(kCcr) |= kCcrDivideByZeroTrap | kCcrReturnToThreadFromAnyLevel;
  mmio::at(kShpr2) = kSvCallLowest;
  mpuRegion(0, kRamArea, kRamAreaSize, kPrivilegedOnly | kExecuteNever | kNormalMemory);
  mpuRegion(1, addressOf(flashRegionStart),
            powerOfTwoAbove(static_cast<std::uint32_t>(addressOf(flashRegionSize))),
            kReadOnly | kNormalMemory);
  // The program's RAM: the eighths of RAM below the supervision's (firmware/sections.ld).
  const auto ramSize = static_cast<std::uint32_t>(addressOf(ramRegionSize));
  const std::uint32_t programEighths =
      static_cast<std::uint32_t>(addressOf(programRamEnd) - addressOf(ramRegionStart)) /
      (ramSize / 8);
  mpuRegion(2, addressOf(ramRegionStart), ramSize, kReadWrite | kExecuteNever | kNormalMemory,
            (0xFFU << programEighths) & 0xFFU);
  mpuRegion(3, addressOf(stackGuard), memory_layout::kStackGuardSize,
            kNoAccess | kExecuteNever | kNormalMemory);
  mmio::at(kMpuControl) = kMpuEnable | kMpuDefaultMapForHandlersAndStartUp;
  __asm__ volatile("dsb\n\tisb" ::: "memory");
}

void core::checkEachStep() {}  // the MPU guards the stack

// Where the exceptions go (VTOR, whose low 7 bits are 0) and the MPU's control.
std::uint32_t core::configuration() {
  return mmio::at(architecture::kVtor) | mmio::at(architecture::kMpuControl);
}
