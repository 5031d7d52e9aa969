/*
 * Compares the clock's current time with the window on every call, so a changed window or switch
 * counts at once.
 */
#include "sequence/night_timer.h"

namespace pot {

bool NightTimer::isActive() const {
  if (enabled_ == 0) return false;
  TimeOfDay now;
  clock_->now(now);
  // Nothing wraps past midnight here: with a start after the end, no time passes both comparisons.
  return now.isLaterThan(startTime_) && now.isEarlierThan(endTime_);
}

void NightTimer::toggle() { enabled_ = enabled_ == 0 ? 1 : 0; }

void NightTimer::adjust() {
  clock_->reference(reference_);
  clock_->now(now_);
  const TimeOfDay t = now_;
  constexpr TimeOfDay kMidnight("00:00:00");
  constexpr TimeOfDay kThree("03:00:00");
  if (t.isLaterThan(kMidnight) && t.isEarlierThan(kThree)) {
    constexpr TimeOfDay kHalfAnHour("00:30:00");
    startTime_ = t.plus(kHalfAnHour);
    endTime_ = t.minus(kHalfAnHour);
  }
}

}  // namespace pot
