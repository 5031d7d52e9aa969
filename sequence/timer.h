#pragma once

#include <cstdint>

#include "devices/heating_devices.h"
#include "sim/time_of_day.h"

namespace pot {

// The night window every timer starts with, read from text before main runs.
extern const TimeOfDay kNightEnd;
extern const TimeOfDay kNightStart;

// Tells the sequencer whether the time of day lies inside a window. This base holds the
// window and the clock, and is never active; derived timers give it a meaning.
class Timer {
 public:
  Timer();

  virtual bool isActive() const { return false; }
  // Nothing in the program calls toggle() or adjust(): they are the timer's interface for
  // the callers to come, and the window stays as it starts.
  virtual void toggle() {}
  virtual void adjust() {}

  void setClock(Clock* clock) { clock_ = clock; }

 protected:
  ~Timer() = default;

  TimeOfDay endTime_;
  TimeOfDay startTime_;
  std::uint8_t enabled_ = 1;
  Clock* clock_ = nullptr;
};

}  // namespace pot
