/*
 * Runs a hardware timer freely from zero, so that compares can be set relative to a captured
 * count.
 */
#include "boards/microbit/nrf51_timer.h"

#include "firmware/core.h"

namespace nrf51_timer {

[[gnu::noinline]] void startCounting(std::uintptr_t timer, std::uint32_t interrupt) {
  reg(timer, kMode) = 0;
  reg(timer, kBitMode) = 3;
  reg(timer, kPrescaler) = kShift;
  reg(timer, kClear) = 1;
  reg(timer, kStart) = 1;
  core::enableInterrupt(interrupt);
}

[[gnu::noinline]] std::uint32_t countOf(std::uintptr_t timer) {
  // Copies the running count into CC[1]; without it the read returns the previous capture.
  reg(timer, kCaptureNow) = 1;
  return reg(timer, kNow);
}

[[gnu::noinline]] void compareAt(std::uintptr_t timer, std::uint32_t interrupt, std::uint32_t at) {
  reg(timer, kCompareAt) = at;
  // Cleared after the new compare is set, so a late match of the old one leaves no event.
  reg(timer, kCame) = 0;
  core::clearPendingInterrupt(interrupt);
  reg(timer, kInterruptSet) = kCompareInterrupt;
}

}  // namespace nrf51_timer
