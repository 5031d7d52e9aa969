/*
 * Each step sets the same flow again before one simulated second passes; begin() leaves the pump's
 * rate untouched.
 */
#include "pour/steady_pour.h"

#include <cstdint>

#include "sim/water_model.h"

namespace pot {

namespace {

constexpr std::uint16_t kSteadyFlow = 10;

}  // namespace

void SteadyPour::begin() {}

void SteadyPour::step() {
  pump_->setFlow(kSteadyFlow);
  passTime(kStepSeconds);
}

void SteadyPour::end() { pump_->stop(); }

}  // namespace pot
