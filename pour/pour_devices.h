#pragma once

#include <cstdint>

namespace pot {

// Presses the pour buttons have given in the whole run: one counter for the process, shared
// by every button and never reset, so isPressed() answers true 20 times in all.
extern std::int32_t pressCount;

// Field-less proxies through which the pour side reaches its hardware; here they act on the
// simulated flow meter and on pressCount.

class Pump {
 public:
  // Flow per second; the first call creates the flow meter.
  void setFlow(std::uint16_t flow);
  void stop();
};

class PourPatternSelector {
 public:
  // The chosen pour pattern; the selector has a single setting, 0.
  int pattern() const;
};

class PourButton {
 public:
  // Returns at once: there is no button to wait for.
  void poll();
  // Takes one press: true while fewer than 20 presses have been taken in the whole process.
  bool isPressed();
};

}  // namespace pot
