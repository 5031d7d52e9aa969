#pragma once

#include <cstdint>

// The heater's on-time limits, counted from the output itself in the time that the
// supervision measures on its own timer: shared by every board and tested on the host.
//
// Two limits, each of 20 minutes, which no cutting up of the on-time defeats:
// - on without a break: the longest legitimate stretch is the boil from the room's 25 °C,
//   15 minutes;
// - on within the last hour, counted in 20 slots of 3 minutes: the current slot and the 19
//   before it, 57 to 60 minutes. The program's own most in any hour is 16 minutes, the boil
//   and its hold. Any 60 minutes span at most one slot more, so the heater is on at most 23
//   minutes (1,380 s) in any hour, however short its breaks; keep-warm needs a tenth of that.
namespace on_time_limit {

constexpr std::uint32_t kLongestOnSeconds = 20 * 60;
constexpr std::uint32_t kMostOnSecondsInAnHour = 20 * 60;
constexpr std::uint32_t kSlotSeconds = 3 * 60;
constexpr std::uint32_t kSlots = 20;

enum class Verdict : std::uint8_t { kWithin, kTooLong, kTooLongInAnHour };

// Plain words, which outlive a reset (firmware/kept.h); all zero is a cold start.
struct OnTime {
  std::uint32_t stretch;       // the seconds on without a break
  std::uint32_t slot;          // the current slot
  std::uint32_t inSlot;        // the seconds into it
  std::uint8_t slots[kSlots];  // the seconds on in each slot

  // After `seconds` in which the output was on, or off.
  Verdict after(bool on, std::uint32_t seconds) {
    stretch = on ? stretch + seconds : 0;
    while (seconds > 0) {
      const std::uint32_t left = kSlotSeconds - inSlot;
      const std::uint32_t part = seconds < left ? seconds : left;
      if (on) slots[slot] = static_cast<std::uint8_t>(slots[slot] + part);
      seconds -= part;
      inSlot += part;
      if (inSlot == kSlotSeconds) {  // on into the next slot, which holds an hour ago's
        slot = slot + 1 == kSlots ? 0 : slot + 1;
        slots[slot] = 0;
        inSlot = 0;
      }
    }
    if (stretch >= kLongestOnSeconds) return Verdict::kTooLong;
    return inTheLastHour() >= kMostOnSecondsInAnHour ? Verdict::kTooLongInAnHour : Verdict::kWithin;
  }

  std::uint32_t inTheLastHour() const;
};

}  // namespace on_time_limit
