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
#include "firmware/real_time.h"
#include "firmware/safe_state.h"
#include "firmware/thermometer_check.h"
#include "sim/step_supervision.h"

namespace {

// The longest the heater output may stay on without a break: 20 minutes. The longest
// legitimate stretch is the boil from the room's 25 °C, 15 minutes.
constexpr std::uint32_t kLongestOnSeconds = 20 * 60;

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

// The thermometer as the supervision reads it itself, at each step's end.
thermometer_check::Check thermometerCheck;

void limitTheOnTime(bool heating, std::uint16_t seconds) {
  if (!heating) {
    onSeconds.set(0);
    return;
  }
  const std::uint32_t on = onSeconds.get() + seconds;
  onSeconds.set(on);
  if (on >= kLongestOnSeconds) safe_state::stop(safe_state::Fault::kHeaterOnTooLong);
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
  real_time::endStep(seconds);
  const bool heating = board::heater::isOn();
  limitTheOnTime(heating, seconds);
  checkTheThermometer(heating, seconds);
  checkTheSettings();
  countTheBootWindow(seconds);
  flash_check::step();
  core::checkEachStep();
}
