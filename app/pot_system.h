#pragma once

#include "control/on_off_controller.h"
#include "control/rule_table_controller.h"
#include "devices/heating_devices.h"
#include "sequence/heating_sequencer.h"
#include "sequence/night_timer.h"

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

 private:
  PotSystem() = default;

  // The pour side's pump, pour driver, tapered pour and steady pour go first.
  HeatingSequencer heatingSequencer_;
  Thermometer thermometer_;
  Heater heater_;
  RuleTableController ruleTableController_;
  OnOffController onOffController_;
  NightTimer nightTimer_;
  WarmTemperatureSelector warmTemperatureSelector_;
  // The pour side's pattern selector and pour button go here.
  Clock clock_;
};
