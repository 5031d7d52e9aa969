#include "sequence/timer.h"

namespace pot {

// Made from their texts while compiling: constant, never initialised at run time.
constexpr TimeOfDay kNightEnd("05:00:00");
constexpr TimeOfDay kNightStart("00:00:00");

// The constants are ready here: timers live in the system object, built once main runs.
Timer::Timer() : endTime_(kNightEnd), startTime_(kNightStart) {}

}  // namespace pot
