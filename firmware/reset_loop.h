#pragma once

#include <cstdint>

#include "firmware/guarded_word.h"

// The count of recent boots, which stops a board that resets again and again before it can
// heat for long: more boots than kMostBoots within kWindowSeconds of running are a reset
// loop. No timer outlives a reset, so the window is counted in the seconds of the steps that
// the count has seen: an hour of running without a reset starts a new window, with the boot
// that runs in it as its first. Kept across resets, each word beside its complement, in RAM
// that start-up neither tests nor clears (firmware/supervisor.cpp); a power-on leaves no
// intact count and is a cold boot, the first of a new count. Shared by every board and tested
// on the host.
namespace reset_loop {

constexpr std::uint32_t kMostBoots = 3;
constexpr std::uint32_t kWindowSeconds = 60 * 60;

class Count {
 public:
  Count() = default;  // as the RAM holds it: intact only if it outlived a reset

  bool intact() const { return boots_.intact() && seconds_.intact(); }

  void startCold() {
    boots_.set(0);
    seconds_.set(0);
  }

  // Counts this boot; true when it is one too many.
  bool boot() {
    const std::uint32_t boots = boots_.get() + 1;
    boots_.set(boots);
    return boots > kMostBoots;
  }

  void step(std::uint32_t seconds) {
    const std::uint32_t run = seconds_.get() + seconds;
    if (run < kWindowSeconds) {
      seconds_.set(run);
      return;
    }
    boots_.set(1);  // this boot alone, in a new window
    seconds_.set(0);
  }

 private:
  GuardedWord boots_;    // in this window, the one running among them
  GuardedWord seconds_;  // run in this window
};

}  // namespace reset_loop
