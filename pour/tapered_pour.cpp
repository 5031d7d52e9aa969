/*
 * Each step puts the profile's next flow on the pump, then lets one second pass.
 */
#include "pour/tapered_pour.h"

#include "sim/water_model.h"

namespace pot {

void TaperedPour::begin() { profile_.reset(); }

void TaperedPour::step() {
  pump_->setFlow(profile_.next());
  passTime(kStepSeconds);
}

void TaperedPour::end() { pump_->stop(); }

}  // namespace pot
