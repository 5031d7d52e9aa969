#pragma once

#include <cstdint>

#include "devices/heating_devices.h"

namespace pot {

// Services for the handle of a running cycle. Both report success (0); no caller looks.
int openCycleHandle(std::int32_t* handle);  // stores 1 in the handle
int closeCycleHandle(std::int32_t handle);

// Turns a target temperature into heater on and off times, one fixed-period cycle for each
// control(). Derived controllers only choose the duty. Each part of a cycle is one passTime
// step, so the period must lie between 1 and 60 seconds.
class TemperatureController {
 public:
  // Readies a controller for a phase. The sequencer never calls it, so the rule-table
  // controller's first cycle compares against 0; only the tests do.
  virtual void prepare() = 0;
  // Runs one cycle; returns the setpoint minus the reading taken after it.
  virtual std::int16_t control() = 0;

  void setPeriod(std::int16_t seconds) { period_ = seconds; }
  std::int16_t period() const { return period_; }
  void setSetpoint(std::int16_t temperature) { setpoint_ = temperature; }
  void setDuty(std::int16_t percent) { duty_ = percent; }
  void setThermometer(Thermometer* thermometer) { thermometer_ = thermometer; }
  void setHeater(Heater* heater) { heater_ = heater; }

  // One period with the heater on for duty percent of it, then off for the rest. The heater
  // is switched only for a part that is not empty.
  void runCycle();
  // Closes the handle of a running cycle; the cycle itself still runs to its end. Only
  // requestStop() calls it, and nothing calls that.
  void cancelCycle();

 protected:
  ~TemperatureController() = default;

  // What every control() does around its choice of duty: reads the thermometer, sets the
  // duty that `dutyFor(reading)` chooses, runs one cycle, and returns the setpoint minus the
  // reading after it.
  template <typename DutyFor>
  std::int16_t controlCycle(DutyFor dutyFor) {
    setDuty(dutyFor(thermometer_->read()));
    runCycle();
    return static_cast<std::int16_t>(setpoint_ - thermometer_->read());
  }

  std::int16_t period_ = 0;
  std::int16_t duty_ = 0;
  std::int16_t setpoint_ = 0;
  Thermometer* thermometer_ = nullptr;
  Heater* heater_ = nullptr;
  std::int32_t cycleHandle_ = 0;  // 0 when no cycle runs
};

}  // namespace pot
