#pragma once

#include <cstdint>

#include "control/temperature_controller.h"
#include "devices/heating_devices.h"
#include "sequence/timer.h"

namespace pot {

// The program's main loop: boil, hold the boil, keep warm until the timer's night begins,
// leave the heater off while the night lasts, and again. Which controller does which phase
// is decided at wiring.
class HeatingSequencer {
 public:
  enum State : std::int32_t { StateKeepWarm = 0, StateBoil = 1, StateHold = 2 };

  // The phases, forever; `arg` is not used.
  [[noreturn]] void run(int arg);
  // One pass of the phases: boil, hold the boil, keep warm and wait out the night.
  void runOnce();

  // Runs boil cycles until the reading after a cycle equals `target`.
  void boil(std::int16_t target);
  // Runs as many whole cycles as fit into `duration` seconds.
  void holdBoil(std::int16_t duration, std::int16_t target);
  // Keeps warm until the timer is active or a stop is requested, then waits out the night
  // one minute at a time with the heater off.
  void keepWarm();
  // Ends keep-warm after the running cycle; a request outside the keep-warm cycles is lost.
  // Nothing in the program calls this: it is the stop a future caller will use.
  void requestStop();

  void setBoilController(TemperatureController* controller) { boilController_ = controller; }
  void setHoldController(TemperatureController* controller) { holdController_ = controller; }
  void setWarmController(TemperatureController* controller) { warmController_ = controller; }
  void setWarmTemperatureSelector(WarmTemperatureSelector* selector) {
    warmTemperatureSelector_ = selector;
  }
  void setTimer(Timer* timer) { timer_ = timer; }
  void setHeater(Heater* heater) { heater_ = heater; }

 private:
  State state_ = StateBoil;  // the phase that runs; written at each phase, read by nothing yet
  TemperatureController* boilController_ = nullptr;
  TemperatureController* holdController_ = nullptr;
  TemperatureController* warmController_ = nullptr;
  WarmTemperatureSelector* warmTemperatureSelector_ = nullptr;
  std::uint8_t stopRequested_ = 0;
  Timer* timer_ = nullptr;
  Heater* heater_ = nullptr;
};

}  // namespace pot
