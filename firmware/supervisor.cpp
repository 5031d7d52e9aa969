// The firmware's supervision of each step, in the order in which its checks run: the wait
// for the step's end in real time, which feeds the watchdog, or re-arms the stall monitor,
// where the last step's checks all ran in order, then sends the step's line; the heater's
// on-time limit; the thermometer's reading against what the heater did; the configuration
// that the protection depends on; the reset-loop count; the next slice of flash; and what the
// core checks. Each check lives in a file of its own; this one keeps what outlives a reset.
#include "firmware/supervisor.h"

#include "devices/heating_devices.h"
#include "firmware/board.h"
#include "firmware/configuration_check.h"
#include "firmware/core.h"
#include "firmware/flash_check.h"
#include "firmware/flow_signature.h"
#include "firmware/guarded_word.h"
#include "firmware/on_time_limit.h"
#include "firmware/privilege.h"
#include "firmware/real_time.h"
#include "firmware/reset_loop.h"
#include "firmware/safe_state.h"
#include "firmware/test_hooks.h"
#include "firmware/thermometer_check.h"
#include "sim/step_supervision.h"

namespace {

using flow_signature::Checkpoint;

// What outlives a reset, each word beside its complement, in the RAM that start-up neither
// tests nor clears: how long the output has been on without a break, counted from the output
// itself, which neither the thermometer nor the controllers can make look shorter, nor a
// reset; and the count of recent boots.
[[gnu::section(".noinit")]] GuardedWord onSeconds;
[[gnu::section(".noinit")]] reset_loop::Count bootCount;

flow_signature::Flow flow;

// The thermometer as the supervision reads it itself, at each step's end.
thermometer_check::Check thermometerCheck;

void limitTheOnTime(bool heating, std::uint16_t seconds) {
  const std::uint32_t on = on_time_limit::onAfter(onSeconds.get(), heating, seconds);
  onSeconds.set(on);
  if (on_time_limit::tooLong(on)) safe_state::stop(safe_state::Fault::kHeaterOnTooLong);
}

void checkTheThermometer(bool heating, std::uint16_t seconds) {
  switch (thermometerCheck.step(pot::Thermometer().read(), heating, seconds)) {
    case thermometer_check::Verdict::kPlausible:
      return;
    case thermometer_check::Verdict::kOutOfRange:
      safe_state::stop(safe_state::Fault::kThermometerOutOfRange);
    case thermometer_check::Verdict::kImplausible:
      safe_state::stop(safe_state::Fault::kThermometerImplausible);
  }
}

}  // namespace

void supervisor::start() {
  configuration_check::start();
  if (!onSeconds.intact() || !bootCount.intact()) {
    onSeconds.set(0);  // a cold boot
    bootCount.startCold();
  }
  if (bootCount.boot()) safe_state::stop(safe_state::Fault::kResetLoop);
}

void pot::superviseStep(std::uint16_t seconds) {
  privilege::call(privilege::Service::kSuperviseStep, seconds);
}

void supervisor::step(std::uint16_t seconds) {
  real_time::endStep(seconds, flow.endAndBegin());
  const bool heating = board::heater::isOn();
  limitTheOnTime(heating, seconds);
  flow.pass(Checkpoint::kOnTimeLimited);
  checkTheThermometer(heating, seconds);
  flow.pass(Checkpoint::kThermometerChecked);
  configuration_check::step();
  if constexpr (!test_hooks::on(test_hooks::Hook::kCheckpointSkipped)) {
    flow.pass(Checkpoint::kConfigurationChecked);
  }
  bootCount.step(seconds);
  flow.pass(Checkpoint::kResetLoopCounted);
  flash_check::step();
  flow.pass(Checkpoint::kFlashChecked);
  core::checkEachStep();
  flow.pass(Checkpoint::kCoreChecked);
}
