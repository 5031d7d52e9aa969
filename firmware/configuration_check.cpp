/*
 * Takes three configuration words in start() and reads them afresh in step(), where a difference
 * in one is enough to stop the firmware.
 */
#include "firmware/configuration_check.h"

#include "firmware/board.h"
#include "firmware/core.h"
#include "firmware/guarded_word.h"
#include "firmware/safe_state.h"
#include "firmware/supervision_data.h"

namespace configuration_check {
namespace {

// As it was at start-up.
POT_SUPERVISION_BSS GuardedWord coreAtStart;
POT_SUPERVISION_BSS GuardedWord heaterAtStart;
POT_SUPERVISION_BSS GuardedWord supplyAtStart;

}  // namespace

// Must follow the set-up of the core's protection and of both pins, and precede the first step():
// whatever it reads becomes the reference.
void start() {
  coreAtStart.set(core::configuration());
  heaterAtStart.set(board::heater::configuration());
  supplyAtStart.set(board::supply::configuration());
}

void step() {
  // A pin that has no configuration gives 0 both times, so its comparison never differs.
  if (core::configuration() != coreAtStart.get() ||
      board::heater::configuration() != heaterAtStart.get() ||
      board::supply::configuration() != supplyAtStart.get()) {
    safe_state::stop(safe_state::Fault::kConfigurationChanged);
  }
}

}  // namespace configuration_check
