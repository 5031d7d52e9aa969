#pragma once

#include <cstdint>

namespace pot {

// The flows of a tapered pour, one for each second: strong at first, then weaker, then none
// from step 20 on.
class FlowProfile {
 public:
  static constexpr std::uint16_t kLastStep = 20;

  void reset();
  // The flow of the current step; moves to the next step, but stays on the last one.
  std::uint16_t next();

 private:
  std::uint16_t index_ = 0;
};

}  // namespace pot
