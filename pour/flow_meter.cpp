#include "pour/flow_meter.h"

#include "sim/output_line.h"

namespace pot {

FlowMeter& FlowMeter::instance() {
  static FlowMeter meter;
  return meter;
}

void FlowMeter::setRate(std::uint16_t flow) { rate = flow; }

void FlowMeter::report(std::uint16_t seconds) {
  // In 32 unsigned bits the product cannot overflow into undefined behaviour, and the low 16
  // bits of the sum are the same as if it were done in 16.
  total = static_cast<std::uint16_t>(total + std::uint32_t{seconds} * rate);
  elapsed += seconds;
  OutputLine()
      .number(elapsed / 3600)
      .text(":")
      .number(elapsed / 60 % 60)
      .text(":")
      .number(elapsed % 60)
      .text("=")
      .number(std::uint32_t{total})
      .write();
}

}  // namespace pot
