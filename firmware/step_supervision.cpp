// The firmware's supervision of each step (sim/step_supervision.h): waits for the step's end
// in real time, feeding the watchdog, since the control loop went on, and sends its line;
// limits the heater's on-time; checks the thermometer's reading against what the heater did;
// compares the settings that the protection depends on with those at start-up; counts the
// time since the recent boots; checks the next slice of flash; and lets the core check what
// it checks.
#include "firmware/step_supervision.h"

#include "devices/heating_devices.h"
#include "firmware/board.h"
#include "firmware/core.h"
#include "firmware/flash_check.h"
#include "firmware/guarded_word.h"
#include "firmware/heating_limit.h"
#include "firmware/privilege.h"
#include "firmware/real_time.h"
#include "firmware/safe_state.h"
#include "firmware/thermometer_check.h"
#include "sim/step_supervision.h"

namespace {

// More boots than this within kBootWindowSeconds of running are a reset loop. No timer
// outlives a reset, so the window is counted in the seconds of the steps that the count has
// seen: an hour of running without a reset starts the count again. A power-on leaves no
// intact count and is a cold boot, the first of a new count.
constexpr std::uint32_t kMostBoots = 3;
constexpr std::uint32_t kBootWindowSeconds = 60 * 60;

// What outlives a reset, each beside its complement: how long the output has been on
// without a break, counted from the output itself, which neither the thermometer nor the
// controllers can make look shorter, nor a reset; the boots since the count began, and the
// seconds run since then.
[[gnu::section(".noinit")]] GuardedWord onSeconds;
[[gnu::section(".noinit")]] GuardedWord boots;
[[gnu::section(".noinit")]] GuardedWord bootWindowSeconds;

// The settings that the protection depends on, the core's and the heater pin's, as they were
// at start-up.
GuardedWord coreSettings;
GuardedWord heaterSettings;

// Program-flow monitoring: each check of a step passes its checkpoint, which adds its mark to
// a signature, in order; the next step's wait feeds the watchdog, or re-arms the stall
// monitor, only where the signature is the one that every checkpoint in order gives. A flow
// that skipped a check, took one twice or jumped into the middle then starves them, and they
// stop it. Start-up's signature is a complete one, for the first step.
enum Checkpoint : std::uint32_t {
  kOnTimeLimited = 1,
  kThermometerChecked,
  kSettingsChecked,
  kBootWindowCounted,
  kFlashChecked,
  kCoreChecked,
};
constexpr std::uint32_t kFlowStart = 0x2545F491;
constexpr std::uint32_t passed(std::uint32_t signature, Checkpoint checkpoint) {
  return (signature << 5 | signature >> 27) ^ checkpoint;
}
constexpr std::uint32_t kFlowComplete =
    passed(passed(passed(passed(passed(passed(kFlowStart, kOnTimeLimited), kThermometerChecked),
                                kSettingsChecked),
                         kBootWindowCounted),
                  kFlashChecked),
           kCoreChecked);
std::uint32_t flow = kFlowComplete;

void pass(Checkpoint checkpoint) { flow = passed(flow, checkpoint); }

// The thermometer as the supervision reads it itself, at each step's end.
thermometer_check::Check thermometerCheck;

void limitTheOnTime(bool heating, std::uint16_t seconds) {
  const std::uint32_t on = heating_limit::onAfter(onSeconds.get(), heating, seconds);
  onSeconds.set(on);
  if (heating_limit::tooLong(on)) safe_state::stop(safe_state::Fault::kHeaterOnTooLong);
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

void checkTheSettings() {
  if (core::settings() != coreSettings.get() || board::heater::settings() != heaterSettings.get()) {
    safe_state::stop(safe_state::Fault::kConfigurationChanged);
  }
}

void countTheBootWindow(std::uint16_t seconds) {
  const std::uint32_t run = bootWindowSeconds.get() + seconds;
  if (run < kBootWindowSeconds) {
    bootWindowSeconds.set(run);
    return;
  }
  boots.set(1);  // this boot alone, in a new window
  bootWindowSeconds.set(0);
}

}  // namespace

void step_supervision::start() {
  coreSettings.set(core::settings());
  heaterSettings.set(board::heater::settings());
  if (!onSeconds.intact() || !boots.intact() || !bootWindowSeconds.intact()) {
    onSeconds.set(0);  // a cold boot
    boots.set(0);
    bootWindowSeconds.set(0);
  }
  const std::uint32_t count = boots.get() + 1;
  boots.set(count);
  if (count > kMostBoots) safe_state::stop(safe_state::Fault::kResetLoop);
}

void pot::superviseStep(std::uint16_t seconds) {
  privilege::call(privilege::Service::kSuperviseStep, seconds);
}

void step_supervision::supervise(std::uint16_t seconds) {
  const bool flowIntact = flow == kFlowComplete;  // the last step's checkpoints, in order
  flow = kFlowStart;
  real_time::endStep(seconds, flowIntact);
  const bool heating = board::heater::isOn();
  limitTheOnTime(heating, seconds);
  pass(kOnTimeLimited);
  checkTheThermometer(heating, seconds);
  pass(kThermometerChecked);
  checkTheSettings();
#if !defined(POT_TEST_CHECKPOINT_SKIPPED)  // a test image's, whose flow misses one
  pass(kSettingsChecked);
#endif
  countTheBootWindow(seconds);
  pass(kBootWindowCounted);
  flash_check::step();
  pass(kFlashChecked);
  core::checkEachStep();
  pass(kCoreChecked);
}
