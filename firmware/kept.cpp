#include "firmware/kept.h"

#include <cstddef>
#include <cstring>

#include "firmware/safe_state.h"
#include "firmware/test_hooks.h"
#include "firmware/test_images/test_parts.h"
#include "sim/water_model.h"

namespace kept {
namespace {

// A check of a copy's words that their order matters to, as the flow signature's does.
constexpr std::uint32_t kCheckStart = 0x6B3D5A17;
std::uint32_t checkAfter(std::uint32_t check, std::uint32_t word) {
  return (check << 5 | check >> 27) ^ word;
}

// The state's word at `index`: a State is its words, but not of their type.
std::uint32_t wordOf(const State& state, std::size_t index) {
  std::uint32_t word;
  std::memcpy(&word, reinterpret_cast<const unsigned char*>(&state) + index * sizeof word,
              sizeof word);
  return word;
}

// Whether a copy is whole: each word intact, and their check theirs.
bool whole(const Store::Copy& copy) {
  std::uint32_t check = kCheckStart;
  for (const GuardedWord& each : copy.words) {
    std::uint32_t word = 0;
    if (!each.read(word)) return false;
    check = checkAfter(check, word);
  }
  std::uint32_t kept = 0;
  return copy.check.read(kept) && kept == check;
}

// The words [first, end) of a whole copy, into the same words of `state`.
void copyWords(const Store::Copy& copy, State& state, std::size_t first, std::size_t end) {
  auto* to = reinterpret_cast<unsigned char*>(&state);
  for (std::size_t i = first; i < end; ++i) {
    std::uint32_t word = 0;
    copy.words[i].read(word);
    std::memcpy(to + i * sizeof word, &word, sizeof word);
  }
}

constexpr std::size_t kOnTimeWords = sizeof(on_time_limit::OnTime) / sizeof(std::uint32_t);
static_assert(offsetof(State, onTime) == 0 && offsetof(State, boots) == kOnTimeWords * 4,
              "the state's parts, one after the other");

// A whole copy's word at `index`.
std::uint32_t wordAt(const Store::Copy& copy, std::size_t index) {
  std::uint32_t word = 0;
  copy.words[index].read(word);
  return word;
}

void write(Store::Copy& copy, const State& state, bool first) {
  std::uint32_t check = kCheckStart;
  for (std::size_t i = 0; i < Store::kWords; ++i) {
    const std::uint32_t word = wordOf(state, i);
    copy.words[i].set(word);
    check = checkAfter(check, word);
    // A test image's reset in the middle of keeping, after the first copy's first word, once
    // the program's clock has passed its ninth minute: in the step after the eighth line.
    if constexpr (test_hooks::on(test_hooks::Hook::kResetWhileKeeping)) {
      const pot::TimeOfDay& now = pot::currentTime;
      if (first && i == 0 && now.hour * 60 + now.minute >= 17 * 60 + 9) {
        test_parts::resetTheBoard();
      }
    }
  }
  copy.check.set(check);
}

}  // namespace

// Read in place, so that no second state takes stack at start-up.
bool Store::load(State& state) const {
  const bool firstWhole = whole(copies_[0]);
  const bool secondWhole = whole(copies_[1]);
  if (!firstWhole && !secondWhole) return false;
  copyWords(firstWhole ? copies_[0] : copies_[1], state, 0, kWords);
  if (!firstWhole || !secondWhole) return true;
  // The first copy is the newer: of two equal stretches, its hour is the truer.
  const Copy& older = copies_[1];
  constexpr std::size_t kStretch = offsetof(on_time_limit::OnTime, stretch) / 4;
  constexpr std::size_t kBoots = kOnTimeWords + offsetof(reset_loop::Count, boots) / 4;
  if (wordAt(older, kStretch) > state.onTime.stretch) copyWords(older, state, 0, kOnTimeWords);
  if (wordAt(older, kBoots) > state.boots.boots) copyWords(older, state, kOnTimeWords, kWords);
  return true;
}

void Store::current(State& state) const {
  if (!whole(copies_[0])) safe_state::stop(safe_state::Fault::kRamCorrupted);
  copyWords(copies_[0], state, 0, kWords);
}

void Store::keep(const State& state) {
  write(copies_[0], state, true);
  write(copies_[1], state, false);
}

}  // namespace kept
