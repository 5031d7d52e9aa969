#pragma once

#include <cstdint>

// The CLINT's mtime, the machine's 64-bit count at POT_TIMER_HZ (10 MHz in QEMU's model; the
// frequency of a real part's may differ), and its one mtimecmp, whose interrupt, the machine
// timer's, is pending while mtime has reached it. The board's clock and wake (timer.cpp) and
// its stall monitor (stall_monitor.cpp) share that one compare: in the wait for a step's end
// the core's interrupts are masked, so the compare, armed at most 40 ms ahead, only ends a
// sleep; the wait re-arms it a window ahead before it unmasks them, and outside the wait it
// is the monitor, taken as a stall if the loop does not come back in time. Neither disarms it
// by moving mtimecmp out of reach: that would be a timer at the end of time for QEMU, to which
// its virtual time then jumps. Written once, in clint.cpp.
namespace clint {

constexpr std::uintptr_t kCompareLow = 0x02004000;  // mtimecmp
constexpr std::uintptr_t kCompareHigh = 0x02004004;
constexpr std::uintptr_t kTimeLow = 0x0200BFF8;  // mtime
constexpr std::uintptr_t kTimeHigh = 0x0200BFFC;
// The machine timer's interrupt, among the core's machine interrupts.
constexpr std::uint32_t kInterrupt = 7;

// mtime's 64 bits, whose low word may carry into the high between the two reads.
std::uint64_t time();

std::uint64_t compare();

// mtimecmp at `ticks` from now, never below both its old and its new value while it changes,
// with its interrupt enabled: a compare that time has passed is pending at once.
void compareAfter(std::uint32_t ticks);

}  // namespace clint
