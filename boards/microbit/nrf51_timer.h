#pragma once

#include <cstdint>

#include "firmware/mmio.h"

// The nRF51's timers as the board uses them, each counting up in 32 bits at 16 MHz divided
// down to POT_TIMER_HZ, read through a capture, with its first compare armed at a count: the
// clock and wake (timer.cpp) and the stall monitor (stall_monitor.cpp), written once
// (nrf51_timer.cpp). Each compare matches
// only the tick that it names.
namespace nrf51_timer {

constexpr std::uintptr_t kTimer0 = 0x40008000;
constexpr std::uintptr_t kTimer1 = 0x40009000;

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

inline volatile std::uint32_t& reg(std::uintptr_t timer, std::uintptr_t offset) {
  return mmio::at(timer + offset);
}

// Counting from 0, with its interrupt, by its number at the NVIC, enabled there.
void startCounting(std::uintptr_t timer, std::uint32_t interrupt);

std::uint32_t countOf(std::uintptr_t timer);

// The compare at the count `at`, then its event cleared, of the old compare too, and its
// interrupt enabled.
void compareAt(std::uintptr_t timer, std::uint32_t interrupt, std::uint32_t at);

}  // namespace nrf51_timer
