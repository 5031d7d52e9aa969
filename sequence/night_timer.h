#pragma once

#include "sequence/timer.h"
#include "sim/time_of_day.h"

namespace pot {

// Active strictly inside its window (00:00:01 up to 04:59:59 with the night constants) while
// enabled; midnight itself and the end of the window are outside.
class NightTimer final : public Timer {
 public:
  bool isActive() const override;
  void toggle() override;
  // Between 00:00:01 and 02:59:59, moves the window to start half an hour after now and end
  // half an hour before; at any other time it leaves the window as it is.
  void adjust() override;

 private:
  // Scratch space for adjust(). It copies the clock's reference time into reference_ and
  // reads it no further: the step is kept as the timer's design draws it.
  TimeOfDay reference_;
  TimeOfDay now_;
};

}  // namespace pot
