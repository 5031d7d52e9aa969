// The board's timer and stall monitor for the shared firmware (firmware/board.h): the CLINT's
// mtime, the machine's 64-bit count at POT_TIMER_HZ (10 MHz in QEMU's model; the frequency of
// a real part's may differ), is the clock, and its one mtimecmp serves both as the wake and as
// the stall monitor: the machine timer's interrupt is pending while mtime has reached
// mtimecmp. In the wait for a step's end the core's interrupts are masked, so the compare,
// armed at most 40 ms ahead, only ends a sleep; the wait re-arms it a window ahead before it
// unmasks them, and outside the wait it is the monitor, taken as a stall if the loop does not
// come back in time. A wake that came stays pending until the monitor is re-armed; a wait
// that has spent its feeds re-arms nothing, and the stall is taken. Neither is disarmed by
// moving mtimecmp out of reach: that would be a timer at the end of time for QEMU, to which
// its virtual time then jumps. What this does not cover: an mtime that stops, which neither
// wakes the core nor fires the monitor.
#include <cstdint>

#include "firmware/board.h"
#include "firmware/core.h"
#include "firmware/mmio.h"

namespace board {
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

// mtimecmp at `ticks` from now, never below both its old and its new value while it changes,
// with its interrupt enabled: a compare that time has passed is pending at once.
void compareAfter(std::uint32_t ticks) {
  const std::uint64_t at = time() + ticks;
  mmio::at(kCompareLow) = 0xFFFFFFFF;
  mmio::at(kCompareHigh) = static_cast<std::uint32_t>(at >> 32);
  mmio::at(kCompareLow) = static_cast<std::uint32_t>(at);
  core::enableInterrupt(kInterrupt);
}

}  // namespace

namespace timer {

void start() { core::disableInterrupt(kInterrupt); }

std::uint32_t now() { return mmio::at(kTimeLow); }

bool wakeAfter(std::uint32_t ticks) {
  compareAfter(ticks);
  return true;
}

bool takeWake() { return time() >= compare(); }

}  // namespace timer

namespace stall_monitor {

void start() {}

void rearm(std::uint32_t ticks) { compareAfter(ticks); }

void stop() { core::disableInterrupt(kInterrupt); }

std::uint32_t interrupt() { return kInterrupt; }

}  // namespace stall_monitor

}  // namespace board
