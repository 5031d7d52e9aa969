/*
 * Pump calls become rate changes on the shared flow meter, while presses are drawn from one
 * process-wide count.
 */
#include "pour/pour_devices.h"

#include "pour/flow_meter.h"

namespace pot {

namespace {

constexpr std::int32_t kPressLimit = 20;

}  // namespace

std::int32_t pressCount = 0;

void Pump::setFlow(std::uint16_t flow) { FlowMeter::instance().setRate(flow); }

void Pump::stop() { FlowMeter::instance().setRate(0); }

int PourPatternSelector::pattern() const { return 0; }

void PourButton::poll() {}

bool PourButton::isPressed() {
  // Tested before counting, so pressCount stays at 20 however often a button is asked.
  if (pressCount >= kPressLimit) return false;
  ++pressCount;
  return true;
}

}  // namespace pot
