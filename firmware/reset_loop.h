#pragma once

#include <cstdint>

// The count of recent boots, which stops a board that resets again and again before it can
// heat for long: more boots than kMostBoots within kWindowSeconds of running are a reset
// loop. No timer outlives a reset, so the window is counted in the seconds that the
// supervision has seen run: an hour of running without a reset starts a new window, with the
// boot that runs in it as its first. Shared by every board and tested on the host.
namespace reset_loop {

constexpr std::uint32_t kMostBoots = 3;
constexpr std::uint32_t kWindowSeconds = 60 * 60;

// Plain words, which outlive a reset (firmware/kept.h); all zero is a cold start, before the
// first boot of a count.
struct Count {
  std::uint32_t boots;    // in this window, the one running among them
  std::uint32_t seconds;  // run in this window

  // Counts this boot; true when it is one too many.
  bool boot() { return ++boots > kMostBoots; }

  void step(std::uint32_t run) {
    seconds += run;
    if (seconds < kWindowSeconds) return;
    boots = 1;  // this boot alone, in a new window
    seconds = 0;
  }
};

}  // namespace reset_loop
