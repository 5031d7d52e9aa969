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
  const auto cycles = static_cast<std::int16_t>(duration / period);
  for (std::int16_t cycle = 0; cycle < cycles; ++cycle) holdController_->control();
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
