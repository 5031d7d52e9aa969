// The board's timer for the shared firmware (firmware/board.h): the CMSDK dual timer, which
// counts the 25 MHz peripheral clock down. Its first counter runs free as the clock; its
// second, one-shot, is the wake.
#include <cstdint>

#include "firmware/board.h"
#include "firmware/core.h"
#include "firmware/mmio.h"

namespace board::timer {
namespace {

struct Counter {
  std::uint32_t load;             // +0x00: where it counts down from, at once
  std::uint32_t value;            // +0x04
  std::uint32_t control;          // +0x08
  std::uint32_t interruptClear;   // +0x0C
  std::uint32_t rawInterrupt;     // +0x10
  std::uint32_t maskedInterrupt;  // +0x14
  std::uint32_t backgroundLoad;   // +0x18
  std::uint32_t reserved;         // +0x1C
};
struct Registers {
  Counter clock;  // +0x00
  Counter wake;   // +0x20
};
constexpr std::uintptr_t kAddress = 0x40002000;
constexpr std::uint32_t kOneShot = 1U << 0;
constexpr std::uint32_t kThirtyTwoBits = 1U << 1;
constexpr std::uint32_t kInterruptEnable = 1U << 5;
constexpr std::uint32_t kEnable = 1U << 7;  // free-running, with neither periodic nor one-shot
// The dual timer's interrupt at the NVIC.
constexpr std::uint32_t kInterrupt = 10;

static_assert(POT_TIMER_HZ == 25000000, "the dual timer counts the peripheral clock, unscaled");

volatile Registers& registers() { return mmio::at<Registers>(kAddress); }

}  // namespace

void start() {
  volatile Registers& timer = registers();
  timer.wake.control = 0;
  timer.clock.load = 0xFFFFFFFF;
  timer.clock.control = kEnable | kThirtyTwoBits;
  core::enableInterrupt(kInterrupt);
}

// Counted down, so its complement counts up.
std::uint32_t now() { return ~registers().clock.value; }

bool wakeAfter(std::uint32_t ticks) {
  volatile Registers& timer = registers();
  timer.wake.control = 0;
  timer.wake.load = ticks;
  timer.wake.control = kEnable | kOneShot | kThirtyTwoBits | kInterruptEnable;
  return true;  // a count down cannot be passed by
}

bool takeWake() {
  volatile Registers& timer = registers();
  const bool came = timer.wake.maskedInterrupt != 0;
  timer.wake.control = 0;
  timer.wake.interruptClear = 1;
  core::clearPendingInterrupt(kInterrupt);
  return came;
}

}  // namespace board::timer
