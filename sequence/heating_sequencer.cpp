#include "sequence/heating_sequencer.h"

#include "sim/water_model.h"

namespace pot {

namespace {

constexpr std::int16_t kBoilTarget = 100;  // °C
constexpr std::int16_t kBoilHoldSeconds = 180;
constexpr int kNightStepSeconds = 60;

}  // namespace

void HeatingSequencer::run(int /*arg*/) {
  for (;;) runOnce();
}

void HeatingSequencer::runOnce() {
  state_ = StateBoil;
  boil(kBoilTarget);
  state_ = StateHold;
  holdBoil(kBoilHoldSeconds, kBoilTarget);
  state_ = StateKeepWarm;
  keepWarm();
}

void HeatingSequencer::boil(std::int16_t target) {
  boilController_->setSetpoint(target);
  while (boilController_->control() != 0) {
  }
}

void HeatingSequencer::holdBoil(std::int16_t duration, std::int16_t target) {
  holdController_->setSetpoint(target);
  const std::int16_t period = holdController_->period();
  // As many whole cycles as fit into `duration`, counted rather than divided out (a core
  // without a divide instruction then needs no routine for it); none for a period that is
  // not positive, which would divide by zero or count backwards.
  if (period <= 0) return;
  for (std::int32_t end = period; end <= duration; end += period) holdController_->control();
}

void HeatingSequencer::keepWarm() {
  stopRequested_ = 0;
  while (stopRequested_ == 0 && !timer_->isActive()) {
    warmController_->setSetpoint(warmTemperatureSelector_->temperature());
    warmController_->control();
  }
  while (timer_->isActive()) {
    heater_->off();
    passTime(kNightStepSeconds);
  }
  stopRequested_ = 0;
}

void HeatingSequencer::requestStop() {
  warmController_->cancelCycle();
  stopRequested_ = 1;
}

}  // namespace pot
