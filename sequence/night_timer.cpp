#include "sequence/night_timer.h"

namespace pot {

bool NightTimer::isActive() const {
  if (enabled_ == 0) return false;
  TimeOfDay now;
  clock_->now(now);
  return now.isLaterThan(startTime_) && now.isEarlierThan(endTime_);
}

void NightTimer::toggle() { enabled_ = enabled_ == 0 ? 1 : 0; }

void NightTimer::adjust() {
  clock_->reference(reference_);
  clock_->now(now_);
  const TimeOfDay t = now_;
  if (t.isLaterThan(TimeOfDay("00:00:00")) && t.isEarlierThan(TimeOfDay("03:00:00"))) {
    const TimeOfDay halfAnHour("00:30:00");
    startTime_ = t.plus(halfAnHour);
    endTime_ = t.minus(halfAnHour);
  }
}

}  // namespace pot
