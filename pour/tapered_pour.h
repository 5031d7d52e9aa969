#pragma once

#include "pour/flow_profile.h"
#include "pour/pour_pattern.h"

namespace pot {

// A pour whose flow follows a FlowProfile, started afresh at each begin().
class TaperedPour final : public PourPattern {
 public:
  void begin() override;
  void step() override;
  void end() override;

 private:
  FlowProfile profile_;
};

}  // namespace pot
