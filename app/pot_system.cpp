/*
 * Passes the components one another's addresses, so both controllers act on one thermometer and
 * one heater; each task then enters its endless run here.
 */
#include "app/pot_system.h"

#include <cstdint>

namespace pot {

namespace {

// Seconds in one control cycle: a keep-warm cycle that heats for 42 is off for 18.
constexpr std::int16_t kControlPeriodSeconds = 60;

}  // namespace

PotSystem& PotSystem::instance() {
  static PotSystem system;
  return system;
}

void PotSystem::wire() {
  ruleTableController_.setPeriod(kControlPeriodSeconds);
  ruleTableController_.setThermometer(&thermometer_);
  ruleTableController_.setHeater(&heater_);

  onOffController_.setPeriod(kControlPeriodSeconds);
  onOffController_.setThermometer(&thermometer_);
  onOffController_.setHeater(&heater_);

  // Boil and hold share one controller, so changing its settings affects both phases.
  heatingSequencer_.setBoilController(&onOffController_);
  heatingSequencer_.setHoldController(&onOffController_);
  heatingSequencer_.setWarmController(&ruleTableController_);
  heatingSequencer_.setWarmTemperatureSelector(&warmTemperatureSelector_);
  heatingSequencer_.setTimer(&nightTimer_);
  heatingSequencer_.setHeater(&heater_);

  taperedPour_.setPump(&pump_);
  steadyPour_.setPump(&pump_);
  pourDriver_.setTaperedPattern(&taperedPour_);
  pourDriver_.setSteadyPattern(&steadyPour_);
  pourDriver_.setSelector(&pourPatternSelector_);
  pourDriver_.setButton(&pourButton_);

  // Reaches the sequencer too, which was given this timer's address above.
  nightTimer_.setClock(&clock_);
}

void PotSystem::runHeating(int arg) { heatingSequencer_.run(arg); }

void PotSystem::runPour(int arg) { pourDriver_.run(arg); }

}  // namespace pot
