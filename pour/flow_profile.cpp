#include "pour/flow_profile.h"

namespace pot {

namespace {

// Flow per second at each step of a tapered pour.
constexpr std::uint16_t kFlows[FlowProfile::kLastStep + 1] = {
    10, 10, 8, 8, 7, 7,                          // steps 0-5: the strong start
    5,  5,  5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5,  // steps 6-19
    0,                                           // step 20, where the profile stays
};

}  // namespace

void FlowProfile::reset() { index_ = 0; }

std::uint16_t FlowProfile::next() {
  const std::uint16_t flow = kFlows[index_];
  if (index_ < kLastStep) ++index_;
  return flow;
}

}  // namespace pot
