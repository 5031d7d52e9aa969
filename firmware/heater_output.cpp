// The heater output on a board: its drive pin, which the program switches through a call
// with the core's privilege. While the program runs, the supply relay is closed, so the
// heater heats as its output is; a test image's heater relay is welded on.
#include "sim/heater_output.h"

#include "firmware/privilege.h"
#include "firmware/test_hooks.h"
#include "sim/water_model.h"

void pot::setHeaterOutput(bool on) {
  privilege::call(privilege::Service::kSwitchHeater, on ? 1U : 0U);
}

namespace {

// Where a test image's relay welds in keep-warm: from 17:30, past the first boil and its hold.
bool weldedInKeepWarm() {
  return test_hooks::on(test_hooks::Hook::kHeaterRelayWeldsInKeepWarm) &&
         pot::currentTime.hour * 60 + pot::currentTime.minute >= 17 * 60 + 30;
}

}  // namespace

bool pot::heaterHeats(bool outputOn) {
  return outputOn || test_hooks::on(test_hooks::Hook::kHeaterRelayWelded) || weldedInKeepWarm();
}
