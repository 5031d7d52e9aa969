// The CPU cost of one trace step apart from the system call: passTime with an output seam
// that drops every line.
#include <cstddef>
#include <cstdint>

#include <benchmark/benchmark.h>

#include "sim/heater_output.h"
#include "sim/line_sink.h"
#include "sim/step_supervision.h"
#include "sim/water_model.h"

void pot::writeLine(const char* line, std::size_t /*size*/) { benchmark::DoNotOptimize(line); }
void pot::superviseStep(std::uint16_t /*seconds*/) {}
bool pot::heaterHeats(bool outputOn) { return outputOn; }

namespace {

using pot::passTime;
using pot::WaterModel;

void BM_PassTime(benchmark::State& state) {
  WaterModel& model = WaterModel::instance();
  model.waterTemperature = 70.0;
  std::uint8_t heating = 0;
  // Keep-warm cycles, 42 seconds on and 18 off, so the temperature text changes every line;
  // back to the room's temperature before the water reaches the boil and stays there.
  for (auto _ : state) {
    heating = static_cast<std::uint8_t>(1 - heating);
    model.setHeating(heating);
    passTime(heating != 0 ? 42 : 18);
    if (model.waterTemperature > 99.0) model.waterTemperature = 25.0;
  }
}
BENCHMARK(BM_PassTime);

}  // namespace
