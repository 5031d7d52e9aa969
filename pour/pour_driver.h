#pragma once

#include "pour/pour_devices.h"
#include "pour/pour_pattern.h"

namespace pot {

// The pour loop: each pour runs the pattern the selector chooses for as long as the button
// stays pressed. Once the presses are spent, pours are empty and take no simulated time.
class PourDriver {
 public:
  // The selector setting that chooses the tapered pattern; every other one is steady.
  static constexpr int kTaperedSetting = 1;

  // Pours forever; the argument is not used.
  [[noreturn]] void run(int arg);

  // One pass of the loop: polls the button, then begin(), step() while pressed, end().
  void pourOnce();

  // The pattern for a selector setting.
  PourPattern* patternFor(int setting) const;

  void setTaperedPattern(PourPattern* pattern) { taperedPattern_ = pattern; }
  void setSteadyPattern(PourPattern* pattern) { steadyPattern_ = pattern; }
  void setSelector(PourPatternSelector* selector) { selector_ = selector; }
  void setButton(PourButton* button) { button_ = button; }

 private:
  PourPattern* taperedPattern_ = nullptr;
  PourPattern* steadyPattern_ = nullptr;
  PourPatternSelector* selector_ = nullptr;
  PourButton* button_ = nullptr;
};

}  // namespace pot
