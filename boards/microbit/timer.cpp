// The board's timer and stall monitor for the shared firmware (firmware/board.h): two of the
// nRF51's timers, each counting up in 32 bits at 16 MHz divided down to POT_TIMER_HZ. TIMER0
// is the clock, read through a capture, and its first compare the wake; TIMER1's first
// compare is the stall monitor. Each compare matches only the tick that it names.
#include <cstdint>

#include "firmware/board.h"
#include "firmware/core.h"
#include "firmware/mmio.h"

namespace board {
namespace {

constexpr std::uintptr_t kClockTimer = 0x40008000;    // TIMER0
constexpr std::uintptr_t kMonitorTimer = 0x40009000;  // TIMER1
// Their interrupts at the NVIC, their peripherals' numbers.
constexpr std::uint32_t kClockInterrupt = 8;
constexpr std::uint32_t kMonitorInterrupt = POT_STALL_MONITOR_INTERRUPT;  // board.json's

constexpr std::uintptr_t kStart = 0x000;               // TASKS_START
constexpr std::uintptr_t kStop = 0x004;                // TASKS_STOP
constexpr std::uintptr_t kClear = 0x00C;               // TASKS_CLEAR
constexpr std::uintptr_t kCaptureNow = 0x044;          // TASKS_CAPTURE[1]
constexpr std::uintptr_t kCame = 0x140;                // EVENTS_COMPARE[0]
constexpr std::uintptr_t kInterruptSet = 0x304;        // INTENSET
constexpr std::uintptr_t kInterruptClear = 0x308;      // INTENCLR
constexpr std::uintptr_t kMode = 0x504;                // MODE: 0, a timer
constexpr std::uintptr_t kBitMode = 0x508;             // BITMODE: 3, 32 bits
constexpr std::uintptr_t kPrescaler = 0x510;           // PRESCALER: 16 MHz / 2^n
constexpr std::uintptr_t kCompareAt = 0x540;           // CC[0]
constexpr std::uintptr_t kNow = 0x544;                 // CC[1], where the capture puts the count
constexpr std::uint32_t kCompareInterrupt = 1U << 16;  // COMPARE[0]'s bit in INTENSET

constexpr std::uint32_t prescalerFor(std::uint32_t hz) {
  std::uint32_t shift = 0;
  while ((16000000U >> shift) > hz) ++shift;
  return shift;
}
constexpr std::uint32_t kShift = prescalerFor(POT_TIMER_HZ);
static_assert(kShift <= 9 && (16000000U >> kShift) == POT_TIMER_HZ,
              "the timers' rate is 16 MHz divided by a power of two up to 512");

volatile std::uint32_t& reg(std::uintptr_t timer, std::uintptr_t offset) {
  return mmio::at(timer + offset);
}

void startCounting(std::uintptr_t timer, std::uint32_t interrupt) {
  reg(timer, kMode) = 0;
  reg(timer, kBitMode) = 3;
  reg(timer, kPrescaler) = kShift;
  reg(timer, kClear) = 1;
  reg(timer, kStart) = 1;
  core::enableInterrupt(interrupt);
}

std::uint32_t countOf(std::uintptr_t timer) {
  reg(timer, kCaptureNow) = 1;
  return reg(timer, kNow);
}

// The compare at the count `at`, then its event cleared, of the old compare too, and its
// interrupt enabled.
void compareAt(std::uintptr_t timer, std::uint32_t interrupt, std::uint32_t at) {
  reg(timer, kCompareAt) = at;
  reg(timer, kCame) = 0;
  core::clearPendingInterrupt(interrupt);
  reg(timer, kInterruptSet) = kCompareInterrupt;
}

}  // namespace

namespace timer {

void start() { startCounting(kClockTimer, kClockInterrupt); }

std::uint32_t now() { return countOf(kClockTimer); }

// Armed at a tick that the count has passed already, the wake would not come until the count
// wraps: false then.
bool wakeAfter(std::uint32_t ticks) {
  const std::uint32_t from = now();
  compareAt(kClockTimer, kClockInterrupt, from + ticks);
  return now() - from < ticks;
}

bool takeWake() {
  reg(kClockTimer, kInterruptClear) = kCompareInterrupt;
  const bool came = reg(kClockTimer, kCame) != 0;
  reg(kClockTimer, kCame) = 0;
  core::clearPendingInterrupt(kClockInterrupt);
  return came;
}

}  // namespace timer

namespace stall_monitor {

void start() { startCounting(kMonitorTimer, kMonitorInterrupt); }

// A window of ticks is far longer than the re-arming takes: it is never passed by.
void rearm(std::uint32_t ticks) {
  compareAt(kMonitorTimer, kMonitorInterrupt, countOf(kMonitorTimer) + ticks);
}

void stop() {
  reg(kMonitorTimer, kInterruptClear) = kCompareInterrupt;
  reg(kMonitorTimer, kStop) = 1;
  core::disableInterrupt(kMonitorInterrupt);
}

std::uint32_t interrupt() { return kMonitorInterrupt; }

}  // namespace stall_monitor

}  // namespace board
