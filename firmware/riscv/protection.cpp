// The core's protection on RV32, whose program runs in user mode: PMP entries give it its
// flash, to read and execute, and its own RAM, from the bottom of its stack to the end of
// its data, to read and write, never to execute. User mode reaches nothing else: not the
// guard below its stack, not the supervision's RAM above its own, no device and no CSR of
// the machine's. No entry is locked, so machine mode, the supervision's, is bound by none.
// Every trap reaches the trap entry, which the reset set.
#include <cstdint>

#include "firmware/core.h"
#include "firmware/memory_layout.h"

namespace {

// pmpcfg0's four entries, a byte each: the first two a top-of-range region (TOR) over flash,
// the other two over the program's RAM; the first of each pair only gives the region's base.
constexpr std::uint32_t kRead = 0x01;
constexpr std::uint32_t kWrite = 0x02;
constexpr std::uint32_t kExecute = 0x04;
constexpr std::uint32_t kTopOfRange = 0x08;
constexpr std::uint32_t kRegions =
    (kTopOfRange | kRead | kExecute) << 8 | (kTopOfRange | kRead | kWrite) << 24;

// A PMP address register holds an address in words.
std::uint32_t wordsOf(const void* address) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address) >> 2);
}

}  // namespace

void core::startProtection() {
  const std::uint32_t flashEnd = wordsOf(flashRegionStart) + wordsOf(flashRegionSize);
  __asm__ volatile(
      "csrw pmpaddr0, %0\n\t"
      "csrw pmpaddr1, %1\n\t"
      "csrw pmpaddr2, %2\n\t"
      "csrw pmpaddr3, %3\n\t"
      "csrw pmpcfg0, %4"
      :
      : "r"(wordsOf(flashRegionStart)), "r"(flashEnd), "r"(wordsOf(stackBottom)),
        "r"(wordsOf(programRamEnd)), "r"(kRegions));
}

void core::checkEachStep() {}  // the PMP guards the stack

// Where the traps go, and the PMP's entries.
std::uint32_t core::configuration() {
  std::uint32_t traps = 0;
  std::uint32_t regions = 0;
  std::uint32_t flashBase = 0;
  std::uint32_t flashTop = 0;
  std::uint32_t ramBase = 0;
  std::uint32_t ramTop = 0;
  __asm__ volatile(
      "csrr %0, mtvec\n\t"
      "csrr %1, pmpcfg0\n\t"
      "csrr %2, pmpaddr0\n\t"
      "csrr %3, pmpaddr1\n\t"
      "csrr %4, pmpaddr2\n\t"
      "csrr %5, pmpaddr3"
      : "=r"(traps), "=r"(regions), "=r"(flashBase), "=r"(flashTop), "=r"(ramBase), "=r"(ramTop));
  return traps ^ regions << 1 ^ flashBase << 2 ^ flashTop << 3 ^ ramBase << 4 ^ ramTop << 5;
}
