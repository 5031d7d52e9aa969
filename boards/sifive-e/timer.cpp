// The board's timer for the shared firmware (firmware/board.h): the CLINT's mtime, the
// machine's 64-bit count at POT_TIMER_HZ (10 MHz in QEMU's model; the frequency of a real
// part's may differ), as the clock, and its mtimecmp as the wake: the machine timer's
// interrupt is pending while mtime has reached mtimecmp. The wake is disarmed by disabling
// that interrupt, and mtimecmp left where it came: a compare moved out of reach instead
// would be a timer at the end of time for QEMU, to which its virtual time then jumps.
#include <cstdint>

#include "firmware/board.h"
#include "firmware/core.h"
#include "firmware/mmio.h"

namespace board::timer {
namespace {

constexpr std::uintptr_t kCompareLow = 0x02004000;  // mtimecmp
constexpr std::uintptr_t kCompareHigh = 0x02004004;
constexpr std::uintptr_t kTimeLow = 0x0200BFF8;  // mtime
constexpr std::uintptr_t kTimeHigh = 0x0200BFFC;
// The machine timer's interrupt, among the core's machine interrupts.
constexpr std::uint32_t kInterrupt = 7;

// mtime's 64 bits, whose low word may carry into the high between the two reads.
std::uint64_t time() {
  std::uint32_t high = mmio::at(kTimeHigh);
  for (;;) {
    const std::uint32_t low = mmio::at(kTimeLow);
    const std::uint32_t again = mmio::at(kTimeHigh);
    if (again == high) return std::uint64_t{high} << 32 | low;
    high = again;
  }
}

std::uint64_t compare() {
  return std::uint64_t{mmio::at(kCompareHigh)} << 32 | mmio::at(kCompareLow);
}

}  // namespace

void start() { core::disableInterrupt(kInterrupt); }

std::uint32_t now() { return mmio::at(kTimeLow); }

// mtimecmp, never below both its old and its new value while it changes: a compare that
// time has passed is pending at once.
bool wakeAfter(std::uint32_t ticks) {
  const std::uint64_t at = time() + ticks;
  mmio::at(kCompareLow) = 0xFFFFFFFF;
  mmio::at(kCompareHigh) = static_cast<std::uint32_t>(at >> 32);
  mmio::at(kCompareLow) = static_cast<std::uint32_t>(at);
  core::enableInterrupt(kInterrupt);
  return true;
}

bool takeWake() {
  core::disableInterrupt(kInterrupt);
  return time() >= compare();
}

}  // namespace board::timer
