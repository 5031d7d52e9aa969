/*
 * Repeats pours without end, each one bracketed by the chosen pattern's begin() and end().
 */
#include "pour/pour_driver.h"

namespace pot {

void PourDriver::run(int /*arg*/) {
  for (;;) pourOnce();
}

void PourDriver::pourOnce() {
  button_->poll();
  // Chosen once per pour: begin(), step() and end() all reach the same pattern.
  PourPattern* pattern = patternFor(selector_->pattern());
  pattern->begin();
  while (button_->isPressed()) pattern->step();
  pattern->end();
}

PourPattern* PourDriver::patternFor(int setting) const {
  return setting == kTaperedSetting ? taperedPattern_ : steadyPattern_;
}

}  // namespace pot
