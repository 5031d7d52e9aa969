// The firmware's supervision of each step, in the order in which its checks run: the step's
// length that the program announces, within 1 to 60 s; the wait for the step's end in real
// time, which feeds the watchdog, or re-arms the stall monitor, only where the last step's
// checks all ran in order, and limits the heater's on-time at each of its wakes, measured on
// the supervision's own timer from the output's own state; then sends the step's line; the
// thermometer's reading against what the heater did; the configuration that the protection
// depends on; the next slice of flash; and what the core checks. Each check lives in a file
// of its own; this one keeps what outlives a reset.
#include "firmware/supervisor.h"

#include "devices/heating_devices.h"
#include "firmware/board.h"
#include "firmware/configuration_check.h"
#include "firmware/core.h"
#include "firmware/flash_check.h"
#include "firmware/flow_signature.h"
#include "firmware/kept.h"
#include "firmware/on_time_limit.h"
#include "firmware/privilege.h"
#include "firmware/real_time.h"
#include "firmware/safe_state.h"
#include "firmware/supervision_data.h"
#include "firmware/test_hooks.h"
#include "firmware/thermometer_check.h"
#include "sim/step_supervision.h"

namespace {

using flow_signature::Checkpoint;
using safe_state::Fault;

// The program's steps: 1 s (the pour patterns) to 60 s (a controller's cycle, the night).
constexpr std::uint32_t kShortestStep = 1;
constexpr std::uint32_t kLongestStep = 60;

// What outlives a reset, in the RAM that start-up neither tests nor clears: how long the
// output has been on, counted from the output itself, which neither the thermometer nor the
// controllers can make look shorter, nor a reset; and the count of recent boots. Read back
// at each use, so that a bit that flips in it is found there.
[[gnu::section(".noinit")]] kept::Store store;
POT_SUPERVISION_BSS kept::State state;  // what the store holds, read back from it at each use

POT_SUPERVISION_DATA flow_signature::Flow flow;

// The thermometer as the supervision reads it itself, at each step's end.
POT_SUPERVISION_BSS thermometer_check::Check thermometerCheck;

// The output's state at the last measure: a time between two measures counts as on where
// the output was on at either.
POT_SUPERVISION_BSS bool wasOn;

// At each of the wait's wakes: the time since the last, on or off, against the limits.
void limitTheOnTime(std::uint32_t passed) {
  const bool on = board::heater::isOn();
  const bool onSinceLast = on || wasOn;
  wasOn = on;
  if (passed == 0) return;
  store.current(state);
  const on_time_limit::Verdict verdict = state.onTime.after(onSinceLast, passed);
  state.boots.step(passed);
  store.keep(state);
  switch (verdict) {
    case on_time_limit::Verdict::kWithin:
      return;
    case on_time_limit::Verdict::kTooLong:
      safe_state::stop(Fault::kHeaterOnTooLong);
    case on_time_limit::Verdict::kTooLongInAnHour:
      safe_state::stop(Fault::kHeaterOnTooLongInAnHour);
  }
}

void checkTheThermometer(bool heating, std::uint32_t seconds) {
  switch (thermometerCheck.step(pot::Thermometer().read(), heating, seconds)) {
    case thermometer_check::Verdict::kPlausible:
      return;
    case thermometer_check::Verdict::kOutOfRange:
      safe_state::stop(Fault::kThermometerOutOfRange);
    case thermometer_check::Verdict::kImplausible:
      safe_state::stop(Fault::kThermometerImplausible);
    case thermometer_check::Verdict::kHeaterStuckOn:
      safe_state::stop(Fault::kHeaterStuckOn);
  }
}

}  // namespace

void supervisor::start() {
  configuration_check::start();
  if (!store.load(state)) state = kept::State{};  // a cold boot
  const bool loop = state.boots.boot();
  store.keep(state);
  if (loop) safe_state::stop(Fault::kResetLoop);
}

void pot::superviseStep(std::uint16_t seconds) {
  privilege::call(privilege::Service::kSuperviseStep, seconds);
}

void supervisor::step(std::uint32_t seconds) {
  if (seconds < kShortestStep || seconds > kLongestStep) safe_state::stop(Fault::kStepOutOfRange);
  real_time::endStep(seconds, flow.endAndBegin(), limitTheOnTime);
  flow.pass(Checkpoint::kOnTimeLimited);
  checkTheThermometer(board::heater::isOn(), seconds);
  flow.pass(Checkpoint::kThermometerChecked);
  configuration_check::step();
  if constexpr (test_hooks::on(test_hooks::Hook::kCheckpointsSwapped)) {
    flow.pass(Checkpoint::kFlashChecked);
    flow.pass(Checkpoint::kConfigurationChecked);
  } else if constexpr (!test_hooks::on(test_hooks::Hook::kCheckpointSkipped)) {
    flow.pass(Checkpoint::kConfigurationChecked);
  }
  flash_check::step();
  if constexpr (!test_hooks::on(test_hooks::Hook::kCheckpointsSwapped)) {
    flow.pass(Checkpoint::kFlashChecked);
  }
  core::checkEachStep();
  flow.pass(Checkpoint::kCoreChecked);
}
