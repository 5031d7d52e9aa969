#pragma once

#include "control/on_off_controller.h"
#include "control/rule_table_controller.h"
#include "devices/heating_devices.h"
#include "pour/pour_devices.h"
#include "pour/pour_driver.h"
#include "pour/steady_pour.h"
#include "pour/tapered_pour.h"
#include "sequence/heating_sequencer.h"
#include "sequence/night_timer.h"

namespace pot {

// Owns every component of the pot by value and connects them once; built on first use and
// living for the whole run. The members are built in the order they stand, so the clock,
// which starts the simulated day at 17:00:00, comes last.
class PotSystem {
 public:
  static PotSystem& instance();

  PotSystem(const PotSystem&) = delete;
  PotSystem& operator=(const PotSystem&) = delete;

  // Connects the components; called once, before anything runs.
  void wire();

  [[noreturn]] void runHeating(int arg);
  [[noreturn]] void runPour(int arg);

 private:
  PotSystem() = default;

  Pump pump_;
  PourDriver pourDriver_;
  TaperedPour taperedPour_;
  SteadyPour steadyPour_;
  HeatingSequencer heatingSequencer_;
  Thermometer thermometer_;
  Heater heater_;
  RuleTableController ruleTableController_;
  OnOffController onOffController_;
  NightTimer nightTimer_;
  WarmTemperatureSelector warmTemperatureSelector_;
  PourPatternSelector pourPatternSelector_;
  PourButton pourButton_;
  Clock clock_;
};

}  // namespace pot
