// The board's timer for the shared firmware (firmware/board.h): the nRF51's TIMER0, counting
// up in 32 bits at 16 MHz divided down to POT_TIMER_HZ, as the clock, read through a capture;
// its first compare is the wake.
#include <cstdint>

#include "firmware/board.h"
#include "firmware/core.h"
#include "firmware/mmio.h"

namespace board::timer {
namespace {

constexpr std::uintptr_t kAddress = 0x40008000;     // TIMER0
constexpr std::uintptr_t kStart = 0x000;            // TASKS_START
constexpr std::uintptr_t kClear = 0x00C;            // TASKS_CLEAR
constexpr std::uintptr_t kCaptureNow = 0x044;       // TASKS_CAPTURE[1]
constexpr std::uintptr_t kWakeCame = 0x140;         // EVENTS_COMPARE[0]
constexpr std::uintptr_t kInterruptSet = 0x304;     // INTENSET
constexpr std::uintptr_t kInterruptClear = 0x308;   // INTENCLR
constexpr std::uintptr_t kMode = 0x504;             // MODE: 0, a timer
constexpr std::uintptr_t kBitMode = 0x508;          // BITMODE: 3, 32 bits
constexpr std::uintptr_t kPrescaler = 0x510;        // PRESCALER: 16 MHz / 2^n
constexpr std::uintptr_t kWakeAt = 0x540;           // CC[0]
constexpr std::uintptr_t kNow = 0x544;              // CC[1], where the capture puts the count
constexpr std::uint32_t kWakeInterrupt = 1U << 16;  // COMPARE[0]'s bit in INTENSET
// TIMER0's interrupt at the NVIC, its peripheral's number.
constexpr std::uint32_t kInterrupt = 8;

constexpr std::uint32_t prescalerFor(std::uint32_t hz) {
  std::uint32_t shift = 0;
  while ((16000000U >> shift) > hz) ++shift;
  return shift;
}
constexpr std::uint32_t kShift = prescalerFor(POT_TIMER_HZ);
static_assert(kShift <= 9 && (16000000U >> kShift) == POT_TIMER_HZ,
              "the timer's rate is 16 MHz divided by a power of two up to 512");

volatile std::uint32_t& reg(std::uintptr_t offset) { return mmio::at(kAddress + offset); }

}  // namespace

void start() {
  reg(kMode) = 0;
  reg(kBitMode) = 3;
  reg(kPrescaler) = kShift;
  reg(kClear) = 1;
  reg(kStart) = 1;
  core::enableInterrupt(kInterrupt);
}

std::uint32_t now() {
  reg(kCaptureNow) = 1;
  return reg(kNow);
}

// The compare matches only the tick that it names: armed at a tick that the clock has
// passed already, it would not come until the count wraps.
bool wakeAfter(std::uint32_t ticks) {
  reg(kWakeCame) = 0;
  const std::uint32_t from = now();
  reg(kWakeAt) = from + ticks;
  reg(kInterruptSet) = kWakeInterrupt;
  return now() - from < ticks;
}

bool takeWake() {
  reg(kInterruptClear) = kWakeInterrupt;
  const bool came = reg(kWakeCame) != 0;
  reg(kWakeCame) = 0;
  core::clearPendingInterrupt(kInterrupt);
  return came;
}

}  // namespace board::timer
