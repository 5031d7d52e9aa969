#pragma once

#include <cstddef>
#include <cstdint>

#include "firmware/guarded_word.h"
#include "firmware/on_time_limit.h"
#include "firmware/reset_loop.h"

// What outlives a reset: the heater's on-time and the count of recent boots, kept in the RAM
// that start-up neither tests nor clears (firmware/supervisor.cpp). Two copies, written one
// after the other, each word beside its complement and each copy ended by a check of its
// words: a reset in the middle of a write, between two words or between a word and its
// complement, leaves the other copy whole, so that the next boot is no cold one, and each
// part of what it takes comes from one copy. A cold boot is one where no copy is whole, as at
// power-on. Where both are whole and differ, a reset came between the two writes: each part
// comes from the copy where it is the safer, the longer on-time and the larger boot count.
// Shared by every board and tested on the host.
namespace kept {

struct State {
  on_time_limit::OnTime onTime;
  reset_loop::Count boots;
};

class Store {
 public:
  Store() = default;  // as the RAM holds it

  // What a whole copy holds, the safer part of each where both are whole; false where none
  // is, a cold boot.
  bool load(State& state) const;

  // While running: what the first copy holds, which must be whole, or the RAM was changed
  // since it was kept; then stops with "fault: RAM corrupted".
  void current(State& state) const;

  // `state` into one copy, then into the other.
  void keep(const State& state);

  static constexpr std::size_t kWords = sizeof(State) / sizeof(std::uint32_t);
  static_assert(sizeof(State) % sizeof(std::uint32_t) == 0, "a state of whole words");
  struct Copy {
    GuardedWord words[kWords];
    GuardedWord check;
  };

 private:
  Copy copies_[2];
};

}  // namespace kept
